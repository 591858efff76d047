// SPDX-License-Identifier: GPL-2.0-or-later
// What the parts of the data-set check share while they run: the data set's
// tables as the game loads them, the findings so far, and the pictures
// already looked at (each file is decoded once however many lines name it).
#pragma once

#include "data/game_tables.h"
#include "datacheck/data_check.h"
#include "graphics/bitmap.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::datacheck {

class PictureCheck {
  public:
    explicit PictureCheck(std::filesystem::path root) : root_(std::move(root)) {}
    // What is wrong with picture `name` in `folder` ("figures"): missing, or
    // not decodable at a size the role allows; nullopt when it loads.
    std::optional<std::string> problem(std::string_view folder, std::string_view name, PictureRole role);

  private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> seen_;
};

struct CheckContext {
    explicit CheckContext(const std::filesystem::path& dataRoot) : root(dataRoot), pictures(dataRoot) {}

    std::filesystem::path root;
    GameTables tables;
    // The files (as kTableFiles names them) that were there and were read.
    std::set<std::string, std::less<>> loaded;
    PictureCheck pictures;
    std::vector<Finding> findings;

    // `file` as the game names it, with or without its leading "\"; `index`
    // 0-based as the line stores count (the finding says index + 1), or -1
    // for the whole file.
    void add(std::string_view file, int index, std::string text);
};

// The file's name without its leading separator: "figures\config.dat".
std::string shownName(std::string_view file);

// Text files: CP1252 (a file that is valid UTF-8 with multi-byte sequences
// is reported as such) and CR LF line ends.
void checkTextFile(CheckContext& context, std::string_view file, std::string_view bytes);

// Every table of the start-up with its record layout, then what the tables
// say about each other (palette and terrain table, requirements, pictures).
void checkTables(CheckContext& context);

} // namespace vallorn::datacheck
