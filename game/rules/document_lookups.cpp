// SPDX-License-Identifier: GPL-2.0-or-later
// Section and entry lookups in the level document.
#include "game/rules/document_lookups.h"

#include "text/delphi.h"

#include <algorithm>
#include <optional>

namespace vallorn::rules {

namespace sec = vallorn::sections;

// Turns section names and map positions into line numbers of the level document. An object
// position is looked up by walking its section; an army position is answered from ArmyCells, a
// table from cell to line kept between calls. findarmy refreshes that table before it asks:
// refresh tries update, which replays the lines rewritten since the last mark, and falls back to
// read, which scans the whole section. The table knows nothing of changes made after the last
// refresh, so a caller holding its own ArmyCells must refresh after a change.
int armysection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kArmy);
}
int objectssection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kObjects);
}
int winlevelsection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kWinLevel);
}
int diplomacysection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kDiplomacy);
}
int playeroptionssection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kPlayerOptions);
}
int gameoptionssection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kGameOptions);
}

int playersection(const RulesContext& ctx, std::int64_t n) {
    return ctx.level.FindSection("[player-" + text::intToStr(n) + "]");
}

std::string developdisallowline(const RulesContext& ctx, std::int64_t p) {
    return ctx.level.SectionLine(sec::kDevelopDisallow, p);
}

std::string levelinfoline(const RulesContext& ctx) {
    return ctx.level.SectionLine(sec::kLevelInfo, sec::levelinfo::kVersion);
}

std::string validlevelline(const RulesContext& ctx) {
    return ctx.level.SectionLine(sec::kValidLevel, sec::validlevel::kFlag);
}

namespace {

// An absent header arrives here as the line count; it becomes -1, the same answer as for a missing
// entry.
int findEntryIn(const LevelDocument& level, int section, MapPosition p) {
    if (section >= level.Count()) return -1;
    return level.FindEntry(section, LevelDocument::CellKey(p.x, p.y));
}

int armyByWalk(const LevelDocument& level, MapPosition p) {
    return findEntryIn(level, level.FindSection(sec::kArmy), p);
}

} // namespace

int findarmy(const RulesContext& ctx, MapPosition p) {
    // The troop dialog, the walkers and the fight ask many times between two
    // changes of the document; one set of cells serves them all.
    thread_local std::optional<ArmyCells> kept;
    // The kept cells still point at the document of the previous call, which may be gone by now;
    // refresh replaces that pointer before anything reads through it.
    if (kept)
        kept->refresh(ctx.level);
    else
        kept.emplace(ctx.level);
    return kept->army(p);
}

int findarmyByWalk(const RulesContext& ctx, MapPosition p) {
    return armyByWalk(ctx.level, p);
}

int findobject(const RulesContext& ctx, MapPosition p) {
    return findEntryIn(ctx.level, objectssection(ctx), p);
}

// Byte k of the line sits at bits 8 * k of the tag and the length in the top byte, so "[07-12]"
// gives x = 7, y = 12 and cell 712.
int keyTagCellByBytes(std::uint64_t tag) {
    if (tag >> 56 != sec::kPositionKeyLength) return -1;
    const auto byte = [tag](int k) { return static_cast<char>((tag >> (8 * k)) & 0xFF); };
    const auto digit = [&](int k) { return byte(k) >= '0' && byte(k) <= '9'; };
    if (byte(0) != '[' || byte(3) != '-' || byte(6) != ']' || !digit(1) || !digit(2) || !digit(4) ||
        !digit(5))
        return -1;
    const int x = (byte(1) - '0') * 10 + (byte(2) - '0');
    const int y = (byte(4) - '0') * 10 + (byte(5) - '0');
    return x * 100 + y;
}

// An update that gives up halfway may leave counts changed; read then clears them all, as each
// cell it touched is in filled_. The mark comes last, so the next refresh starts from this state.
void ArmyCells::refresh() {
    if (!update()) read();
    mark_ = level_->mark();
}

