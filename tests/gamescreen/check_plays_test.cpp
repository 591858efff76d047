// SPDX-License-Identifier: GPL-2.0-or-later
// What the level check says about a level and what the game does with it
// agree: every level of the fixture sets, every broken level of the broken-
// level table and every bundled level is checked against its data set, then
// started in the game headless with computer players only and played for its
// first round.
//  - A level the check passes starts, and neither its start nor its first
//    round shows an error dialog.
//  - A level with a finding the start refuses is refused with that text.
//  - A level the check fails for another reason falls under one of the
//    exceptions below, each naming what the game does with it.
#include "document/level_document.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fai/turn_fault.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "game/rules/playable_level.h"
#include "leveltest/level_check.h"
#include "leveltest/level_test.h"
#include "tests/leveltest/broken_levels.h"
#include "tests/support/answering_platform.h"
#include "tests/support/scratch_data.h"
#include "text/cp1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::game {
namespace {

namespace fs = std::filesystem;
using testsupport::ScratchData;

// What the game does with a level the check fails although the start has no
// finding against it.
enum class InPlay {
    plays,       // it starts and plays its first round without an error dialog
    numberLater, // an error dialog may show at its start or in its first round,
                 // and then it is this finding (for a computer turn, within
                 // the notice that the turn was ended)
    refused,     // the start refuses it with this finding
    refusedOwn,  // the start refuses it with a dialog of its own, naming the
                 // file the finding names last
};

// `finding` of the check, with the findings of rules::levelFindings beside it.
struct Exception {
    const char* name;
    bool (*covers)(const std::string& finding, const std::vector<std::string>& gameFindings);
    InPlay inPlay;
};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The levels the game deliberately starts although the check fails, or
// refuses in a later step than the check of its structure. A finding of the
// check outside this table fails the test: a new exception is added here on
// purpose.
const Exception kExceptions[] = {
    // A number that is none: the game reads it where it uses it and names its
    // place in the error dialog then, in the words of the check.
    {"Zahl, die das Spiel erst beim Lesen meldet",
     [](const std::string& finding, const std::vector<std::string>&) {
         return finding.rfind("In ", 0) == 0 && endsWith(finding, "' ist kein g\xFCltiger Integerwert");
     },
     InPlay::numberLater},
    // The movement tables refuse a map beyond 77 x 50 with this message.
    {"Karte gr\xF6\xDF"
     "er als die Bewegungstabellen",
     [](const std::string& finding, const std::vector<std::string>&) {
         return finding.rfind("Die Karte ist mit ", 0) == 0 && endsWith(finding, "(h\xF6"
                                                                                 "chstens 77 x 50).");
     },
     InPlay::refused},
    // A terrain without its record is one no unit may enter.
    {"Gel\xE4nde ohne Eintrag",
     [](const std::string& finding, const std::vector<std::string>&) {
         return finding.rfind("Das Gel\xE4nde [", 0) == 0 &&
                endsWith(finding, " hat keinen Eintrag in landscape\\config.dat");
     },
     InPlay::plays},
    // The renderer refuses a missing tile with its own dialog.
    {"Gel\xE4nde ohne Bild",
     [](const std::string& finding, const std::vector<std::string>&) {
         return finding.rfind("Das Gel\xE4nde [", 0) == 0 &&
                finding.find(" hat kein Bild landscape\\") != std::string::npos;
     },
     InPlay::refusedOwn},
    // The level test's own steps (win conditions, troops on terrain they may
    // not enter, buildings, players): the game only learns of them by the
    // level's flag, and asks whether to go on.
    {"Befund der Schritte des Leveltests",
     [](const std::string& finding, const std::vector<std::string>& gameFindings) {
         return std::find(gameFindings.begin(), gameFindings.end(), finding) == gameFindings.end();
     },
     InPlay::plays},
};

const Exception* exceptionFor(const std::string& finding, const std::vector<std::string>& gameFindings) {
    for (const Exception& exception : kExceptions)
        if (exception.covers(finding, gameFindings)) return &exception;
    return nullptr;
}

struct Played {
    bool started = false;
    std::vector<std::string> startErrors; // error dialogs (UTF-8) of the preview and start
    std::vector<std::string> roundErrors; // error dialogs (UTF-8) of the first round
    bool roundEnded = false;
    bool gameOver = false;
    std::vector<int> turns; // the players whose turn it was, in order
    std::string shown;      // every dialog
};

std::vector<std::string> errorsOf(const std::vector<std::string>& dialogs, std::size_t from) {
    std::vector<std::string> errors;
    for (std::size_t i = from; i < dialogs.size(); ++i)
        if (dialogs[i].rfind("error: ", 0) == 0) errors.push_back(dialogs[i].substr(7));
    return errors;
}

// Starts levels/`name` of the data folder `root` with computer players only
// (the level warnings answered "no", so the start goes on) and plays until
// its first round is over.
Played startAndPlay(const fs::path& root, const std::string& name, bool welcome) {
    testsupport::AnsweringPlatform platform;
    GameProgram program({root.string()}, platform);
    Played played;
    if (!program.activate()) {
        played.startErrors = errorsOf(platform.dialogs, 0);
        played.shown = platform.shown();
        return played;
    }
    Tfmain& fmain = program.fmain();
    if (welcome) program.runOperation(fmain, "ok1Click");
    program.runOperation(fmain, "beinzelClick");
    fmain.control("FileListBox1").chooseFile(name);
    program.runOperation(fmain, "FileListBox1Click");
    for (int n = 1; n <= sections::kPlayerCount; ++n)
        fmain.control("cplay" + std::to_string(n)).setChecked(true);
    played.started = program.runOperation(fmain, "bgamestart1Click") && fmain.control("xgmenu").visible() &&
                     !fmain.context().game.loadCancelled;
    played.startErrors = errorsOf(platform.dialogs, 0);
    const std::size_t afterStart = platform.dialogs.size();
    if (played.started) {
        const LevelDocument& level = fmain.context().level;
        const auto roundsCompleted = [&] {
            return level.SectionLine(sections::kGameOptions, sections::gameoptions::kRoundsCompleted);
        };
        const std::string before = roundsCompleted();
        played.turns.push_back(fmain.context().game.currentPlayer);
        // Each firing of the computer timer plays one turn; a round of nine
        // players ends within nine, a few more show a turn that never ends.
        for (int firing = 0; firing < 2 * sections::kPlayerCount && !fmain.context().game.gameOver;
             ++firing) {
            if (!fmain.control("kistarter").enabled()) break;
            program.fireTimers();
            if (roundsCompleted() != before) {
                played.roundEnded = true;
                break;
            }
            played.turns.push_back(fmain.context().game.currentPlayer);
        }
        played.gameOver = fmain.context().game.gameOver;
    }
    played.roundErrors = errorsOf(platform.dialogs, afterStart);
    played.shown = platform.shown();
    return played;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string listed(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += "  " + text::cp1252ToUtf8(line) + "\n";
    return all;
}

// Players 1 to the level's count: a first round has each one's turn once, in order.
std::vector<int> everyPlayer(const LevelDocument& level) {
    std::vector<int> players;
    for (int n = 1; n <= sections::playersTakingPart(level); ++n)
        players.push_back(n);
    return players;
}

// The property for one level file in `root`/levels.
void checkThenPlay(const fs::path& root, const std::string& name, bool welcome = false) {
    SCOPED_TRACE(name);
    const fs::path file = root / "levels" / name;
    const LevelTestTables tables = LevelTestTables::load(root);
    const LevelFileCheck checked = checkLevelFile(file, tables);

    LevelDocument level;
    level.LoadFromFile(file);
    const rules::LevelDataSet data{tables.landconfig, tables.figuresconfig, tables.objconfig,
                                   tables.dataRoot};
    const std::vector<std::string> refusedAtStart = rules::levelFindings(level, data, false, false);
    const std::vector<std::string> gameFindings = rules::levelFindings(level, data, false, true);

    const Played played = startAndPlay(root, name, welcome);
    const std::string report = "check:\n" + listed(checked.messages) + "dialogs:\n" + played.shown;

    if (checked.passed) {
        EXPECT_TRUE(played.started) << report;
        EXPECT_TRUE(played.startErrors.empty()) << report;
        EXPECT_TRUE(played.roundErrors.empty()) << report;
        EXPECT_TRUE(played.roundEnded || played.gameOver) << report;
        if (!played.gameOver) {
            EXPECT_EQ(played.turns, everyPlayer(level)) << report;
        }
        return;
    }
    if (!refusedAtStart.empty()) {
        EXPECT_FALSE(played.started) << report;
        EXPECT_TRUE(holds(played.startErrors, text::cp1252ToUtf8(refusedAtStart.front())))
            << text::cp1252ToUtf8(refusedAtStart.front()) << "\n"
            << report;
        return;
    }
    // The check failed on findings the start lets through: each is one of
    // the exceptions, and the game does what its exception says.
    // The text the start must refuse with, whole or within a dialog of its own.
    struct Refusal {
        std::string text;
        bool whole;
    };
    std::optional<Refusal> refusal;
    std::vector<std::string> laterNumbers;
    for (const std::string& message : checked.messages) {
        if (isLevelTestFrame(message)) continue;
        const Exception* exception = exceptionFor(message, gameFindings);
        if (exception == nullptr) {
            ADD_FAILURE() << "no exception covers the finding " << text::cp1252ToUtf8(message) << "\n"
                          << report;
            continue;
        }
        switch (exception->inPlay) {
        case InPlay::plays:
            break;
        case InPlay::numberLater:
            laterNumbers.push_back(text::cp1252ToUtf8(message));
            laterNumbers.push_back(text::cp1252ToUtf8(computerTurnFaultText(message)));
            break;
        case InPlay::refused:
            if (!refusal) refusal = Refusal{text::cp1252ToUtf8(message), true};
            break;
        case InPlay::refusedOwn:
            if (!refusal)
                refusal = Refusal{text::cp1252ToUtf8(message.substr(message.find_last_of("\\ ") + 1)), false};
            break;
        }
    }
    if (refusal) {
        EXPECT_FALSE(played.started) << report;
        EXPECT_FALSE(played.startErrors.empty()) << report;
        const auto shows = [&](const std::string& error) {
            return refusal->whole ? error == refusal->text : error.find(refusal->text) != std::string::npos;
        };
        EXPECT_TRUE(std::any_of(played.startErrors.begin(), played.startErrors.end(), shows))
            << refusal->text << "\n"
            << report;
        return;
    }
    if (laterNumbers.empty()) {
        EXPECT_TRUE(played.started) << report;
    }
    for (const std::vector<std::string>* errors : {&played.startErrors, &played.roundErrors})
        for (const std::string& error : *errors)
            EXPECT_TRUE(holds(laterNumbers, error)) << "unexpected error dialog: " << error << "\n" << report;
    if (played.startErrors.empty() && played.roundErrors.empty()) {
        EXPECT_TRUE(played.started) << report;
        EXPECT_TRUE(played.roundEnded || played.gameOver) << report;
    }
}

// The data set a fixture's levels are played on, laid as the game tests lay
// it: the small set and the fixture itself on top.
std::vector<fs::path> layersFor(const fs::path& fixture) {
    std::vector<fs::path> layers = {"minimal", "startup", "game"};
    if (std::find(layers.begin(), layers.end(), fixture) == layers.end()) layers.push_back(fixture);
    return layers;
}

struct FixtureLevel {
    fs::path fixture; // relative to tests/fixtures
    std::string name;
};

void PrintTo(const FixtureLevel& level, std::ostream* os) {
    *os << (level.fixture / level.name).string();
}

std::vector<FixtureLevel> fixtureLevels() {
    const fs::path fixtures = testsupport::fixturePath("");
    std::vector<FixtureLevel> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fixtures))
        if (entry.is_regular_file() && entry.path().extension() == ".lev" &&
            entry.path().parent_path().filename() == "levels")
            found.push_back({fs::relative(entry.path().parent_path().parent_path(), fixtures),
                             entry.path().filename().string()});
    std::sort(found.begin(), found.end(), [](const FixtureLevel& a, const FixtureLevel& b) {
        return (a.fixture / a.name) < (b.fixture / b.name);
    });
    return found;
}

