// SPDX-License-Identifier: GPL-2.0-or-later
// Adjacency, stepping and distance on the hex map.
#include "game/rules/hex_geometry.h"

#include "data/checked_math.h"
#include "data/map_tables.h"
#include "text/delphi.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vallorn::rules {

BuildingHexes buildingHexes(sections::MapPosition anchor) {
    // Odd rows are odd on both sides of 0, as in stepdirection: the building
    // rule asks for the troops on these hexes, wherever a level put them.
    const bool odd = anchor.y % 2 != 0;
    return {anchor,
            {odd ? checked::add(anchor.x, 1) : anchor.x, checked::sub(anchor.y, 1)},
            {anchor.x, checked::sub(anchor.y, 2)}};
}

bool coversThreeHexes(const LineStore& objconfig, std::string_view type) {
    return buildingSize(objconfig, type) == 3;
}

bool isneighbour(const RulesContext& ctx, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                 std::int64_t y2) {
    std::int64_t dx = 0;
    std::int64_t rowDifference = 0;
    // Cells that far apart are no neighbours; the subtraction must not overflow.
    if (__builtin_sub_overflow(x2, x1, &dx) || __builtin_sub_overflow(y1, y2, &rowDifference) ||
        rowDifference == std::numeric_limits<std::int64_t>::min())
        return false;
    const std::int64_t dy = rowDifference < 0 ? -rowDifference : rowDifference;
    const bool odd = y1 % 2 == 1; // the remainder keeps y1's sign: negative rows are never odd
    const bool adjacent = (dy == 2 && dx == 0) || (dy == 1 && dx == 0) || (dy == 1 && !odd && dx == -1) ||
                          (dy == 1 && odd && dx == 1);
    if (adjacent)
        ctx.debug("Nebeneinander, Deltax: " + text::intToStr(dx) + " Deltay: " + text::intToStr(dy) +
                  " Start " + text::intToStr(x1) + "-" + text::intToStr(y1) + " Ziel " + text::intToStr(x2) +
                  "-" + text::intToStr(y2));
    return adjacent;
}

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

std::int64_t hexdistance(std::string_view a, std::string_view b) {
    return hexdistance(sections::parseCellKey(a), sections::parseCellKey(b));
}

namespace {

std::int64_t distanceBySquareRoot(std::int64_t dx, std::int64_t dy) {
    const double across = 2.0 * std::fabs(static_cast<double>(dx));
    const double down = static_cast<double>(dy);
    const auto distance = static_cast<std::int64_t>(std::trunc(std::sqrt(across * across + down * down)));
    return distance == 0 ? 1 : distance;
}

// Every distance of two two-digit keys, worked out once: the computer player
// asks for millions of them a turn.
constexpr std::int64_t kTableRange = 128;
struct DistanceTable {
    DistanceTable() {
        for (std::int64_t dx = 0; dx < kTableRange; ++dx)
            for (std::int64_t dy = 0; dy < kTableRange; ++dy)
                at[static_cast<std::size_t>(dx * kTableRange + dy)] =
                    static_cast<std::uint16_t>(distanceBySquareRoot(dx, dy));
    }
    std::array<std::uint16_t, kTableRange * kTableRange> at{};
};

} // namespace

std::int64_t hexdistance(sections::MapPosition pa, sections::MapPosition pb) {
    static const DistanceTable table;
    // Two characters each: at most 99 apart, far inside double precision.
    const std::int64_t dx = pa.x - pb.x;
    const std::int64_t dy = pa.y - pb.y;
    if (dx > -kTableRange && dx < kTableRange && dy > -kTableRange && dy < kTableRange)
        return table.at[static_cast<std::size_t>((dx < 0 ? -dx : dx) * kTableRange + (dy < 0 ? -dy : dy))];
    return distanceBySquareRoot(dx, dy);
}

} // namespace vallorn::rules
