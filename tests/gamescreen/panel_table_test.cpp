// SPDX-License-Identifier: GPL-2.0-or-later
// The panel descriptions against the built game: every row's panel exists
// with its caption, size and buttons, each button shows the picture of its
// line after the start-up (loaded in the order whose first unreadable file
// is the one reported), and what the player sees of each panel: which ones
// drag, close on the way to the main menu, go out of sight during a
// computer turn, and which side-bar buttons a hand-over locks.
#include "forms/program.h"
#include "game/fmain/panel_table.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vallorn::game {
namespace {
namespace fs = std::filesystem;

// What the player sees of each panel, written down apart from the table:
// a row that loses a flag, or a reader that ignores one, disagrees here.
struct Expected {
    const char* panel;
    bool drags;
    bool closesOnMainMenu;
    bool hidesForComputer;
};
constexpr Expected kExpected[] = {
    {"xDesinerInfo", false, false, false}, {"xhmenu", false, false, false},
    {"xoptions", false, true, false},      {"xeinzel", false, false, false},
    {"xinitialgame", false, false, false}, {"xgoptions", false, true, false},
    {"xdiplo", true, true, false},         {"xhandel", true, true, false},
    {"xauftrag", true, true, false},       {"xstadt", true, true, true},
    {"xresourcen", true, true, false},     {"xerforschung", true, true, true},
    {"xeinhbau", true, true, true},        {"xstadtupgr", true, true, true},
    {"xgamestat", true, true, false},      {"xeinh", true, true, true},
};

// The side-bar buttons, and whether a hand-over locks them.
const std::map<std::string, bool> kLockedAtHandOver = {
    {"egmenu", false},  {"erbeenden", true}, {"estadt", true},  {"etruppe", true},
    {"ediploma", true}, {"ehandel", true},   {"eforsch", true}, {"eauftrag", true},
};

constexpr int kOutOfSight = 10000;

// Notes every row's panel top whenever the computer player holds a move on screen.
class WatchingPlatform : public platform::ScriptedPlatform {
  public:
    using ScriptedPlatform::ScriptedPlatform;
    void holdForViewer(int) override {
        if (watch) watch();
    }
    std::function<void()> watch;
};

// Gives every picture line of the menu index a file of its own, named
// "l<line>_<file>", so a button showing the picture of another line shows
// another file.
void givePictureLinesTheirOwnFiles(const fs::path& root) {
    const fs::path menu = root / "menue";
    std::ifstream in(menu / "medata.dat", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    std::istringstream lines(text.str());
    std::string written;
    std::string line;
    for (int i = 0; std::getline(lines, line); ++i) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.ends_with(".bmp")) {
            const std::string own = "l" + std::to_string(i) + "_" + line;
            fs::copy_file(menu / line, menu / own);
            line = own;
        }
        written += line + "\r\n";
    }
    std::ofstream(menu / "medata.dat", std::ios::binary) << written;
}

std::string pictureLinePrefix(int line) {
    return "l" + std::to_string(line) + "_";
}

class PanelTable : public ::testing::Test {
  protected:
    void SetUp() override { givePictureLinesTheirOwnFiles(root); }

    // Starts the program; false when the start-up stopped.
    bool startProgram() {
        program = std::make_unique<GameProgram>(std::vector<std::string>{root.string()}, platform);
        program->activate();
        return fmain().context().view.startupDone;
    }

    // Player 1's turn in ki.sav, whose player 2 is a computer player.
    void startSavedGame() {
        ASSERT_TRUE(startProgram()) << output.str();
        fmain().call("beinzelClick");
        fmain().setCheckedAndClick(fmain().control("csaved"), true);
        fmain().control("FileListBox1").chooseFile("ki.sav");
        ASSERT_TRUE(program->runOperation(fmain(), "FileListBox1Click")) << output.str();
        ASSERT_TRUE(program->runOperation(fmain(), "bgamestart1Click")) << output.str();
        ASSERT_EQ(fmain().context().game.currentPlayer, 1);
    }

    Tfmain& fmain() const { return program->fmain(); }

    const testsupport::ScratchData scratch{{"minimal", "startup", "game", "army/base"}};
    const fs::path root = scratch.path();
    std::ostringstream output;
    WatchingPlatform platform{output};
    std::unique_ptr<GameProgram> program;
};

bool inside(const forms::Control& control, const forms::Control& panel) {
    for (const forms::Control* up = control.parent(); up != nullptr; up = up->parent())
        if (up == &panel) return true;
    return false;
}