void ArmyCells::refresh(const LevelDocument& level) {
    level_ = &level;
    refresh();
}

int ArmyCells::army(MapPosition p) const {
    // The table has 100 x 100 slots; a coordinate below 0 or from 100 up would index past it or
    // hit another cell's slot.
    if (p.x < 0 || p.y < 0 || p.x >= kKeyRange || p.y >= kKeyRange) return armyByWalk(*level_, p);
    return armies_[static_cast<std::size_t>(p.x * kKeyRange + p.y)];
}

int ArmyCells::lineCell(int line) const {
    // The lines rewritten since the read first, then the keys as read.
    if (!changed_.empty())
        if (const auto found = changed_.find(line); found != changed_.end()) return found->second;
    // The binary search needs keys_ in ascending line order, which read gets from the order of the
    // structure lines.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), line,
                                     [](const LineCell& k, int l) { return k.line < l; });
    return at != keys_.end() && at->line == line ? at->cell : -1;
}

// A cell of -1 is stored too: it hides the line's old key in keys_ once the line has stopped being
// one.
void ArmyCells::setLineCell(int line, int cell) {
    changed_[line] = cell;
}

void ArmyCells::read() {
    // Clearing just the cells in filled_ spares a pass over all 10000; a cell listed twice does no
    // harm.
    for (const int cell : filled_) {
        armies_[static_cast<std::size_t>(cell)] = -1;
        counts_[static_cast<std::size_t>(cell)] = 0;
    }
    filled_.clear();
    keys_.clear();
    changed_.clear();
    const LevelDocument& level = *level_;
    section_ = level.FindSection(sec::kArmy);
    end_ = -1;
    // The keys and the "##" that ends the section are structure lines, and
    // their tags tell them apart without reading them.
    const std::vector<int>& marked = level.structureLines();
    const auto tags = level.structureTags();
    // With no "[army]" header the start lies past the last line, so the loop finds nothing and
    // end_ stays -1.
    for (auto k = static_cast<std::size_t>(std::lower_bound(marked.begin(), marked.end(), section_) -
                                           marked.begin());
         k < marked.size(); ++k) {
        const int i = marked[k];
        if (tags[k] == LineStore::sectionEndTag()) {
            end_ = i;
            break;
        }
        const int cell = keyTagCell(tags[k]);
        if (cell < 0) continue;
        keys_.push_back({i, cell});
        if (counts_[static_cast<std::size_t>(cell)]++ == 0) {
            armies_[static_cast<std::size_t>(cell)] = i;
            filled_.push_back(cell);
        }
    }
}

// Gives false whenever the rewritten lines alone cannot tell the new state; the caller must then
// read.
bool ArmyCells::update() {
    const LevelDocument& level = *level_;
    if (end_ < 0) return false;
    const auto rewritten = level.rewrittenSince(mark_);
    if (!rewritten) return false;
    for (const int i : *rewritten) {
        if (i <= section_ || i > end_) continue;
        // The section's end rewritten, or a "##" written inside it: read anew.
        if (i == end_) return false;
        const std::string& text = level.Get(i);
        if (text == sec::kSectionEnd) return false;
        const int now = keyTagCell(LineStore::lineTag(text));
        const int before = lineCell(i);
        if (now == before) continue;
        if (before >= 0) {
            const auto b = static_cast<std::size_t>(before);
            // Another entry of the old key may now be the first: read anew.
            if (--counts_[b] > 0 && armies_[b] == i) return false;
            if (counts_[b] == 0) armies_[b] = -1;
        }
        if (now >= 0) {
            const auto n = static_cast<std::size_t>(now);
            if (counts_[n]++ == 0) {
                armies_[n] = i;
                filled_.push_back(now);
            } else if (i < armies_[n]) {
                // A lower line takes the cell over, because the first entry in the section is the
                // answer.
                armies_[n] = i;
            }
        }
        // Recorded at once, so the next rewrite of this line takes the right cell off the counts.
        setLineCell(i, now);
    }
    return true;
}

} // namespace vallorn::rules
