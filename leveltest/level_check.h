// SPDX-License-Identifier: GPL-2.0-or-later
// A level file checked against a data set as the game will read it: the
// size line first (a level the game refuses to start), then the level test.
// `vallorn-cli check` and the data-set check of a mod read levels through it.
#pragma once

#include "leveltest/level_test.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vallorn {

struct LevelFileCheck {
    // The level test's messages (framed by its start and end lines), or the
    // one error that ended the check early (CP1252).
    std::vector<std::string> messages;
    // The test found nothing.
    bool passed = false;
    // What line +1 of "[valid-level]" held before the test changed it.
    std::string flagBefore;
};

// Checks the level in `document` (the test writes its flag into it).
LevelFileCheck checkLevelDocument(LevelDocument& document, const LevelTestTables& tables);

// Loads `levelFile` and checks it; an unreadable file or a data error is
// the one message of a check that did not pass.
LevelFileCheck checkLevelFile(const std::filesystem::path& levelFile, const LevelTestTables& tables);

} // namespace vallorn
