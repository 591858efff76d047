// SPDX-License-Identifier: GPL-2.0-or-later
// Helpers of the data set tests: where the data set lies, its tables as line
// stores, and small readers over their records.
#pragma once

#include "data/game_tables.h"
#include "document/line_store.h"
#include "graphics/bitmap.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vallorn::dataset_test {

// The data set the build assembled (or the one the environment variable
// VALLORN_DATASET names), and the committed text part of the bundled set.
std::filesystem::path builtData();
std::filesystem::path sourceData();

// Every start-up table of the built data set, read by the game's own loader.
const GameTables& tables();

// Index of the first line equal to `line`, or -1.
int find(const LineStore& store, const std::string& line);

// The three-digit entries of a technology list ("003;012;").
std::vector<std::string> techList(const std::string& list);

std::set<std::string> technologyNumbers();
std::set<std::string> extensionNumbers();
std::set<std::string> unitTypes();

// Whether the picture loads; fills width and height.
bool pictureLoads(const std::filesystem::path& path, PictureRole role, int& width, int& height);

} // namespace vallorn::dataset_test
