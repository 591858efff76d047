// SPDX-License-Identifier: GPL-2.0-or-later
// The map picture after a game start (figures in their owners' colours, the
// facing pictures, troops over buildings, the drawing list as the source of
// a redraw) and the files the start writes: the autosave and the
// pre-rendered map picture.
#include "data/options_file.h"
#include "forms/program.h"
#include "game/fmain/game_menu_panel.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "ge2/tge2.h"
#include "graphics/bitmap.h"
#include "graphics/figure_layer.h"
#include "platform/scripted_platform.h"
#include "tests/support/scratch_data.h"
#include "tests/gamescreen/game_window_fixture.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace {
namespace fs = std::filesystem;
using vallorn::Bitmap;
using vallorn::Rgb;

constexpr Rgb kRed{255, 0, 0};  // player 1 ("[player-colors]" + 1 = 255)
constexpr Rgb kBlue{0, 0, 255}; // player 2 (16711680)
constexpr Rgb kKnight{200, 200, 200};
constexpr Rgb kCity{100, 100, 100};

class GameScreen : public vallorn::testsupport::GameWindowTest {
  protected:
    void start(const char* level) {
        fmain().call("beinzelClick");
        fmain().control("FileListBox1").chooseFile(level);
        ASSERT_TRUE(program->runOperation(fmain(), "FileListBox1Click")) << output.str();
        ASSERT_TRUE(program->runOperation(fmain(), "bgamestart1Click")) << output.str();
        ASSERT_TRUE(fmain().context().view.mapInputEnabled) << output.str();
    }

    Rgb mapPixel(int x, int y) const { return fmain().context().view.mapPicture.pixel(x, y); }
};

// The fixture knight is 45 pixels high with a 6 x 6 owner flag at rows 15-20,
// columns 2-7 (facing left) or 22-27 (facing right); the body fills columns
// 8-21 from row 15. On row 4 its cell top is 60, so its row j lies at 45 + j.
TEST_F(GameScreen, TroopsShowTheirOwnersColourOnTheFlagOfTheirFacing) {
    start("mini.lev");
    // Player 1's knights on 01-04 face right, player 2's on 04-04 face left.
    EXPECT_EQ(mapPixel(40 + 24, 45 + 16), kRed);
    EXPECT_NE(mapPixel(40 + 4, 45 + 16), kRed);
    EXPECT_EQ(mapPixel(160 + 4, 45 + 16), kBlue);
    EXPECT_NE(mapPixel(160 + 24, 45 + 16), kBlue);
    EXPECT_EQ(mapPixel(160 + 12, 45 + 30), kKnight);
    // Outside every figure the landscape shows.
    EXPECT_EQ(mapPixel(80 + 15, 15), (Rgb{60, 160, 60}));
}

TEST_F(GameScreen, TroopsCoverBuildingsAndARedrawReadsOnlyTheDrawingList) {
    start("mini.lev");
    auto& context = fmain().context();
    // The city of player 1 on 01-02 (cell top 30): its body at (40 + 12, 30 + 20).
    EXPECT_EQ(mapPixel(40 + 12, 30 + 20), kCity);
    // Player 2's knights moved onto the city's hex stand over it.
    const int knights = context.level.FindSection("[army]") + 1;
    ASSERT_EQ(context.level.Get(knights), "[04-04]");
    context.level.Put(knights, "[01-02]");
    fmain().call("efigurrendClick");
    EXPECT_EQ(mapPixel(40 + 12, 30 + 20), kCity) << "the drawing list still has the old position";
    fmain().call("efullfigrendClick");
    EXPECT_EQ(mapPixel(40 + 12, 30 + 20), kKnight);
    EXPECT_EQ(mapPixel(160 + 12, 45 + 30), (Rgb{60, 160, 60})) << "the old hex shows its landscape again";
    EXPECT_EQ(fmain().control("figures").lines().lines(), vallorn::buildDrawingList(context.level));
}

