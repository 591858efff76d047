// SPDX-License-Identifier: GPL-2.0-or-later
// Rule helpers that find sections and entries in the live level document.
// A header that is absent gives the line count (LevelDocument::FindSection),
// where reads give "" and writes do nothing.
#pragma once

#include "document/sections.h"
#include "game/rules/rules_context.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vallorn::rules {

using sections::MapPosition;

int armysection(const RulesContext& ctx);
int objectssection(const RulesContext& ctx);
int winlevelsection(const RulesContext& ctx);
int diplomacysection(const RulesContext& ctx);
int playeroptionssection(const RulesContext& ctx);
int gameoptionssection(const RulesContext& ctx);
// "[player-" + n + "]".
int playersection(const RulesContext& ctx, std::int64_t n);
// Player p's row of "[develop-disallow]".
std::string developdisallowline(const RulesContext& ctx, std::int64_t p);
// The level format version ("[level-info]" + 2).
std::string levelinfoline(const RulesContext& ctx);
// The tested mark ("[valid-level]" + 1).
std::string validlevelline(const RulesContext& ctx);

// The army / object entry whose key is the position key of p; -1 when there
// is none. findarmy answers from army cells kept with the document it was
// last asked about (brought up to date at every question, so a run of
// questions between two changes reads the section once); findarmyByWalk
// walks the section's keys, the plain form it answers as.
int findarmy(const RulesContext& ctx, MapPosition p);
int findarmyByWalk(const RulesContext& ctx, MapPosition p);
int findobject(const RulesContext& ctx, MapPosition p);

// The cell x * 100 + y of a key "[xx-yy]", two digits each, from its tag
// (LineStore::lineTag: its length and all seven bytes); -1 for any other
// line. keyTagCell checks all bytes at once, keyTagCellByBytes one by one.
int keyTagCellByBytes(std::uint64_t tag);
inline int keyTagCell(std::uint64_t tag) {
    constexpr std::uint64_t kFixedMask = 0xFFFF'0000'FF00'00FFULL; // length, "]", "-", "["
    constexpr std::uint64_t kFixed = (std::uint64_t{sections::kPositionKeyLength} << 56) |
                                     (std::uint64_t{']'} << 48) | (std::uint64_t{'-'} << 24) | '[';
    constexpr std::uint64_t kDigits = 0x0000'FFFF'00FF'FF00ULL; // bytes 1, 2, 4 and 5
    constexpr std::uint64_t kHigh = 0x0000'F0F0'00F0'F000ULL;
    constexpr std::uint64_t kThrees = 0x0000'3030'0030'3000ULL;
    constexpr std::uint64_t kSixes = 0x0000'0606'0006'0600ULL;
    if ((tag & kFixedMask) != kFixed) return -1;
    const std::uint64_t d = tag & kDigits;
    // Each byte 0x30 to 0x3F, and below 0x3A: adding 6 keeps it in 0x3_ (no
    // carry into the next byte, as each is at most 0x3F).
    if ((d & kHigh) != kThrees || ((d + kSixes) & kHigh) != kThrees) return -1;
    const auto byte = [tag](int k) { return static_cast<int>((tag >> (8 * k)) & 0x0F); };
    return (byte(1) * 10 + byte(2)) * 100 + byte(4) * 10 + byte(5);
}

// findarmy for many questions between two changes of the document: the
// first entry of "[army]" with each two-digit cell key, read in one pass
// over the section's keys. refresh brings it up to date: while no line
// moved it looks only at the lines rewritten since (a troop that moved),
// otherwise it reads the section again.
class ArmyCells {
  public:
    explicit ArmyCells(const RulesContext& ctx) : ArmyCells(ctx.level) {}
    explicit ArmyCells(const LevelDocument& level) : level_(&level) { refresh(); }
    void refresh();
    // The same for another document, or one at the same place: read anew
    // unless the mark taken at the last refresh still holds for it (marks
    // are unique in the process, so one never holds for another document).
    void refresh(const LevelDocument& level);
    // findarmy (ctx, p) as the document stood at the last refresh.
    int army(MapPosition p) const;

  private:
    // Keys of two-digit coordinates: every cell key on a map of the editor's size.
    static constexpr std::int64_t kKeyRange = 100;
    void read();
    bool update();
    int lineCell(int line) const;
    void setLineCell(int line, int cell);

    const LevelDocument* level_;
    std::vector<int> armies_ = std::vector<int>(kKeyRange * kKeyRange, -1); // per cell: its entry or -1
    std::vector<int> counts_ = std::vector<int>(kKeyRange * kKeyRange, 0);  // per cell: its keys
    std::vector<int> filled_;                                               // the cells counted
    // The keys of the section as last read, in line order, with their
    // cells; then each line rewritten since with its cell now. Within one
    // layout no line moves, so a line's number names it.
    struct LineCell {
        int line = 0;
        int cell = -1;
    };
    std::vector<LineCell> keys_;
    std::unordered_map<int, int> changed_;
    int section_ = -1;
    int end_ = -1; // the section's "##"; -1 when it has none, then every refresh reads
    LineStore::Mark mark_;
};

} // namespace vallorn::rules