TEST(PanelTableRows, EveryRowHasItsExpectationAndNamesItsDragHandlers) {
    std::set<std::string> rows, expected;
    for (const PanelDescription& panel : panelDescriptions())
        rows.emplace(panel.name);
    for (const Expected& e : kExpected)
        expected.emplace(e.panel);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(rows.size(), panelDescriptions().size()) << "a panel described twice";
    std::set<std::string> sideBar;
    for (const SideBarButton& button : sideBarButtons())
        sideBar.emplace(button.name);
    std::set<std::string> expectedSideBar;
    for (const auto& [name, locks] : kLockedAtHandOver)
        expectedSideBar.insert(name);
    EXPECT_EQ(sideBar, expectedSideBar);
    EXPECT_THROW(panelDescription("xnirgends"), std::out_of_range);
}

TEST_F(PanelTable, EachPanelHasItsCaptionSizeAndButtonsShowingTheirPictures) {
    ASSERT_TRUE(startProgram()) << output.str();
    for (const PanelDescription& row : panelDescriptions()) {
        SCOPED_TRACE(std::string(row.name));
        const forms::Control* panel = fmain().find(row.name);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->kind(), forms::ControlKind::GroupBox);
        const GameContext& context = fmain().context();
        const bool centred = panel->left() == context.view.screenWidth / 2 - panel->width() / 2 &&
                             panel->top() == context.view.screenHeight / 2 - panel->height() / 2;
        // Every panel described so far lies centred after the start-up.
        EXPECT_TRUE(centred) << panel->left() << "," << panel->top();
        EXPECT_TRUE(row.centred);
        if (row.width > 0) {
            EXPECT_EQ(panel->caption(), row.caption);
            EXPECT_EQ(panel->width(), row.width);
            EXPECT_EQ(panel->height(), row.height);
        }
        for (const PanelButton& button : buttonsOf(row)) {
            SCOPED_TRACE(std::string(button.name));
            const forms::Control* control = fmain().find(button.name);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(inside(*control, *panel));
            ASSERT_NE(control->picture(), nullptr);
            EXPECT_TRUE(
                control->pictureFile().filename().string().starts_with(pictureLinePrefix(button.pictureLine)))
                << control->pictureFile();
            // The picture says what it does: the main menu's captions,
            // shown while no picture is there, are gone.
            EXPECT_EQ(control->caption(), "");
        }
    }
    const forms::Control& sideBar = fmain().control("xgmenu");
    int previousTop = -1;
    for (const SideBarButton& button : sideBarButtons()) {
        SCOPED_TRACE(std::string(button.name));
        const forms::Control& control = fmain().control(button.name);
        EXPECT_EQ(control.parent(), &sideBar);
        EXPECT_GT(control.top(), previousTop) << "side-bar buttons run top to bottom";
        previousTop = control.top();
        EXPECT_TRUE(
            control.pictureFile().filename().string().starts_with(pictureLinePrefix(button.pictureLine)))
            << control.pictureFile();
    }
}

TEST_F(PanelTable, TheButtonsOfAPanelTheShellBuildsSitAlongTheBottomLeftToRight) {
    ASSERT_TRUE(startProgram()) << output.str();
    for (const PanelDescription& row : panelDescriptions()) {
        if (!row.bottomButtons) continue;
        SCOPED_TRACE(std::string(row.name));
        int previousRight = 0;
        for (const PanelButton& button : buttonsOf(row)) {
            const forms::Control& control = fmain().control(button.name);
            EXPECT_EQ(control.top(), row.height - 52);
            EXPECT_GT(control.left(), previousRight);
            previousRight = control.left() + button.width;
        }
        EXPECT_LT(previousRight, row.width);
    }
}

// The first picture the start-up cannot read is the one it reports; the
// order is the one the start-up has always loaded them in.
TEST_F(PanelTable, TheFirstUnreadablePictureInLoadingOrderIsReported) {
    const struct {
        int missing[2];
        int reported;
    } cases[] = {
        {{20, 10}, 10},    // the main menu before the options
        {{40, 60}, 40},    // the initialisation panel before the game menu
        {{110, 125}, 125}, // the extensions before the resources
        {{100, 123}, 123}, // training before research
        {{81, 80}, 80},    // within the level description: by line, not left to right
        {{101, 100}, 100}, // within research likewise
        {{82, 130}, 82},   // statistics before the troop dialog
        {{57, 131}, 131},  // the in-game dialogs before the side bar
    };
    const fs::path menu = root / "menue";
    for (const auto& c : cases) {
        SCOPED_TRACE("reported line " + std::to_string(c.reported));
        const testsupport::ScratchData data{{"minimal", "startup", "game"}};
        givePictureLinesTheirOwnFiles(data.path());
        for (const int line : c.missing)
            for (const fs::directory_entry& entry : fs::directory_iterator(data.path() / "menue"))
                if (entry.path().filename().string().starts_with(pictureLinePrefix(line)))
                    fs::remove(entry.path());
        std::ostringstream shown;
        platform::ScriptedPlatform answering(shown);
        GameProgram failing({data.path().string()}, answering);
        failing.activate();
        EXPECT_FALSE(failing.fmain().context().view.startupDone);
        const std::string text = shown.str();
        EXPECT_NE(text.find(pictureLinePrefix(c.reported)), std::string::npos) << text;
        for (const int line : c.missing)
            if (line != c.reported) {
                EXPECT_EQ(text.find(pictureLinePrefix(line)), std::string::npos) << text;
            }
    }
}