// The game's redraw keeps prepared figures between redraws and, while the
// map picture holds nothing else, draws only the boxes of the figures that
// changed; after every change its picture must be the one the shared figure
// drawing gives over the landscape with every file read anew.
TEST_F(GameScreen, RedrawEqualsTheSharedFigureDrawing) {
    start("drei.lev");
    auto& context = fmain().context();
    const auto expected = [&] {
        Bitmap picture = *program->ge2().output();
        vallorn::FigureCache fresh;
        const fs::path dataRoot = context.dataRoot();
        const std::vector<std::string> list = vallorn::buildDrawingList(context.level);
        vallorn::drawFigureLayer(
            picture, {list, context.level, context.tables.uniconf, context.tables.figuresconfig, dataRoot},
            fresh);
        return picture;
    };
    EXPECT_TRUE(expected() == context.view.mapPicture);
    const int army = context.level.FindSection("[army]");
    const auto addTroop = [&](const char* key, const char* facing) {
        int at = army + 1;
        for (const char* line : {key, "003", "2", "0001", "0000", facing, "12", "?", "#"})
            context.level.Insert(at++, line);
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"a troop turns", [&] { context.level.Put(army + 6, "r"); }},
        {"a troop is added on the top row, cut off above the map", [&] { addTroop("[05-00]", "r"); }},
        {"a troop moves onto the city, over it and under the troops drawn after it",
         [&] { context.level.Put(army + 10, "[01-02]"); }},
        {"a troop moves next to another, their boxes overlapping",
         [&] { context.level.Put(army + 19, "[01-03]"); }},
        {"a troop leaves",
         [&] {
             for (int i = 0; i < 9; ++i)
                 context.level.Delete(army + 1);
         }},
        {"a figure drawn by hand, then the layer redrawn",
         [&] {
             fmain().setState("kloFile", "\\figures\\ritter.bmp");
             fmain().setState("kloLeft", "0");
             fmain().setState("kloTop", "0");
             fmain().setState("kloHeight", "30");
             fmain().setState("kloColor", "255");
             fmain().call("kloClick");
         }},
        {"more troops added than the boxes drawn one by one",
         [&] {
             for (int k = 0; k < 20; ++k) {
                 const std::string key = "[0" + std::to_string(k % 6) + "-0" + std::to_string(k % 9) + "]";
                 addTroop(key.c_str(), k % 2 == 0 ? "l" : "r");
             }
         }},
        {"a troop's owner changes", [&] { context.level.Put(army + 3, "2"); }},
    };
    for (const Change& change : changes) {
        change.apply();
        fmain().call("efullfigrendClick");
        EXPECT_TRUE(expected() == context.view.mapPicture) << change.what;
        // Asked again with nothing changed, the redraw leaves the picture as it is.
        fmain().call("efigurrendClick");
        EXPECT_TRUE(expected() == context.view.mapPicture) << change.what << ", redrawn again";
    }
}

// The troop dialog keeps the army advantages it read from the table, and
// reads them again once the table has changed.
TEST_F(GameScreen, TheTroopDialogShowsTheAdvantagesTableAsItStands) {
    start("drei.lev");
    auto& context = fmain().context();
    const auto shown = [&] {
        context.game.selected = {1, 4};
        context.game.troopSelected = true;
        fmain().call("etruppeClick");
        std::vector<std::string> lines = fmain().control("lkampfst").lines().lines().toVector();
        fmain().call("ok12Click");
        return lines;
    };
    ASSERT_EQ(shown(), (std::vector<std::string>{"Einheit greift an gegen:", "Greif 20% 0%", " ",
                                                 "Einheit wird angegriffen von:", "Immer Original Werte"}));
    context.tables.armad.Put(1, "35");
    EXPECT_EQ(shown()[1], "Greif 35% 0%");
    context.tables.armad.Put(0, "[002-001]");
    EXPECT_EQ(shown()[1], "Immer Original Werte");
}

// Each game draws its map into a new picture. When nothing but the renderer
// holds the last game's picture, the new one is drawn on its memory; a
// picture someone still holds is left as it is.
TEST_F(GameScreen, EachGameDrawsANewMapPicture) {
    start("mini.lev");
    const std::shared_ptr<Bitmap> first = program->ge2().output();
    const Bitmap firstPicture = *first;
    const Bitmap firstMap = fmain().context().view.mapPicture;
    start("drei.lev");
    std::shared_ptr<Bitmap> second = program->ge2().output();
    EXPECT_NE(second, first);
    EXPECT_EQ(*first, firstPicture);

    const std::uint8_t* memory = second->row(0);
    const Bitmap secondPicture = *second;
    const Bitmap secondMap = fmain().context().view.mapPicture;
    const Bitmap* secondObject = second.get();
    second.reset();
    start("drei.lev");
    EXPECT_NE(program->ge2().output().get(), secondObject);
    EXPECT_EQ(program->ge2().output()->row(0), memory);
    EXPECT_EQ(*program->ge2().output(), secondPicture);
    EXPECT_EQ(fmain().context().view.mapPicture, secondMap);

    start("mini.lev");
    EXPECT_EQ(*program->ge2().output(), firstPicture);
    EXPECT_EQ(fmain().context().view.mapPicture, firstMap);
}

