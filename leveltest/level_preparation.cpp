// SPDX-License-Identifier: GPL-2.0-or-later
// Zeroing absent players and ordering the buildings. The ordering works on
// whole entries (key line through its "#"), so it can neither tear an entry
// apart nor move the section's "##". Lines between an entry's "#" and the
// next key belong to no entry: they keep their place in the section (after
// the same number of entries) while the entries around them are ordered.
#include "leveltest/level_preparation.h"

#include "document/sections.h"
#include "text/delphi.h"

#include <algorithm>
#include <optional>

namespace vallorn {
namespace {

using text::strToInt;

// Rewrites a level document in place ahead of its test. `prepareLevel` fixes the order of steps:
// zeroing, ordering, then the test, so the test judges the changed level. Both ordering functions
// copy the section out with `readObjects`, rearrange whole entries and put them back with
// `writeObjects`. The copy remembers its place as line indexes, so the document must not change
// between reading and writing.
bool isBuildingKey(const std::string& line) {
    return line.size() > 4 && line.front() == '[';
}

// "[objects]" cut into the lines before its first entry, its entries (key
// through "#") and the stray lines that follow each entry's "#".
struct ObjectSection {
    int first = 0; // the line after the header
    int end = 0;   // the section's "##", or the document's end
    std::vector<std::string> prefix;
    struct Entry {
        std::int64_t row = 0;
        std::vector<std::string> lines;
    };
    std::vector<Entry> entries;
    // strays[k]: the lines after the k-th entry's "#" up to the next key;
    // they stay after the k-th place whichever entry comes to stand there.
    std::vector<std::vector<std::string>> strays;
};

// nullopt when there is no "[objects]"; `finding` set when an entry has no "#".
std::optional<ObjectSection> readObjects(const LevelDocument& level, std::string& finding) {
    const int header = level.FindSection(sections::kObjects);
    if (header >= level.Count()) return std::nullopt;
    ObjectSection section;
    section.first = header + 1;
    section.end = section.first;
    while (section.end < level.Count() && level.Get(section.end) != sections::kSectionEnd)
        ++section.end;
    const LineView lines = level.lines();
    int i = section.first;
    for (; i < section.end && !isBuildingKey(lines[static_cast<std::size_t>(i)]); ++i)
        section.prefix.push_back(lines[static_cast<std::size_t>(i)]);
    // Rows first, so a bad key ends the step before anything is decided.
    while (i < section.end) {
        ObjectSection::Entry entry;
        const std::string& key = lines[static_cast<std::size_t>(i)];
        entry.row = strToInt(text::copy(key, 5, 2));
        entry.lines.push_back(key);
        bool closed = false;
        std::vector<std::string> strays;
        for (++i; i < section.end && !isBuildingKey(lines[static_cast<std::size_t>(i)]); ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i)];
            if (closed) {
                strays.push_back(line);
                continue;
            }
            entry.lines.push_back(line);
            closed = line == "#";
        }
        if (!closed && finding.empty())
            finding = "Der Eintrag " + key +
                      " in [objects] endet nicht mit #, daher wurden die Geb\xE4ude nicht sortiert";
        section.entries.push_back(std::move(entry));
        section.strays.push_back(std::move(strays));
    }
    return section;
}

void writeObjects(LevelDocument& level, const ObjectSection& section) {
    std::vector<std::string> body = section.prefix;
    for (std::size_t k = 0; k < section.entries.size(); ++k) {
        const std::vector<std::string>& entry = section.entries[k].lines;
        body.insert(body.end(), entry.begin(), entry.end());
        body.insert(body.end(), section.strays[k].begin(), section.strays[k].end());
    }
    level.DeleteLines(section.first, section.end - section.first);
    level.InsertLines(section.first, std::move(body));
}

