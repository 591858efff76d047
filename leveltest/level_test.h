// SPDX-License-Identifier: GPL-2.0-or-later
// The level test: checks a level document for the faults that would break a
// game (missing sections, troops and buildings on terrain they may not stand
// on, overlapping or out-of-map buildings, meaningless win conditions,
// players without anything) and marks the level as tested.
#pragma once

#include "document/level_document.h"
#include "document/line_store.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vallorn {

// The tables the test reads, each a line store of its data set file.
struct LevelTestTables {
    LineStore landconfig;    // landscape\config.dat
    LineStore figuresconfig; // figures\config.dat
    LineStore objconfig;     // figures\config-objects.dat
    LineStore tecno;         // data\tecno.dat
    // The data folder whose tiles and figures are looked for (load sets it);
    // empty to check the tables alone, for tables held in memory only.
    std::filesystem::path dataRoot;

    // Loads the four tables of the data set in `dataDir` and looks for its
    // pictures there; throws FileError.
    static LevelTestTables load(const std::filesystem::path& dataDir);
};

// Runs the test on `level`. Returns the findings, framed by the start and end
// messages (CP1252). Sets line +1 of "[valid-level]" to "e" first and to "y"
// when nothing was found. A number of the steps that does not convert, or a
// troop whose unit type has no record, ends the test with a finding naming
// its place (section, entry key, line), without the closing line; the flag
// then stays "e". After
// the steps' findings come those of rules::levelFindings (the faults that
// would stop the game), then the closing line.
std::vector<std::string> runLevelTest(LevelDocument& level, const LevelTestTables& tables);

// Whether a message of runLevelTest is its start or closing line.
bool isLevelTestFrame(const std::string& message);

// True when the messages of runLevelTest hold nothing but the two framing lines.
bool levelTestPassed(const std::vector<std::string>& messages);

} // namespace vallorn