TEST_F(PanelTable, ThePanelsThatDragFollowTheMouseOnlyWhileTheOptionIsTicked) {
    startSavedGame();
    for (const bool ticked : {true, false}) {
        fmain().control("cverschieb").setChecked(ticked);
        for (const Expected& e : kExpected) {
            SCOPED_TRACE(std::string(e.panel) + (ticked ? " ticked" : " unticked"));
            forms::Control& panel = fmain().control(e.panel);
            panel.show();
            const int left = panel.left(), top = panel.top();
            forms::MouseArgs down;
            down.button = forms::MouseButton::Left;
            down.left = true;
            down.x = 10;
            down.y = 10;
            program->mouse(fmain(), &panel, forms::MouseAction::Down, down);
            forms::MouseArgs move = down;
            move.x = 17;
            move.y = 15;
            program->mouse(fmain(), &panel, forms::MouseAction::Move, move);
            const bool moves = e.drags && ticked;
            EXPECT_EQ(panel.left(), moves ? left + 7 : left);
            EXPECT_EQ(panel.top(), moves ? top + 5 : top);
            panel.setLeft(left).setTop(top).hide();
        }
    }
}

TEST_F(PanelTable, TheWayToTheMainMenuClosesTheRunningGamesPanels) {
    startSavedGame();
    for (const Expected& e : kExpected)
        fmain().control(e.panel).show();
    ASSERT_TRUE(program->runOperation(fmain(), "bhmenuClick")) << output.str();
    for (const Expected& e : kExpected)
        EXPECT_EQ(fmain().control(e.panel).visible(), !e.closesOnMainMenu) << e.panel;
}

TEST_F(PanelTable, TheComputersDialogsAreOutOfSightDuringItsTurnAndComeBack) {
    startSavedGame();
    std::map<std::string, int> before;
    for (const Expected& e : kExpected)
        before[e.panel] = fmain().control(e.panel).top();
    int holds = 0;
    platform.watch = [&] {
        ++holds;
        for (const Expected& e : kExpected) {
            const int top = fmain().control(e.panel).top();
            EXPECT_EQ(top == kOutOfSight, e.hidesForComputer) << e.panel << " at " << top;
        }
    };
    fmain().control("cimppath").setChecked(false);
    fmain().control("cshowaimove").setChecked(true);
    ASSERT_TRUE(program->runOperation(fmain(), "erbeendenClick")) << output.str();
    program->fireTimers();
    ASSERT_EQ(fmain().context().game.currentPlayer, 3) << output.str();
    EXPECT_GT(holds, 0) << "the computer player held no move on screen";
    for (const Expected& e : kExpected)
        EXPECT_EQ(fmain().control(e.panel).top(), before[e.panel]) << e.panel;
}

TEST_F(PanelTable, AHandOverLocksTheTurnButtonsUntilTheComputerStartsOrTheMainMenu) {
    for (const char* release : {"kistarterTimer", "bhmenuClick"}) {
        SCOPED_TRACE(release);
        startSavedGame();
        ASSERT_TRUE(program->runOperation(fmain(), "erbeendenClick")) << output.str();
        ASSERT_EQ(fmain().context().game.currentPlayer, 2);
        for (const auto& [name, locks] : kLockedAtHandOver)
            EXPECT_EQ(fmain().control(name).enabled(), !locks) << name;
        if (std::string(release) == "kistarterTimer")
            program->fireTimers();
        else
            ASSERT_TRUE(program->runOperation(fmain(), release)) << output.str();
        for (const auto& [name, locks] : kLockedAtHandOver)
            EXPECT_TRUE(fmain().control(name).enabled()) << name;
    }
}

} // namespace
} // namespace vallorn::game
