// Stepping on the hex map.
#include "game/rules/hex_geometry.h"

#include "data/checked_math.h"
#include "text/delphi.h"

namespace vallorn::rules {

sections::MapPosition stepdirection(const RulesContext& ctx, std::int64_t dx, std::int64_t dy,
                                    sections::MapPosition start) {
    const bool odd = (start.y / 2) * 2 != start.y;
    const bool known = (dx >= -1 && dx <= 1) && (dy == -1 || dy == 1) && (dx != 0 || dy != 0);
    if (!known) {
        ctx.say("Fehler: Ung\xFCltige Koordinaten");
        return start;
    }
    sections::MapPosition to = start;
    if (dx == 0) {
        to.y = checked::add(start.y, 2 * dy);
        return to;
    }
    to.y = checked::add(start.y, dy);
    // Left steps stay in the column on odd rows, right steps stay in it on even rows.
    if (dx == -1 && !odd) to.x = checked::sub(start.x, 1);
    if (dx == 1 && odd) to.x = checked::add(start.x, 1);
    return to;
}

} // namespace vallorn::rules
