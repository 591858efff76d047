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

} // namespace

void insertarmy(const RulesContext& ctx, MapPosition at, std::string_view type, std::int64_t owner,
                std::int64_t count, std::string_view experience, std::string_view facing,
                std::string_view moves) {
    const int h = armysection(ctx);
    if (h >= ctx.level.Count()) throw DataError("Abschnitt [army] fehlt im Level");
    const std::vector<std::string> entry{LevelDocument::CellKey(at.x, at.y),
                                         std::string(type),
                                         text::intToStr(owner),
                                         text::intToStr(count),
                                         std::string(experience),
                                         std::string(facing),
                                         std::string(moves),
                                         "?",
                                         "#"};
    // All nine lines in one insertion: the lines below move once, not nine
    // times (a training order on a large level would spend most of its time
    // moving "[army]" down line by line).
    auto& lines = ctx.level.lines();
    lines.insert(lines.begin() + h + 1, entry.begin(), entry.end());
}

bool deleteentry(const RulesContext& ctx, int i) {
    LevelDocument& level = ctx.level;
    if (i < 0 || i >= level.Count()) return false;
    while (i < level.Count()) {
        const std::string line = level.Get(i);
        if (line == "##") {
            // Deleting on would swallow the rest of the document.
            ctx.say("Fehler: Eintrag ohne abschlie\xDF"
                    "endes # vor dem Abschnittsende in Zeile " +
                    text::intToStr(i));
            return false;
        }
        level.Delete(i);
        if (line == "#") return true;
    }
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
            auto& lines = level.lines();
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
    for (int pass = 0; pass < maxSortPasses; ++pass) {
        if (armiesInOrder(ctx)) return;
        sortarmiespass(ctx);
    }
}

} // namespace vallorn::rules