TEST_F(GameScreen, StartWritesTheAutosaveUnlessSuppressed) {
    start("mini.lev");
    const fs::path autosave = root / "savedgames" / "autosave-start.sav";
    ASSERT_TRUE(fs::exists(autosave));
    vallorn::LevelDocument saved;
    saved.LoadFromFile(autosave);
    EXPECT_EQ(saved.lines(), fmain().context().level.lines());

    fs::remove(autosave);
    fmain().control("Cautosave").setChecked(true);
    start("mini.lev");
    EXPECT_FALSE(fs::exists(autosave));
}

TEST_F(GameScreen, SavedMapPictureIsTheRenderedLandscape) {
    fmain().control("clvrend").setChecked(false);
    fmain().control("csvrend").setChecked(true);
    start("mini.lev");
    const fs::path picture = root / "levels" / "mini.bmp";
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_EQ(vallorn::loadBitmap(picture, vallorn::PictureRole::screen), *program->ge2().output());
    EXPECT_EQ(fmain().control("iland").width(), program->ge2().output()->width());
}

TEST_F(GameScreen, RulesSeeEachOptionBoxAsItsOwnValue) {
    using vallorn::rules::Options;
    struct Case {
        std::string_view box;
        bool Options::*field;
    };
    const Case cases[] = {
        {"clvrend", &Options::loadPrerenderedMap},
        {"csvrend", &Options::savePrerenderedMap},
        {"csound", &Options::sound},
        {"cmiddle", &Options::middleButtonScroll},
        {"Caclose", &Options::closeAfterSave},
        {"Cautosave", &Options::noAutosave},
        {"carmymove", &Options::animateMoves},
        {"cverschieb", &Options::movableDialogs},
        {"ctruppe", &Options::troopOptions},
        {"ceinhneu", &Options::redrawAfterRound},
        {"cshowaimove", &Options::showComputerMoves},
        {"carmyoptimize", &Options::optimiseFigures},
        {"cimppath", &Options::improvedPathfinding},
        {"cdebug", &Options::debug},
    };
    for (const Case& c : cases) {
        for (const Case& other : cases)
            fmain().control(std::string(other.box)).setChecked(other.box == c.box);
        const Options options = vallorn::game::currentOptions(fmain());
        for (const Case& other : cases)
            EXPECT_EQ(options.*(other.field), other.box == c.box) << c.box << " ticked, " << other.box;
    }
}

TEST_F(GameScreen, TheStartShowsTheFirstTurnWithoutTouchingTheRedrawBox) {
    vallorn::forms::Control& redraw = fmain().control("ceinhneu");
    redraw.setChecked(true);
    const std::uint64_t before = redraw.revision();
    start("mini.lev");
    EXPECT_TRUE(redraw.checked());
    EXPECT_EQ(redraw.revision(), before);

    // Showing a turn draws the map afresh only while the box is ticked.
    const Bitmap drawn = fmain().context().view.mapPicture;
    const Rgb marked{1, 2, 3};
    for (const bool ticked : {false, true}) {
        redraw.setChecked(ticked);
        fmain().context().view.mapPicture.setPixel(0, 0, marked);
        fmain().call("elspielerClick");
        EXPECT_EQ(mapPixel(0, 0), ticked ? drawn.pixel(0, 0) : marked) << ticked;
    }
    EXPECT_EQ(fmain().context().view.mapPicture, drawn);
}

