// Rule helpers that find sections, entries and map cells in the live level
// document. A header that is absent gives an index past the last line (line
// count + 1), where reads give "" and writes do nothing.
#pragma once

#include "game/rules/rules_context.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vallorn::rules {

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

// The army / object entry whose key is "[" + x + "-" + y + "]" (texts as
// given, so callers pass two digits); -1 when there is none.
int findarmy(const RulesContext& ctx, std::string_view x, std::string_view y);
int findobject(const RulesContext& ctx, std::string_view x, std::string_view y);

// The terrain code of map cell (x, y), x and y as decimal texts; "ll" when it
// cannot be read.
std::string terrainat(const RulesContext& ctx, std::string_view x, std::string_view y);

// The size class of the building on (x, y): line +1 of its kind's record in
// config-objects.dat. ConversionError when there is none to read.
std::int64_t objectsizeat(const RulesContext& ctx, std::string_view x, std::string_view y);

// Hex columns (width div tile width) and rows (height div tile height) of the
// map. ConversionError for a size field that is not a number, DataError for a
// tile size of 0.
struct MapSize {
    std::int64_t columns = 0;
    std::int64_t rows = 0;
};
MapSize mapsize(const RulesContext& ctx);

// A one-character text gets a leading "0"; any other text stays as it is.
void padtwo(std::string& text);
std::string zeropad(std::int64_t value, int width);

// Line `index` of a table or the document; "" outside it (also for indexes
// beyond the int range).
const std::string& lineAt(const LineStore& lines, std::int64_t index);
// "[" + key + "]" and "[" + a + "-" + b + "]": record headers, position keys, pairings.
std::string bracketed(std::string_view key);
std::string bracketedPair(std::string_view a, std::string_view b);

// The first line equal to header, or Count() + 1.
int headerIndex(const LineStore& lines, std::string_view header);

} // namespace vallorn::rules
