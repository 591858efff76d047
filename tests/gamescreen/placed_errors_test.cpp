// SPDX-License-Identifier: GPL-2.0-or-later
// A number that does not convert while the game reads a level, a saved game
// or a table, at its preview, its start, the round end and the computer
// player's turn: the error dialog names the section, the entry or the file
// it was reading and the line. Each row breaks one number of the small test
// data set and plays the game headless until the error is shown.
#include "document/line_store.h"
#include "forms/program.h"
#include "game/fai/turn_fault.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"
#include "tests/support/scratch_data.h"
#include "text/cp1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vallorn::game {
namespace {

namespace fs = std::filesystem;

// Line +k below `header` (or below `key`, the first line equal to it after
// the header) of a file of the data set is replaced by `value`.
struct BrokenNumber {
    const char* file;
    const char* header;
    const char* key; // nullptr: the line is counted below the header
    int k;
    const char* value;
};

void breakNumber(const fs::path& root, const BrokenNumber& broken) {
    LineStore lines;
    lines.LoadFromFile(root / broken.file);
    int at = findLine(lines, broken.header);
    ASSERT_LT(at, lines.Count()) << broken.file << " has no " << broken.header;
    if (broken.key != nullptr) {
        while (at < lines.Count() && lines.Get(at) != broken.key)
            ++at;
        ASSERT_LT(at, lines.Count()) << broken.file << " has no " << broken.key;
    }
    lines.Put(at + broken.k, broken.value);
    lines.SaveToFile(root / broken.file);
}

// How far the game is played: the preview and start of the level or saved
// game; then the first round ended by both (human) players.
enum class Play { start, roundEnd };

struct Case {
    BrokenNumber broken;
    const char* chosen; // the level or saved game started
    Play play;
    std::string shown; // the error dialog's text (CP1252)
};

std::string playUntilError(const Case& c) {
    const testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
    breakNumber(scratch.path(), c.broken);
    std::ostringstream output;
    platform::ScriptedPlatform platform(output);
    GameProgram program({scratch.path().string()}, platform);
    program.activate();
    Tfmain& fmain = program.fmain();
    fmain.call("beinzelClick");
    const bool saved = fs::path(c.chosen).extension() == ".sav";
    if (saved) fmain.setCheckedAndClick(fmain.control("csaved"), true);
    fmain.control("FileListBox1").chooseFile(c.chosen);
    // The preview may already refuse it; the start tells it again.
    program.runOperation(fmain, "FileListBox1Click");
    fmain.control("cplay2").setChecked(false);
    program.runOperation(fmain, "bgamestart1Click");
    if (c.play == Play::roundEnd) {
        program.runOperation(fmain, "erbeendenClick");
        program.runOperation(fmain, "erbeendenClick");
    }
    return output.str();
}

TEST(PlacedErrors, TheErrorDialogNamesThePlaceOfTheBadNumber) {
    const std::string bad = "' ist kein g\xFCltiger Integerwert";
    const Case cases[] = {
        {{"levels/mini.lev", "[winlevel]", nullptr, 2, "abc"},
         "mini.lev",
         Play::start,
         "In [winlevel], Zeile 2: 'abc" + bad},
        {{"levels/mini.lev", "[winlevel]", nullptr, 4, "1O0"},
         "mini.lev",
         Play::start,
         "In [winlevel], Zeile 4: '1O0" + bad},
        {{"levels/mini.lev", "[landscape]", nullptr, 1, "0180 01x0 0030 0030"},
         "mini.lev",
         Play::start,
         "In [landscape], Zeile 1: '01x0" + bad},
        {{"levels/mini.lev", "[player-1]", nullptr, 2, "600 Gold"},
         "mini.lev",
         Play::start,
         "In [player-1], Zeile 2: '600 Gold" + bad},
        {{"levels/mini.lev", "[player-1]", nullptr, 6, "zehn"},
         "mini.lev",
         Play::start,
         "In [player-1], Zeile 6: 'zehn" + bad},
        {{"levels/mini.lev", "[player-colors]", nullptr, 1, "rot"},
         "mini.lev",
         Play::start,
         "In [player-colors], Zeile 1: 'rot" + bad},
        {{"levels/mini.lev", "[objects]", "[04-06]", 2, "zwei"},
         "mini.lev",
         Play::start,
         "In [objects], Eintrag [04-06], Zeile 2: 'zwei" + bad},
        {{"levels/mini.lev", "[army]", "[04-04]", 2, "2a"},
         "mini.lev",
         Play::start,
         "In [army], Eintrag [04-04], Zeile 2: '2a" + bad},
        {{"savedgames/spiel.sav", "[game-options]", nullptr, 2, "vier"},
         "spiel.sav",
         Play::start,
         "In [game-options], Zeile 2: 'vier" + bad},
        {{"levels/mini.lev", "[army]", "[01-04]", 6, "x"},
         "mini.lev",
         Play::roundEnd,
         "In [army], Eintrag [01-04], Zeile 6: 'x" + bad},
        {{"levels/mini.lev", "[objects]", "[01-02]", 3, "viel"},
         "mini.lev",
         Play::roundEnd,
         "In [objects], Eintrag [01-02], Zeile 3: 'viel" + bad},
        {{"levels/mini.lev", "[player-2]", nullptr, 3, "-"},
         "mini.lev",
         Play::roundEnd,
         "In [player-2], Zeile 3: '-" + bad},
        {{"data/objsettings.dat", "[1]", nullptr, 3, "5O"},
         "mini.lev",
         Play::roundEnd,
         "In data\\objsettings.dat, Eintrag [1], Zeile 3: '5O" + bad},
        {{"data/citytec.dat", "[001]", nullptr, 8, "20%"},
         "mini.lev",
         Play::roundEnd,
         "In data\\citytec.dat, Eintrag [001], Zeile 8: '20%" + bad},
    };
    for (const Case& c : cases) {
        const std::string output = playUntilError(c);
        EXPECT_NE(output.find("error: " + text::cp1252ToUtf8(c.shown) + "\n"), std::string::npos)
            << c.broken.file << " " << c.broken.header << " +" << c.broken.k << "\n"
            << output;
    }
}

// The computer player's turn in the saved game ki.sav (player 2 after
// player 1): a broken number of its troop or of the unit table ends its
// turn, and the notice names the place.
TEST(PlacedErrors, TheComputerTurnFaultNamesThePlaceOfTheBadNumber) {
    const std::string bad = "' ist kein g\xFCltiger Integerwert";
    const struct {
        BrokenNumber broken;
        std::string shown;
    } cases[] = {
        {{"savedgames/ki.sav", "[army]", "[05-08]", 6, "acht"},
         "In [army], Eintrag [05-08], Zeile 6: 'acht" + bad},
        {{"savedgames/ki.sav", "[army]", "[01-12]", 3, "0x04"},
         "In [army], Eintrag [01-12], Zeile 3: '0x04" + bad},
        {{"figures/config.dat", "[001]", nullptr, 5, "010 abc 004 006"},
         "In figures\\config.dat, Eintrag [001], Zeile 5: 'abc" + bad},
    };
    for (const auto& c : cases) {
        const testsupport::ScratchData scratch{{"minimal", "startup", "game", "army/base"}};
        breakNumber(scratch.path(), c.broken);
        std::ostringstream output;
        platform::ScriptedPlatform platform(output);
        GameProgram program({scratch.path().string()}, platform);
        program.activate();
        Tfmain& fmain = program.fmain();
        fmain.call("beinzelClick");
        fmain.setCheckedAndClick(fmain.control("csaved"), true);
        fmain.control("FileListBox1").chooseFile("ki.sav");
        EXPECT_TRUE(program.runOperation(fmain, "FileListBox1Click")) << output.str();
        EXPECT_TRUE(program.runOperation(fmain, "bgamestart1Click")) << output.str();
        EXPECT_TRUE(program.runOperation(fmain, "erbeendenClick")) << output.str();
        program.fireTimers();
        std::string notice = text::cp1252ToUtf8(computerTurnFaultText(c.shown));
        for (std::size_t at = notice.find("\r\n"); at != std::string::npos; at = notice.find("\r\n", at))
            notice.replace(at, 2, "\n");
        EXPECT_NE(output.str().find("dialog: error: " + notice + "\n"), std::string::npos)
            << c.broken.file << " " << c.broken.header << " +" << c.broken.k << "\n"
            << output.str();
    }
}

} // namespace
} // namespace vallorn::game