TEST_F(GameScreen, MapPositionsAreTwoDigitTextsForScripts) {
    struct Case {
        const char* written;
        const char* read;
        std::int64_t value;
    };
    for (const Case& c : {Case{"7", "07", 7}, Case{"12", "12", 12}, Case{" 03", "03", 3},
                          Case{"-1", "-1", -1}, Case{"100", "100", 100}}) {
        fmain().setState("selectedX", c.written);
        fmain().setState("targetY", c.written);
        EXPECT_EQ(fmain().state("selectedX"), c.read);
        EXPECT_EQ(fmain().state("targetY"), c.read);
        EXPECT_EQ(fmain().context().game.selected.x, c.value);
        EXPECT_EQ(fmain().context().game.target.y, c.value);
    }
    EXPECT_THROW(fmain().setState("selectedY", "x"), vallorn::ConversionError);
    EXPECT_EQ(fmain().state("selectedY"), "00");
}

} // namespace

namespace {
// Whether every pixel that differs between the two pictures lies in one of the areas.
bool changesLieIn(const Bitmap& before, const Bitmap& after,
                  const std::vector<vallorn::forms::PictureArea>& areas) {
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y)) continue;
            const bool covered = std::any_of(areas.begin(), areas.end(), [&](const auto& a) {
                return x >= a.left && x < a.left + a.width && y >= a.top && y < a.top + a.height;
            });
            if (!covered) return false;
        }
    return true;
}
} // namespace

// After a redraw the map control names the areas that changed, so the view
// repaints only those; every changed pixel must lie in them.
TEST_F(GameScreen, ARedrawNamesTheAreasWhereTheFiguresChanged) {
    start("drei.lev");
    auto& context = fmain().context();
    const vallorn::forms::Control& land = fmain().control("iland");
    const int army = context.level.FindSection("[army]");
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::size_t areas; // figures that differ: each old and new place
    };
    const Change changes[] = {
        {"a troop moves onto the city", [&] { context.level.Put(army + 1, "[01-02]"); }, 2},
        {"a troop turns", [&] { context.level.Put(army + 6, "r"); }, 2},
        {"a troop is added on the top row",
         [&] {
             int at = army + 1;
             for (const char* line : {"[05-00]", "003", "2", "0001", "0000", "r", "12", "?", "#"})
                 context.level.Insert(at++, line);
         },
         1},
        {"a troop leaves",
         [&] {
             for (int i = 0; i < 9; ++i)
                 context.level.Delete(army + 1);
         },
         1},
    };
    fmain().call("efullfigrendClick");
    for (const Change& change : changes) {
        const Bitmap before = context.view.mapPicture;
        const std::uint64_t seen = land.revision();
        change.apply();
        fmain().call("efullfigrendClick");
        const auto areas = land.areasDrawnSince(seen);
        ASSERT_TRUE(areas.has_value()) << change.what;
        EXPECT_EQ(areas->size(), change.areas) << change.what;
        EXPECT_FALSE(before == context.view.mapPicture) << change.what;
        EXPECT_TRUE(changesLieIn(before, context.view.mapPicture, *areas)) << change.what;
    }

    // A landscape drawn anew: the whole picture counts as changed.
    const std::uint64_t seen = land.revision();
    program->ge2().call("RenderClick");
    fmain().call("efullfigrendClick");
    EXPECT_EQ(land.areasDrawnSince(seen), std::nullopt);
}

namespace {

TEST(SaveFileName, APlainNameGetsTheExtensionAnythingElseIsRefused) {
    const struct {
        const char* typed;
        const char* saved; // nullptr: refused
    } cases[] = {
        {"spiel1", "spiel1.sav"},
        {"spiel1.sav", "spiel1.sav"},
        {"spiel1.SAV", "spiel1.SAV.sav"},
        {"\xDC"
         "bung 2",
         "\xDC"
         "bung 2.sav"},
        {"a..b", "a..b.sav"},
        {"*.sav", nullptr},
        {"../x", nullptr},
        {"a\\b", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"..", nullptr},
        {"C:x", nullptr},
        {"a<b", nullptr},
        {"a>b", nullptr},
        {"a\"b", nullptr},
        {"a|b", nullptr},
        {"a?b", nullptr},
        {"a\tb", nullptr},
        {"a\x7F", nullptr},
        {"spiel.", nullptr},
        {"spiel ", nullptr},
    };
    for (const auto& c : cases) {
        if (c.saved == nullptr)
            EXPECT_THROW(vallorn::game::saveFileName(c.typed), vallorn::FileError) << c.typed;
        else
            EXPECT_EQ(vallorn::game::saveFileName(c.typed), c.saved) << c.typed;
    }
}

} // namespace
