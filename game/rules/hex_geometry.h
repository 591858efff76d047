// Hex geometry of the map: one step in a direction.
// Odd grid rows lie half a hex lower and half a column to the right.
#pragma once

#include "document/sections.h"
#include "game/rules/rules_context.h"

#include <cstdint>
#include <string_view>

namespace vallorn::rules {

// The neighbour of (x, y) in direction (dx, dy): (0, −1) up, (0, +1) down,
// (±1, −1) upper left/right, (±1, +1) lower left/right. Any other pair shows
// "Fehler: Ungültige Koordinaten" and gives the start cell. The result may lie
// outside the map.
sections::MapPosition stepdirection(const RulesContext& ctx, std::int64_t dx, std::int64_t dy,
                                    sections::MapPosition start);

} // namespace vallorn::rules
