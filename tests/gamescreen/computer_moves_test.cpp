// SPDX-License-Identifier: GPL-2.0-or-later
// The option "Zeige jede Einheitenbewegung der KI": with it, every action of
// the computer player that drew on the map is held on screen once, through
// the platform; without it, nothing is held. Either way the turn plays the
// same.
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vallorn::game {
namespace {

// Notes the troops as they stand at each hold.
class HoldCountingPlatform : public platform::ScriptedPlatform {
  public:
    using ScriptedPlatform::ScriptedPlatform;
    void holdForViewer(int milliseconds) override {
        armiesAtHold.push_back(armies ? armies() : std::string());
        heldMilliseconds = milliseconds;
    }
    std::function<std::string()> armies;
    std::vector<std::string> armiesAtHold;
    int heldMilliseconds = 0;
};

struct PlayedTurn {
    std::string armiesBefore;
    std::string armiesAfter;
    std::string document;
    std::vector<std::string> armiesAtHold;
    int heldMilliseconds = 0;
};

std::string sectionText(const LevelDocument& level, std::string_view header) {
    std::string text;
    for (int i = level.FindSection(header); i < level.Count(); ++i) {
        text += level.Get(i) + "\n";
        if (level.Get(i) == sections::kSectionEnd) break;
    }
    return text;
}

// Player 1 ends his turn in the saved game ki.sav; computer player 2 steps
// out of its city, trains a troop and walks towards a village.
PlayedTurn playComputerTurn(bool showMoves) {
    const testsupport::ScratchData scratch{{"minimal", "startup", "game", "army/base"}};
    std::ostringstream output;
    HoldCountingPlatform platform(output);
    GameProgram program({scratch.path().string()}, platform);
    program.activate();
    Tfmain& fmain = program.fmain();
    EXPECT_TRUE(fmain.context().view.startupDone) << output.str();
    platform.armies = [&fmain] { return sectionText(fmain.context().level, sections::kArmy); };
    fmain.call("beinzelClick");
    fmain.setCheckedAndClick(fmain.control("csaved"), true);
    fmain.control("FileListBox1").chooseFile("ki.sav");
    EXPECT_TRUE(program.runOperation(fmain, "FileListBox1Click")) << output.str();
    EXPECT_TRUE(program.runOperation(fmain, "bgamestart1Click")) << output.str();
    fmain.control("cimppath").setChecked(false);
    fmain.control("cshowaimove").setChecked(showMoves);
    EXPECT_TRUE(program.runOperation(fmain, "erbeendenClick")) << output.str();
    PlayedTurn played;
    played.armiesBefore = platform.armies();
    EXPECT_EQ(fmain.context().game.currentPlayer, 2);
    program.fireTimers();
    EXPECT_EQ(fmain.context().game.currentPlayer, 3) << output.str();
    played.armiesAfter = platform.armies();
    for (const std::string& line : fmain.context().level.lines())
        played.document += line + "\n";
    played.armiesAtHold = platform.armiesAtHold;
    played.heldMilliseconds = platform.heldMilliseconds;
    return played;
}

TEST(ComputerMoves, EachDrawnActionIsHeldOnceWithTheOptionAndNoneWithout) {
    const PlayedTurn shown = playComputerTurn(true);
    const PlayedTurn hidden = playComputerTurn(false);
    EXPECT_TRUE(hidden.armiesAtHold.empty());

    ASSERT_NE(shown.armiesBefore, shown.armiesAfter) << "the computer player did nothing";
    // Three drawn actions: the step out of the city (01-12 to 01-11), the
    // troop trained on 01-10 and the step of the troop in the open (05-08 to
    // 05-09). Each hold follows a change of the troops, and the last one
    // shows where they end.
    ASSERT_EQ(shown.armiesAtHold.size(), 3u);
    std::string previous = shown.armiesBefore;
    for (const std::string& armies : shown.armiesAtHold) {
        EXPECT_NE(armies, previous) << "held without a change:\n" << armies;
        previous = armies;
    }
    EXPECT_EQ(shown.armiesAtHold.back(), shown.armiesAfter);
    EXPECT_EQ(shown.heldMilliseconds, 150);
    // Holding changes nothing the game plays.
    EXPECT_EQ(shown.document, hidden.document);
}

} // namespace
} // namespace vallorn::game
