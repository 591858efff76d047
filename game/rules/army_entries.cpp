// SPDX-License-Identifier: GPL-2.0-or-later
// Inserting, deleting and ordering army entries.
#include "game/rules/army_entries.h"

#include "game/rules/document_lookups.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace vallorn::rules {

namespace {

// An entry moved by the ordering is its key through its "#", at most this many lines.
constexpr int maxEntryLines = 15;
constexpr int maxSortPasses = 1000;

std::int64_t rowOfKey(const std::string& key) {
    return text::strToInt(text::copy(key, 5, 2));
}

// Whether the army entries stand in ascending row order.
bool armiesInOrder(const RulesContext& ctx) {
    const LevelDocument& level = ctx.level;
    std::optional<std::int64_t> largest;
    for (int i = armysection(ctx) + 1; i < level.Count() && level.Get(i) != "##"; ++i) {
        if (!sections::isEntryKey(level.Get(i))) continue;
        const std::int64_t row = rowOfKey(level.Get(i));
        if (largest && row < *largest) return false;
        largest = std::max(row, largest.value_or(row));
    }
    return true;
}

// Number of lines of the entry at `key`: through its "#", at most maxEntryLines,
// never taking the section's "##" or running past the document.
int entryLength(const LevelDocument& level, int key) {
    int n = 0;
    while (n < maxEntryLines && key + n < level.Count()) {
        const std::string& line = level.Get(key + n);
        if (line == "##") break;
        ++n;
        if (line == "#") break;
    }
    return n;
}

// An army section whose lines are all entries: each a key, no further key,
// and its "#" within maxEntryLines. Ordering such a section needs no walk of
// the document per step: the steps are the swaps of an insertion sort.
struct CleanSection {
    int first = 0; // the line after "[army]"
    int end = 0;   // the "##"
    std::vector<int> begins;
    std::vector<int> lengths;
    std::vector<std::int64_t> rows;
};

// The section's entries when it is clean and every key's row converts;
// nothing otherwise, so that the step-by-step ordering keeps its own answer
// (and its error at the step where a row does not convert) for other data.
std::optional<CleanSection> cleanSection(const LevelDocument& level, int header) {
    CleanSection section;
    section.first = header + 1;
    int i = section.first;
    while (i < level.Count() && level.Get(i) != "##") {
        if (!sections::isEntryKey(level.Get(i))) return std::nullopt;
        const int n = entryLength(level, i);
        if (level.Get(i + n - 1) != "#") return std::nullopt;
        for (int k = 1; k < n; ++k)
            if (sections::isEntryKey(level.Get(i + k))) return std::nullopt;
        const std::string row = text::copy(level.Get(i), 5, 2);
        std::int64_t value = 0;
        if (!text::tryStrToInt(row, value)) return std::nullopt;
        section.begins.push_back(i);
        section.lengths.push_back(n);
        section.rows.push_back(value);
        i += n;
    }
    if (i >= level.Count()) return std::nullopt; // no "##": the walk ends at the document's end
    section.end = i;
    return section;
}

} // namespace

void insertarmy(const RulesContext& ctx, MapPosition at, std::string_view type, std::int64_t owner,
                std::int64_t count, std::string_view experience, std::string_view facing,
                std::string_view moves) {
    const int h = armysection(ctx);
    if (h >= ctx.level.Count()) throw DataError("Abschnitt [army] fehlt im Level");
    std::vector<std::string> entry{LevelDocument::CellKey(at.x, at.y),
                                   std::string(type),
                                   text::intToStr(owner),
                                   text::intToStr(count),
                                   std::string(experience),
                                   std::string(facing),
                                   std::string(moves),
                                   "?",
                                   "#"};
    // All nine lines in one insertion: the lines on the shorter side (above
    // "[army]" or below it) move once, not nine times.
    ctx.level.InsertLines(h + 1, std::move(entry));
}

bool deleteentry(const RulesContext& ctx, int i) {
    LevelDocument& level = ctx.level;
    if (i < 0 || i >= level.Count()) return false;
    // The entry's lines go in one block, so the lines after it move once.
    const LineView lines = level.lines();
    int end = i;
    while (end < level.Count() && lines[end] != "#" && lines[end] != "##") ++end;
    if (end < level.Count() && lines[end] == "#") {
        level.DeleteLines(i, end - i + 1);
        return true;
    }
    // No "#" before the section's end (or the document's): the lines up to it
    // go, and the "##" stays, since deleting on would swallow the rest of the
    // document.
    const bool sectionEnd = end < level.Count();
    level.DeleteLines(i, end - i);
    if (sectionEnd)
        ctx.say("Fehler: Eintrag ohne abschlie\xDF"
                "endes # vor dem Abschnittsende in Zeile " +
                text::intToStr(i));
    return false;
}

bool sortarmiespass(const RulesContext& ctx) {
    LevelDocument& level = ctx.level;
    std::optional<int> keptKey; // the last entry that was in order
    std::int64_t keptRow = 0;
    for (int i = armysection(ctx) + 1; i < level.Count() && level.Get(i) != "##"; ++i) {
        if (!sections::isEntryKey(level.Get(i))) continue;
        const std::int64_t row = rowOfKey(level.Get(i));
        if (keptKey && row < keptRow) {
            // Moving the lines one by one to keptKey, keptKey + 1, ... is this rotation.
            const std::span<std::string> lines = level.editLines();
            const int n = entryLength(level, i);
            std::rotate(lines.begin() + *keptKey, lines.begin() + i, lines.begin() + i + n);
            return true;
        }
        keptKey = i;
        keptRow = row;
    }
    return false;
}

void sortarmies(const RulesContext& ctx) {
    LevelDocument& level = ctx.level;
    for (int i = armysection(ctx) + 1; i < level.Count() && level.Get(i) != "##"; ++i)
        if (level.Get(i) == "#" && level.Get(i + 1) == "#") level.Delete(i + 1);
    if (const std::optional<CleanSection> section = cleanSection(level, armysection(ctx))) {
        // Each pass moves the first entry standing below a higher row one place
        // up: an insertion sort, one swap per pass, at most maxSortPasses swaps.
        std::vector<std::size_t> order(section->begins.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        int swaps = 0;
        for (std::size_t j = 1; j < order.size() && swaps < maxSortPasses; ++j)
            for (std::size_t k = j;
                 k > 0 && swaps < maxSortPasses && section->rows[order[k]] < section->rows[order[k - 1]];
                 --k, ++swaps)
                std::swap(order[k], order[k - 1]);
        if (swaps == 0) return;
        const std::span<std::string> lines = level.editLines();
        std::vector<std::string> ordered;
        ordered.reserve(static_cast<std::size_t>(section->end - section->first));
        for (const std::size_t k : order)
            for (int n = 0; n < section->lengths[k]; ++n)
                ordered.push_back(std::move(lines[static_cast<std::size_t>(section->begins[k] + n)]));
        std::move(ordered.begin(), ordered.end(), lines.begin() + section->first);
        return;
    }
    for (int pass = 0; pass < maxSortPasses; ++pass) {
        if (armiesInOrder(ctx)) return;
        sortarmiespass(ctx);
    }
}

} // namespace vallorn::rules
