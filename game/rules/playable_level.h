// SPDX-License-Identifier: GPL-2.0-or-later
// What a level or saved game must hold before the game previews it as
// playable and starts it, and the findings of a level against a data set:
// every fault that would make the start or the first round fail. The game's
// start, the editor's level test and `vallorn-cli check` ask the same
// question through `levelFindings`.
#pragma once

#include "document/level_document.h"
#include "document/line_store.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vallorn::rules {

// Throws DataError naming the section or line that is wrong:
//  - a section the game reads is missing: "[landscape]", "[winlevel]",
//    "[player-options]", "[objects]", "[army]", "[player-colors]",
//    "[player-1]" to "[player-9]", and for a saved game "[game-options]";
//  - the number of players ("[player-options]" +1) is no number from 1 to 9;
//  - the map size is negative, a tile size is not 1 to 1024, the map picture
//    would exceed 64 megapixels, the map has no cells, or "[landscape]" holds
//    fewer row lines, or shorter ones, than its size line promises.
// A size field that is not a number ends it with ConversionError.
void requirePlayable(const LevelDocument& level, bool savedGame);

// The tables a level is read against, and the data folder its pictures lie
// in. With an empty `dataRoot` no picture is looked for (tables held in
// memory only).
struct LevelDataSet {
    const LineStore& landconfig;    // landscape\config.dat
    const LineStore& figuresconfig; // figures\config.dat
    const LineStore& objconfig;     // figures\config-objects.dat
    std::filesystem::path dataRoot;
};

// Every fault of `level` that would stop the game's start or its first round
// (CP1252), each naming its section, entry key or grid row, in document
// order within each kind; empty when the level can be played:
//  - what requirePlayable refuses, and a map beyond 77 x 50 fields;
//  - a section header that stands twice, a "[description]" line that reads
//    as a header or section end;
//  - a terrain code without its record in landscape\config.dat or without
//    its tile picture;
//  - a number the game reads (player values, colours, computer settings,
//    goals, troop and town values, owners) that is not one;
//  - an "[army]" or "[objects]" entry cut short or without its "#", a
//    troop of a type without a record or picture (also facing right), a
//    building of a kind without a record, an owner who is not one of the
//    level's players.
// Never throws for the level's content. Without `withNumbers` the numbers,
// the map's size against the movement tables and the terrains are not
// checked: the game's start reports those itself where it reads them.
std::vector<std::string> levelFindings(const LevelDocument& level, const LevelDataSet& data, bool savedGame,
                                       bool withNumbers = true);

// The findings of single "[army]" and "[objects]" entries (cut short, no
// "#", a type without its record or pictures, an owner who is not one of the
// level's players, numbers), for a walk over those sections that checks more
// on the way: the level test's own. `body` is a section's lines after its
// header up to its "##", `at` the index of an entry key in it.
class EntryFindings {
  public:
    EntryFindings(const LevelDocument& level, const LevelDataSet& data, bool withNumbers);
    void troop(std::span<const std::string> body, std::size_t at);
    void building(std::span<const std::string> body, std::size_t at);

    std::vector<std::string> troops;    // in "[army]" order
    std::vector<std::string> buildings; // in "[objects]" order

  private:
    bool complete(std::vector<std::string>& out, std::span<const std::string> body, std::size_t at, int length,
                  std::string_view section);
    void owner(std::vector<std::string>& out, const std::string& key, const std::string& text,
               std::string_view what, std::string_view section);
    bool unitType(const std::string& key, const std::string& type);

    const LevelDataSet& data_;
    bool withNumbers_;
    std::int64_t players_ = 0;
    std::unordered_map<std::string_view, bool> types_; // unit type -> usable
};

// levelFindings with the entries' findings taken from `entries`, which the
// caller filled in its own walk over every entry key of "[army]" and
// "[objects]", instead of a walk of its own.
std::vector<std::string> levelFindings(const LevelDocument& level, const LevelDataSet& data, bool savedGame,
                                       bool withNumbers, EntryFindings&& entries);

// Throws DataError with the first of levelFindings without the numbers,
// after what requirePlayable refuses. A number that is none stops the game
// later, where it is read, with a dialog naming it; the start leaves those
// to the turn that reads them.
void requirePlayable(const LevelDocument& level, bool savedGame, const LevelDataSet& data);

} // namespace vallorn::rules
