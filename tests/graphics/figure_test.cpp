// SPDX-License-Identifier: GPL-2.0-or-later
// Figure placement, owner-coloured figure drawing and the whole figure layer.
#include "data/map_tables.h"
#include "document/level_document.h"
#include "fixture.h"
#include "graphics/figure_layer.h"
#include "literal_renderer.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace vallorn {
namespace {

using testing::TempDataDir;
using testing::withEachCopyMethod;

const Rgb black{0, 0, 0};
const Rgb body{10, 100, 10};
const Rgb key{255, 255, 0};
const Rgb hole{255, 0, 255};
const Rgb owner{0, 0, 250};

// A w × h figure of `body` with a key-coloured stripe in row 1; its bottom row
// ends in the key pixel and the transparent pixel.
Bitmap figurePicture(int w, int h) {
    Bitmap b(w, h, body);
    b.fillRect(0, 1, w, 1, key);
    b.setPixel(w - 2, h - 1, key);
    b.setPixel(w - 1, h - 1, hole);
    b.setPixel(0, 0, hole); // the transparent colour inside the figure leaves a hole
    return b;
}

TEST(FigurePlacement, LeftEdgeAndCellTop) {
    struct Case {
        std::int64_t x, y, w, h, left, top;
    };
    for (const Case& c : {Case{0, 0, 30, 30, 0, 0}, Case{1, 0, 30, 30, 40, 0}, Case{1, 1, 30, 30, 60, 15},
                          Case{3, 4, 30, 30, 120, 60}, Case{3, 5, 30, 30, 140, 75},
                          Case{2, 3, 31, 25, 100, 37}, Case{0, -1, 30, 30, 20, -15}}) {
        const FigurePlacement p = figurePlacement(c.x, c.y, c.w, c.h);
        EXPECT_EQ(p.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(p.cellTop, c.top) << c.x << "," << c.y;
    }
    EXPECT_THROW(figurePlacement(99, 1, std::numeric_limits<std::int64_t>::max() / 2, 30), DataError);
}

TEST(FigureDrawing, KeyTransparencyAndBottomAlignment) {
    Bitmap target(60, 60, black);
    drawFigure(target, MaskedPicture::figure(figurePicture(10, 20)), 5, 10, 30, owner);
    // Height 20 on a cell of height 30 starting at 10: the figure occupies rows 20..39.
    EXPECT_EQ(target.pixel(5, 19), black);
    EXPECT_EQ(target.pixel(5, 20), black); // the hole at (0, 0)
    EXPECT_EQ(target.pixel(6, 20), body);
    EXPECT_EQ(target.pixel(5, 21), owner); // key stripe
    EXPECT_EQ(target.pixel(14, 21), owner);
    EXPECT_EQ(target.pixel(13, 39), owner); // the key pixel itself
    EXPECT_EQ(target.pixel(14, 39), black); // the transparent pixel
    EXPECT_EQ(target.pixel(15, 30), black);
}

TEST(FigureDrawing, KeyEqualToTransparentIsNeverDrawn) {
    Bitmap fig(4, 4, body);
    fig.setPixel(1, 1, hole);
    fig.setPixel(2, 3, hole);
    fig.setPixel(3, 3, hole);
    Bitmap target(4, 4, black);
    drawFigure(target, MaskedPicture::figure(fig), 0, 0, 4, owner);
    EXPECT_EQ(target.pixel(1, 1), black);
    EXPECT_EQ(target.pixel(2, 3), black);
    EXPECT_EQ(target.pixel(0, 0), body);
    // One pixel wide: there is no key pixel, every opaque pixel keeps its colour.
    Bitmap narrow(1, 3, key);
    narrow.setPixel(0, 2, hole);
    drawFigure(target, MaskedPicture::figure(narrow), 3, 0, 4, owner);
    EXPECT_EQ(target.pixel(3, 1), key);
    EXPECT_EQ(target.pixel(3, 2), key);
    // Pictures without columns or rows draw nothing (and copy from no row memory).
    const Bitmap before = target;
    for (const auto& [w, h] : {std::pair{0, 3}, std::pair{3, 0}}) {
        drawFigure(target, MaskedPicture::figure(Bitmap(w, h)), 0, 0, 4, owner);
        drawFigure(target, MaskedPicture::tile(Bitmap(w, h)), 0, 0, 4, owner);
    }
    EXPECT_EQ(target, before);
}

TEST(FigureDrawing, CachedFiguresDrawLikeLoadingEachFileAnew) {
    TempDataDir dir;
    dir.writeFigure("tall.bmp", figurePicture(30, 45));
    dir.writeFigure("small.bmp", figurePicture(12, 9));
    // Key pixels in several runs of a row, one at the row's start, holes between.
    Bitmap striped = figurePicture(21, 7);
    for (int y = 2; y < 6; ++y)
        for (int x = 0; x < 21; x += 3) {
            striped.setPixel(x, y, key);
            striped.setPixel(x + 1, y, y % 2 == 0 ? key : hole);
        }
    dir.writeFigure("striped.bmp", striped);
    withEachCopyMethod([&] {
        FigureCache cache;
        Bitmap cached(100, 80, Rgb{1, 2, 3});
        Bitmap literal = cached;
        struct Draw {
            const char* file;
            std::int64_t left, top;
        };
        // Clipped above row 0, at the left and right edges, and inside.
        for (const Draw& d :
             {Draw{"tall.bmp", 0, 0}, Draw{"small.bmp", -5, 40}, Draw{"tall.bmp", 85, 30},
              Draw{"small.bmp", 40, 60}, Draw{"tall.bmp", 40, 20}, Draw{"striped.bmp", 60, 10},
              Draw{"striped.bmp", -4, 60}, Draw{"striped.bmp", 90, 55}}) {
            drawFigure(cached, cache.figure(dir.figures() / d.file), d.left, d.top, 30, owner);
            reference::drawFigureLiterally(literal, dir.figures() / d.file, d.left, d.top, 30, owner);
        }
        EXPECT_EQ(cached, literal);
        // The tall figure on row 0 lost its top 15 rows: row 15 of it (body colour) is at y = 0.
        EXPECT_EQ(cached.pixel(3, 0), body);
        EXPECT_EQ(cached.pixel(63, 35), owner); // a key run of the striped figure
        EXPECT_THROW(cache.figure(dir.figures() / "missing.bmp"), FileError);
    });
}

// A figure file of one colour, with its key and transparent pixel at the end.
Bitmap figureOf(int w, int h, Rgb colour) {
    Bitmap b(w, h, colour);
    b.setPixel(w - 2, h - 1, key);
    b.setPixel(w - 1, h - 1, hole);
    return b;
}

// The colour and size a prepared figure shows.
std::string shown(const MaskedPicture& figure) {
    Bitmap target(figure.width(), figure.height(), black);
    drawFigure(target, figure, 0, 0, figure.height(), owner);
    const Rgb c = target.pixel(0, 0);
    return std::to_string(figure.width()) + "x" + std::to_string(figure.height()) + " " +
           std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST(FigureCache, AReplacedFileIsReadAgainAtTheNextGame) {
    const Rgb red{200, 0, 0};
    const Rgb green{0, 200, 0};
    // The other picture's bytes written over the file itself (same file, same
    // size), renamed over it (another file), or of another size.
    const auto inPlace = [](const std::filesystem::path& file, const Bitmap& picture) {
        const std::filesystem::path side = file.string() + ".new";
        saveBmp(picture, side);
        std::ifstream in(side, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        std::filesystem::remove(side);
    };
    const auto renamed = [](const std::filesystem::path& file, const Bitmap& picture) {
        saveBmp(picture, file);
    };
    struct Case {
        const char* how;
        std::function<void(const std::filesystem::path&, const Bitmap&)> replace;
        Bitmap replacement;
        bool settled; // the clock an hour past the files' last change, else the system's
        std::string shownThen;
    };
    const Case cases[] = {
        {"unchanged", nullptr, {}, true, "6x5 200,0,0"},
        {"unchanged, just written", nullptr, {}, false, "6x5 200,0,0"},
        {"rewritten in place", inPlace, figureOf(6, 5, green), true, "6x5 0,200,0"},
        {"rewritten in place at once", inPlace, figureOf(6, 5, green), false, "6x5 0,200,0"},
        {"renamed over", renamed, figureOf(6, 5, green), true, "6x5 0,200,0"},
        {"of another size", renamed, figureOf(9, 4, green), true, "9x4 0,200,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TempDataDir dir;
        const std::filesystem::path file = dir.figures() / "knight.bmp";
        dir.writeFigure("knight.bmp", figureOf(6, 5, red));
        FigureCache cache(c.settled ? std::function<FileTime()>([] {
            FileTime later = systemFileTime();
            later.seconds += 3600;
            return later;
        })
                                    : std::function<FileTime()>(systemFileTime));
        const MaskedPicture* first = &cache.figureNamed(dir.root(), "knight.bmp");
        EXPECT_EQ(shown(*first), "6x5 200,0,0");
        if (c.replace) c.replace(file, c.replacement);
        // Within a game the prepared figure stays, whatever its file does.
        EXPECT_EQ(&cache.figure(file), first);
        cache.clear();
        const MaskedPicture& then = cache.figureNamed(dir.root(), "knight.bmp");
        EXPECT_EQ(shown(then), c.shownThen);
        // A settled file that did not change is not read again.
        const bool kept = c.settled && !c.replace;
        EXPECT_EQ(cache.filesRead(), kept ? 1u : 2u);
        if (kept) {
            EXPECT_EQ(&then, first);
        }
        std::filesystem::remove(file);
        cache.clear();
        EXPECT_THROW(cache.figure(file), FileError);
    }
}

class FigureLayerTest : public ::testing::Test {
  protected:
    FigureLayerTest() {
        for (const char* name : {"village.bmp", "city.bmp", "knight.bmp", "knight-r.bmp"}) {
            Bitmap b(30, 30, body);
            b.setPixel(28, 29, key);
            b.setPixel(29, 29, hole);
            // Each picture marks itself with its own colour in the top-left pixel.
            b.setPixel(0, 0, Rgb{static_cast<std::uint8_t>(name[0]), static_cast<std::uint8_t>(name[6]), 0});
            dir.writeFigure(name, b);
        }
        uniconf = LineStore({"0030", "0030", "mine.bmp", "mana.bmp", "village.bmp", "city.bmp"});
        figuresconfig = LineStore({"[001]", "knight.bmp", "Ritter", "1"});
        level = LevelDocument({"[landscape]", "0090 0060 0030 0030",
                               "##",          "[objects]",
                               "[01-02]",     "3",
                               "1",           "#",
                               "[01-02]",     "4",
                               "2",           "#",
                               "##",          "[army]",
                               "[01-02]",     "001",
                               "1",           "0001",
                               "0000",        "l",
                               "010",         "?",
                               "#",           "[02-01]",
                               "001",         "2",
                               "0001",        "0000",
                               "r",           "010",
                               "?",           "#",
                               "##",          "[player-colors]",
                               "255",         "16711680",
                               "0",           "0",
                               "0",           "0",
                               "0",           "0",
                               "0",           "##"});
    }

    Bitmap draw(TroopPictures pictures) {
        const std::vector<std::string> list = buildDrawingList(level);
        const std::filesystem::path root = dir.root();
        Bitmap picture(160, 80, black);
        FigureCache cache;
        drawFigureLayer(picture, FigureLayerInput{list, level, uniconf, figuresconfig, root, pictures},
                        cache);
        return picture;
    }

    TempDataDir dir;
    LineStore uniconf;
    LineStore figuresconfig;
    LevelDocument level;
};

Rgb marker(const char* name) {
    return Rgb{static_cast<std::uint8_t>(name[0]), static_cast<std::uint8_t>(name[6]), 0};
}

TEST(DrawingList, AgreesWithTheLineByLineWalkAtTheEdges) {
    // The plain walk: copying from each header line through the next "##".
    const auto reference = [](const LineStore& level) {
        std::vector<std::string> list;
        bool copying = false;
        for (const std::string& line : level.lines()) {
            if (line == "[objects]" || line == "[army]") copying = true;
            if (copying) list.push_back(line);
            if (line == "##") copying = false;
        }
        return list;
    };
    const std::vector<std::vector<std::string>> documents = {
        {},
        {"[army]"},
        {"x", "[objects]", "[army]", "a", "##", "##", "[army]", "b"},
        {"[army]", "##", "[objects]", "##", "[army]", "[objects]", "c", "##", "y"},
        {"##", "[landscape]", "##"},
        {"[objects]", "[0101]", "2", "##", "[army]", "[0102]", "##"},
    };
    for (const auto& lines : documents) {
        const LineStore level(lines);
        EXPECT_EQ(buildDrawingList(level), reference(level)) << lines.size();
    }
    // Updated in place from the list of any other document, a list becomes
    // the built one and tells whether it changed.
    for (const auto& before : documents) {
        for (const auto& after : documents) {
            LineStore list(reference(LineStore(before)));
            const std::vector<std::string> expected = reference(LineStore(after));
            EXPECT_EQ(updateDrawingList(list, LineStore(after)), list.lines() != expected);
            EXPECT_EQ(list.lines(), expected) << before.size() << " " << after.size();
        }
    }
}

TEST(DrawingList, KeptListFollowsEveryChangeOfItsLevel) {
    // Each change after a kept update, then the next update through the same
    // source must give the freshly built list and tell whether it changed.
    using Change = std::function<void(LevelDocument&)>;
    const std::vector<std::pair<const char*, Change>> changes{
        {"nothing", [](LevelDocument&) {}},
        {"troop value", [](LevelDocument& d) { d.Put(8, "099"); }},
        {"building value, twice", [](LevelDocument& d) { d.Put(3, "7"), d.Put(3, "8"); }},
        {"value outside the stretches", [](LevelDocument& d) { d.Put(0, "anders"); }},
        {"same text again", [](LevelDocument& d) { d.Put(8, "010"); }},
        {"value becomes the end", [](LevelDocument& d) { d.Put(8, "##"); }},
        {"end becomes a value", [](LevelDocument& d) { d.Put(5, "3"); }},
        {"last end becomes a value", [](LevelDocument& d) { d.Put(10, "x"); }},
        {"troop key moved", [](LevelDocument& d) { d.Put(7, "[05-05]"); }},
        {"header overwritten by a key", [](LevelDocument& d) { d.Put(6, "[05-05]"); }},
        {"header written", [](LevelDocument& d) { d.Put(0, "[army]"); }},
        {"line inserted", [](LevelDocument& d) { d.Insert(7, "1"); }},
        {"line deleted", [](LevelDocument& d) { d.Delete(4); }},
        {"assigned",
         [](LevelDocument& d) {
             d = LevelDocument({"[army]", "[02-02]", "3", "1", "##"});
         }},
        {"rewritten in place", [](LevelDocument& d) { d.editLines()[8] = "001"; }},
    };
    const std::vector<std::string> start{"vorne",  "[objects]", "[01-01]", "1", "2",  "##",
                                         "[army]", "[03-04]",   "010",     "2", "##", "hinten"};
    for (const auto& [name, change] : changes) {
        LevelDocument level(start);
        LineStore list;
        DrawingListSource source;
        updateDrawingList(list, level, source);
        level.Put(9, "3"); // a kept update in between
        EXPECT_TRUE(updateDrawingList(list, level, source)) << name;
        change(level);
        const std::vector<std::string> expected = buildDrawingList(level);
        const bool differs = list.lines() != expected;
        EXPECT_EQ(updateDrawingList(list, level, source), differs) << name;
        EXPECT_EQ(list.lines(), expected) << name;
        EXPECT_FALSE(updateDrawingList(list, level, source)) << name << " (again)";
    }
}

TEST(DrawingList, ReportsAChangeOnlyWhenTheListChanged) {
    LevelDocument level({"[army]", "[01-01]", "010", "2", "##"});
    LineStore list;
    DrawingListSource source;
    EXPECT_TRUE(updateDrawingList(list, level, source));
    level.Put(2, "010");
    EXPECT_FALSE(updateDrawingList(list, level, source));
    level.Put(2, "011");
    EXPECT_TRUE(updateDrawingList(list, level, source));
    EXPECT_EQ(list.Get(2), "011");
    // Written and written back: nothing to report.
    level.Put(2, "012");
    level.Put(2, "011");
    EXPECT_FALSE(updateDrawingList(list, level, source));
}

TEST_F(FigureLayerTest, DrawingListCopiesBothSectionsWithTheirBounds) {
    const std::vector<std::string> list = buildDrawingList(level);
    ASSERT_EQ(list.size(), 10u + 20u);
    EXPECT_EQ(list.front(), "[objects]");
    EXPECT_EQ(list[9], "##");
    EXPECT_EQ(list[10], "[army]");
    EXPECT_EQ(list.back(), "##");
}

TEST_F(FigureLayerTest, BuildingsThenTroopsInTheirOwnersColours) {
    const Bitmap picture = draw(TroopPictures::facingAware);
    // (1, 2): left 40, cell top 30. The city (second building) covers the village,
    // the knight of player 1 covers both.
    EXPECT_EQ(picture.pixel(40, 30), marker("knight.bmp"));
    EXPECT_EQ(picture.pixel(68, 59), Rgb::fromColorValue(255)); // key pixel in player 1's red
    // (2, 1): left 100, cell top 15, facing right: the "-r" picture in player 2's blue.
    EXPECT_EQ(picture.pixel(100, 15), marker("knight-r.bmp"));
    EXPECT_EQ(picture.pixel(128, 44), Rgb::fromColorValue(16711680));
    EXPECT_EQ(rightFacingFigure("knight.bmp"), "knight-r.bmp");
    EXPECT_EQ(rightFacingFigure("ab"), "-r.bmp");

    const Bitmap plain = draw(TroopPictures::plain);
    EXPECT_EQ(plain.pixel(100, 15), marker("knight.bmp"));
}

TEST_F(FigureLayerTest, LaterEntriesCoverEarlierOnes) {
    level.Put(level.FindSection("[army]") + 1, "[05-05]"); // move the first troop away
    const Bitmap picture = draw(TroopPictures::facingAware);
    EXPECT_EQ(picture.pixel(40, 30), marker("city.bmp"));
    EXPECT_EQ(picture.pixel(68, 59), Rgb::fromColorValue(16711680)); // the city's owner is player 2
}

TEST_F(FigureLayerTest, WithAListenerATroopOfAnUnknownTypeIsToldAndTheOthersAreDrawn) {
    level.Put(level.FindSection("[army]") + 2, "999"); // the first troop's type has no record
    const std::vector<std::string> list = buildDrawingList(level);
    Bitmap picture(160, 80, black);
    FigureCache cache;
    std::vector<std::string> told;
    FigureLayerInput input{list, level, uniconf, figuresconfig, dir.root(), TroopPictures::plain};
    input.unknownTroop = [&](const std::string& key, const std::string& type) {
        told.push_back(key + " " + type);
    };
    std::vector<DrawnFigure> drawn;
    drawFigureLayer(picture, input, cache, [&](const DrawnFigure& d) { drawn.push_back(d); });
    EXPECT_EQ(told, std::vector<std::string>{"[01-02] 999"});
    EXPECT_EQ(drawn.size(), 3u); // two buildings and the second troop
    EXPECT_EQ(picture.pixel(40, 30), marker("city.bmp"));
    EXPECT_EQ(picture.pixel(100, 15), marker("knight.bmp"));
    // Placing the figures without drawing names the same ones.
    EXPECT_EQ(placeFigureLayer(input, cache), drawn);
}

TEST_F(FigureLayerTest, MissingRecordsAndBadNumbersAreErrors) {
    // The troop's unit type has no record, or its record no picture name, or a
    // figure's owner is no player: each is named, not read as the folder or a
    // colour line that is none.
    const auto message = [&] {
        try {
            draw(TroopPictures::facingAware);
        } catch (const DataError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    figuresconfig.Put(0, "[002]");
    EXPECT_EQ(message(), "Die Einheit [01-02] hat den Typ [001], den es in figures\\config.dat nicht gibt");
    figuresconfig.Put(0, "[001]");
    const std::string picture = figuresconfig.Get(1);
    figuresconfig.Put(1, "");
    EXPECT_EQ(message(), "Der Einheitentyp [001] hat in figures\\config.dat kein Bild");
    figuresconfig.Put(1, picture);
    for (const char* owner : {"0", "10", "-1"}) {
        level.Put(level.FindSection("[objects]") + 3, owner);
        EXPECT_NE(message().find(std::string("Der Besitzer ") + owner + " von ["), std::string::npos)
            << owner;
    }
    level.Put(level.FindSection("[objects]") + 3, "x"); // an owner that is not a number
    EXPECT_THROW(draw(TroopPictures::facingAware), ConversionError);
    level.Put(level.FindSection("[objects]") + 3, "1");
    level.Put(level.FindSection("[objects]") + 2, "7"); // no building kind 7
    EXPECT_THROW(draw(TroopPictures::facingAware), DataError);
    figuresconfig.Put(1, "..\\..\\knight.bmp"); // a picture name cannot leave the data directory
    level.Put(level.FindSection("[objects]") + 2, "3");
    EXPECT_THROW(draw(TroopPictures::facingAware), FileError);
}

} // namespace
} // namespace vallorn