// The pairs (i < j) with row i > row j, counted while merge-sorting a copy.
std::int64_t countInversions(std::vector<std::int64_t> rows) {
    std::int64_t count = 0;
    std::vector<std::int64_t> merged(rows.size());
    // Bottom-up merge sort: each pass merges neighbouring sorted runs of `width` rows. For 3, 1, 2
    // the first pass counts 1 and leaves 1, 3 and 2; the second counts 1 more as 2 passes 3,
    // giving 2 in all.
    for (std::size_t width = 1; width < rows.size(); width *= 2) {
        for (std::size_t lo = 0; lo < rows.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, rows.size());
            const std::size_t hi = std::min(lo + 2 * width, rows.size());
            std::size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi) {
                // Strictly smaller, so equal rows never count as out of order. The left run is
                // sorted, so when `rows[b]` is smaller than `rows[a]` it is smaller than all `mid
                // - a` rows still waiting there.
                if (rows[b] < rows[a]) {
                    count += static_cast<std::int64_t>(mid - a);
                    merged[out++] = rows[b++];
                } else {
                    merged[out++] = rows[a++];
                }
            }
            while (a < mid)
                merged[out++] = rows[a++];
            while (b < hi)
                merged[out++] = rows[b++];
        }
        rows.swap(merged);
    }
    return count;
}

} // namespace

void zeroAbsentPlayers(LevelDocument& level) {
    const std::int64_t players = sections::playersTakingPart(level);
    // With 3 players this covers sections 4 to 9; with 9 or more the loop does not run. The lower
    // bound of 1 keeps a negative count from naming a section below "[player-1]".
    for (std::int64_t q = std::max<std::int64_t>(players + 1, 1); q <= sections::kPlayerCount; ++q) {
        const std::string header = "[player-" + text::intToStr(q) + "]";
        for (int k = 2; k <= 5; ++k)
            level.SetSectionLine(header, k, "00000000");
        level.SetSectionLine(header, 6, "00000");
    }
}

BuildingOrderResult optimiseBuildings(LevelDocument& level) {
    BuildingOrderResult result;
    const int header = level.FindSection(sections::kObjects);
    for (int i = header + 1; i + 1 < level.Count() && level.Get(i) != sections::kSectionEnd;) {
        // `i` stays put after a deletion, so three "#" in a row lose two lines before the loop
        // moves on. This happens before the entries are read, so the removed lines stay removed
        // even when the ordering gives up.
        if (level.Get(i) == "#" && level.Get(i + 1) == "#") {
            level.Delete(i + 1);
            ++result.doubledMarks;
        } else {
            ++i;
        }
    }
    std::optional<ObjectSection> section = readObjects(level, result.finding);
    // A missing section also ends here, with `sorted` false and `finding` empty.
    if (!section || !result.finding.empty()) return result;
    std::vector<std::int64_t> rows;
    for (const auto& entry : section->entries)
        rows.push_back(entry.row);
    // Counted before the sort, which would leave nothing to count. Swapping two neighbours removes
    // exactly one inversion, so this is also the number of `orderOneStep` calls that would be
    // needed. The cap keeps the 64-bit count within an int.
    result.moves = static_cast<int>(std::min<std::int64_t>(countInversions(rows), INT32_MAX));
    std::stable_sort(section->entries.begin(), section->entries.end(),
                     [](const auto& a, const auto& b) { return a.row < b.row; });
    writeObjects(level, *section);
    result.sorted = true;
    return result;
}

// Pass `finding` in empty: leftover text makes the function return false without a step. Repeated
// calls reach the order of `optimiseBuildings`: rows 3, 1, 2 become 1, 3, 2, then 1, 2, 3, and the
// third call returns false.
bool orderOneStep(LevelDocument& level, std::string& finding) {
    std::optional<ObjectSection> section = readObjects(level, finding);
    if (!section || !finding.empty()) return false;
    for (std::size_t i = 1; i < section->entries.size(); ++i) {
        if (section->entries[i].row >= section->entries[i - 1].row) continue;
        std::swap(section->entries[i], section->entries[i - 1]);
        writeObjects(level, *section);
        return true;
    }
    return false;
}

PreparationResult prepareLevel(LevelDocument& level, const LevelTestTables& tables) {
    zeroAbsentPlayers(level);
    const BuildingOrderResult order = optimiseBuildings(level);
    PreparationResult result;
    result.messages = runLevelTest(level, tables);
    result.passed = levelTestPassed(result.messages);
    if (!order.finding.empty()) {
        // Goes in before the last message, so after a full run the end message still closes the
        // list.
        result.messages.insert(result.messages.end() - (result.messages.size() > 1 ? 1 : 0), order.finding);
        result.passed = false;
        // Must follow the test, which may just have marked the level as clean although its
        // buildings are not ordered.
        level.SetSectionLine(sections::kValidLevel, sections::validlevel::kFlag,
                             std::string(sections::validlevel::kTestedWithFindings));
    }
    return result;
}

} // namespace vallorn
