// SPDX-License-Identifier: GPL-2.0-or-later
// Hex geometry of the map: adjacency, one step in a direction, distance.
// Odd grid rows lie half a hex lower and half a column to the right.
#pragma once

#include "document/line_store.h"
#include "document/sections.h"
#include "game/rules/rules_context.h"

#include <cstdint>
#include <string_view>

namespace vallorn::rules {

// Whether (x1, y1) and (x2, y2) are neighbours. Traces the pair in the debug memo.
// A negative y1 never counts as odd here.
bool isneighbour(const RulesContext& ctx, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

// The neighbour of (x, y) in direction (dx, dy): (0, −1) up, (0, +1) down,
// (±1, −1) upper left/right, (±1, +1) lower left/right. Any other pair shows
// "Fehler: Ungültige Koordinaten" and gives the start cell. The result may lie
// outside the map.
sections::MapPosition stepdirection(const RulesContext& ctx, std::int64_t dx, std::int64_t dy,
                                    sections::MapPosition start);

// The three hexes of a building whose entry names `anchor`, its lowest hex:
// the anchor, the upper right neighbour (x on even rows, x + 1 on odd ones,
// y − 1) and the hex above (x, y − 2). A building of size 3 in the object
// table covers all three; the game, the computer player, the level check,
// the level maker and the editor all take them from here. A building of one hex covers only the first; which of the
// others a rule looks at, and in which order, is the rule's business.
struct BuildingHexes {
    sections::MapPosition own;
    sections::MapPosition upperRight;
    sections::MapPosition above;
};
BuildingHexes buildingHexes(sections::MapPosition anchor);
// Whether a building of `type` covers all three hexes: its size in the
// object table is 3.
bool coversThreeHexes(const LineStore& objconfig, std::string_view type);

// trunc(sqrt((2 × |xa − xb|)² + (ya − yb)²)) of two position keys, at least 1.
std::int64_t hexdistance(std::string_view a, std::string_view b);
// The same for two positions.
std::int64_t hexdistance(sections::MapPosition a, sections::MapPosition b);

} // namespace vallorn::rules
