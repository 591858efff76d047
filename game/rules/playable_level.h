// SPDX-License-Identifier: GPL-2.0-or-later
// What a level or saved game must hold before the game previews it as
// playable and starts it, and the findings of a level against a data set:
// every fault that would make the start or the first round fail. The game's
// start, the editor's level test and `vallorn-cli check` ask the same
// question through `levelFindings`.
#pragma once

#include "document/level_document.h"
#include "document/line_store.h"
#include "text/delphi.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// text::tryStrToInt, with the form nearly every number of a level has (one
// to eighteen digits) read inline: tens of thousands of them are read.
inline bool readNumber(std::string_view text, std::int64_t& value) {
    if (text.empty() || text.size() > 18) return text::tryStrToInt(text, value);
    std::int64_t sum = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return text::tryStrToInt(text, value);
        sum = sum * 10 + (c - '0');
    }
    value = sum;
    return true;
}

// A value kept for each of a level's few short codes (unit types, terrain
// codes), so each is looked up in its table once however many entries name
// it. Codes of up to seven bytes are found by their tag
// (LineStore::lineTag) among the few kept, longer ones by their text.
template <typename Value> class CodeCache {
  public:
    // The value kept for `code`, or nullptr.
    const Value* find(std::string_view code) {
        if (!LineStore::tagDecides(code)) {
            const auto found = long_.find(std::string(code));
            return found != long_.end() ? &found->second : nullptr;
        }
        const std::uint64_t tag = LineStore::lineTag(code);
        // Neighbouring entries mostly share their code.
        if (last_ < short_.size() && short_[last_].first == tag) return &short_[last_].second;
        const auto found = std::find_if(short_.begin(), short_.end(), [&](const auto& kept) { return kept.first == tag; });
        if (found == short_.end()) return nullptr;
        last_ = static_cast<std::size_t>(found - short_.begin());
        return &found->second;
    }
    // Keeps `value` for a code not kept yet.
    void keep(std::string_view code, Value value) {
        if (!LineStore::tagDecides(code))
            long_.emplace(std::string(code), std::move(value));
        else
            short_.emplace_back(LineStore::lineTag(code), std::move(value));
    }

  private:
    std::vector<std::pair<std::uint64_t, Value>> short_;
    std::unordered_map<std::string, Value> long_;
    std::size_t last_ = 0;
};

// The entries of a list section ("[army]", "[objects]"): its lines after
// the header up to its "##" (or the document's end), and the index in them
// of every entry key, found through the document's structure index, so a
// walk reads the keys' tags and none of the lines between. Empty when
// `header` is no line of the document.
struct SectionEntries {
    std::span<const std::string> body;
    std::vector<std::size_t> keys;
    // Where the entry of keys[j] ends at the latest: the next key, or the body's end.
    std::size_t next(std::size_t j) const { return j + 1 < keys.size() ? keys[j + 1] : body.size(); }
};
SectionEntries sectionEntries(const LevelDocument& level, int header);

// The findings of single "[army]" and "[objects]" entries (cut short, no
// "#", a type without its record or pictures, an owner who is not one of the
// level's players, numbers), for a walk over those sections that checks more
// on the way: the level test's own. `body` is a section's lines after its
// header up to its "##", `at` the index of an entry key in it and `next`
// that of the next entry key, or the body's size (SectionEntries::next).
class EntryFindings {
  public:
    EntryFindings(const LevelDocument& level, const LevelDataSet& data, bool withNumbers);
    void troop(std::span<const std::string> body, std::size_t at, std::size_t next);
    void building(std::span<const std::string> body, std::size_t at, std::size_t next);

    std::vector<std::string> troops;    // in "[army]" order
    std::vector<std::string> buildings; // in "[objects]" order

  private:
    bool complete(std::vector<std::string>& out, std::span<const std::string> body, std::size_t at,
                  std::size_t next, int length, std::string_view section);
    void owner(std::vector<std::string>& out, const std::string& key, const std::string& text,
               std::string_view what, std::string_view section);
    bool unitType(const std::string& key, const std::string& type);

    const LevelDataSet& data_;
    bool withNumbers_;
    std::int64_t players_ = 0;
    CodeCache<bool> types_; // unit type -> usable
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
