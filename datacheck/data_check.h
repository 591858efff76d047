// SPDX-License-Identifier: GPL-2.0-or-later
// The check of a whole game data set in a mod author's words: every table
// read with its record layout (numbers, unique records, requirements that
// name something), every picture a table names found and decoded at a size
// the renderer accepts, the terrain palette against the terrain table, the
// text files' encoding and line ends, and every level of "levels" through
// the level check. `vallorn-cli check-data` prints its findings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vallorn::datacheck {

struct Finding {
    std::string file;  // relative to the data set, as the game names it: "figures\config.dat"
    int line = 0;      // 1-based, as an editor counts; 0 for the file as a whole
    std::string text;  // CP1252
};

// Every finding in the data set at `root`, file by file in the order the
// game's start-up reads them, then the levels.
std::vector<Finding> checkDataSet(const std::filesystem::path& root);

// "figures\config.dat, Zeile 14: text", or "file: text" for a whole file.
std::string describe(const Finding& finding);

} // namespace vallorn::datacheck