class FixtureLevels : public ::testing::TestWithParam<FixtureLevel> {};

TEST_P(FixtureLevels, TheGameStartsAndPlaysWhatTheCheckPasses) {
    const ScratchData scratch(layersFor(GetParam().fixture));
    checkThenPlay(scratch.path(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureLevels, ::testing::ValuesIn(fixtureLevels()),
                         [](const ::testing::TestParamInfo<FixtureLevel>& info) {
                             std::string name = (info.param.fixture / info.param.name).stem().string() + "_" +
                                                info.param.fixture.string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The fixtures hold levels the check passes and levels it fails, so both
// sides of the property are tried.
TEST(FixtureLevelsBase, TheFixturesHoldLevelsThatPassAndLevelsThatFail) {
    int passed = 0;
    int failed = 0;
    for (const FixtureLevel& level : fixtureLevels()) {
        const ScratchData scratch(layersFor(level.fixture));
        const bool ok =
            checkLevelFile(scratch.path() / "levels" / level.name, LevelTestTables::load(scratch.path()))
                .passed;
        ++(ok ? passed : failed);
    }
    EXPECT_GT(passed, 0);
    EXPECT_GT(failed, 0);
}

class BrokenLevelsInPlay : public ::testing::TestWithParam<brokenlevels::Fault> {};

TEST_P(BrokenLevelsInPlay, TheGameRefusesOrPlaysAsTheCheckSays) {
    const ScratchData scratch({"minimal", "startup", "game"});
    if (GetParam().changeData) GetParam().changeData(scratch.path());
    LevelDocument level;
    level.LoadFromFile(scratch.path() / "levels" / "mini.lev");
    GetParam().change(level);
    const std::string name = std::string(GetParam().name) + ".lev";
    level.SaveToFile(scratch.path() / "levels" / name);
    checkThenPlay(scratch.path(), name);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenLevelsInPlay, ::testing::ValuesIn(brokenlevels::faults()),
                         [](const ::testing::TestParamInfo<brokenlevels::Fault>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(BundledLevelsInPlay, TheGameStartsAndPlaysWhatTheCheckPasses) {
    const fs::path bundled = testsupport::builtGameData();
    if (!fs::is_directory(bundled / "levels")) GTEST_SKIP() << "no data set in " << bundled;
    const ScratchData scratch({bundled});
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path() / "levels"))
        if (entry.path().extension() == ".lev") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        checkThenPlay(scratch.path(), name, true);
}

} // namespace
} // namespace vallorn::game
