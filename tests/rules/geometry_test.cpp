// SPDX-License-Identifier: GPL-2.0-or-later
// Hex adjacency, stepping and distance, with odd and negative rows.
#include "game/rules/hex_geometry.h"
#include "rules_fixture.h"
#include "text/errors.h"

#include <cmath>

namespace vallorn::rules {
namespace {

using Geometry = testing::RulesTest;
using sections::MapPosition;

// Cells of one row do not touch. From an even row the neighbours are x and x - 1 in the rows
// directly above and below, from an odd row x and x + 1, and in both cases the same x two rows
// away. The last case has a column difference whose negation does not fit in 64 bits; it must
// simply answer false.
TEST_F(Geometry, Adjacency) {
    const RulesContext ctx = context();
    struct Case {
        std::int64_t x1, y1, x2, y2;
        bool adjacent;
    };
    for (const Case& c : {
             Case{3, 4, 2, 5, true},
             Case{3, 5, 4, 6, true},
             Case{3, 4, 4, 5, false},
             Case{3, 4, 3, 6, true},
             Case{3, 4, 3, 7, false},
             Case{3, 4, 3, 2, true},
             Case{3, 4, 3, 3, true},
             Case{3, 4, 2, 3, true},
             Case{3, 5, 4, 4, true},
             Case{3, 5, 2, 4, false},
             Case{3, 5, 3, 5, false},
             Case{3, 4, 4, 4, false},
             // a negative row is never odd: (3, -1) has the neighbours of an even row
             Case{3, -1, 2, 0, true},
             Case{3, -1, 4, 0, false},
             Case{3, -1, 3, -3, true},
             Case{2, 5, 3, 4, true},
             Case{4, 6, 3, 5, true},
             Case{0, 0, std::numeric_limits<std::int64_t>::min(), 1, false},
         }) {
        EXPECT_EQ(isneighbour(ctx, c.x1, c.y1, c.x2, c.y2), c.adjacent)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
    EXPECT_TRUE(debugLines.empty()); // debug mode is off
}

// The deltas are target minus start: 2 - 3 = -1 and 5 - 4 = 1. Only the pair that is adjacent
// leaves a line; the refused one is silent.
TEST_F(Geometry, AdjacencyTraceInDebugMode) {
    const RulesContext ctx = context(true);
    EXPECT_TRUE(isneighbour(ctx, 3, 4, 2, 5));
    EXPECT_FALSE(isneighbour(ctx, 3, 4, 4, 5));
    EXPECT_EQ(debugLines,
              (std::vector<std::string>{"Nebeneinander, Deltax: -1 Deltay: 1 Start 3-4 Ziel 2-5"}));
}

// With dx 0 a step covers two rows. A diagonal step covers one, and the column changes only for
// left from an even row or right from an odd one. The map edge is not checked: from (0, 4) up left
// gives column -1. Rows below zero count differently here than in isneighbour, so one shared
// parity test would break one of the two tables.
TEST_F(Geometry, SteppingInSixDirections) {
    const RulesContext ctx = context();
    struct Case {
        std::int64_t dx, dy;
        MapPosition from;
        MapPosition to;
    };
    for (const Case& c : {
             Case{-1, -1, {0, 4}, {-1, 3}},
             Case{1, -1, {0, 5}, {1, 4}},
             Case{0, 1, {2, 7}, {2, 9}},
             Case{0, -1, {2, 7}, {2, 5}},
             Case{-1, 1, {3, 4}, {2, 5}},
             Case{1, 1, {3, 4}, {3, 5}},
             Case{-1, 1, {3, 5}, {3, 6}},
             Case{1, 1, {3, 5}, {4, 6}},
             Case{-1, -1, {3, 5}, {3, 4}},
             Case{1, -1, {3, 4}, {3, 3}},
             // here a negative row counts as odd: (-1 div 2) × 2 differs from -1
             Case{1, -1, {0, -1}, {1, -2}},
             Case{-1, 1, {0, -1}, {0, 0}},
         }) {
        EXPECT_EQ(stepdirection(ctx, c.dx, c.dy, c.from), c.to)
            << c.dx << "," << c.dy << " from " << c.from.x << "," << c.from.y;
    }
    EXPECT_TRUE(messages.empty());
}

// A sideways step alone is no direction, nor is dy 2, although a vertical step covers two rows.
// Each of the five calls reports once and returns the start cell.
TEST_F(Geometry, UnknownDirectionsKeepTheStartCell) {
    const RulesContext ctx = context();
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}, {2, 1}, {0, 2}})
        EXPECT_EQ(stepdirection(ctx, dx, dy, {4, 6}), (MapPosition{4, 6}));
    EXPECT_EQ(messages.size(), 5u);
    // The ü is expected as the single byte FC, not as UTF-8.
    EXPECT_EQ(messages.front(), "Fehler: Ung\xFCltige Koordinaten");
}

TEST(HexDistance, KeysToDistance) {
    struct Case {
        const char* a;
        const char* b;
        std::int64_t distance;
    };
    // From [00-00] to [03-04] the root of 6² + 4² = 52 is cut to 7; to [99-99] the root of 198² +
    // 99² = 49005 is cut to 221. A cell's distance to itself is 1, never 0.
    for (const Case& c :
         {Case{"[02-04]", "[02-04]", 1}, Case{"[00-00]", "[03-04]", 7}, Case{"[03-04]", "[00-00]", 7},
          Case{"[05-10]", "[05-11]", 1}, Case{"[05-10]", "[06-10]", 2}, Case{"[00-00]", "[99-99]", 221}}) {
        EXPECT_EQ(hexdistance(c.a, c.b), c.distance) << c.a << " " << c.b;
    }
    EXPECT_THROW(hexdistance("[0x-00]", "[00-00]"), ConversionError);
    EXPECT_THROW(hexdistance("", "[00-00]"), ConversionError);
}

// The distances worked out beforehand against the formula, near and far,
// with negative coordinates as a key such as "[-5-07]" gives.
TEST(HexDistance, PositionsAsTheSquareRootFormula) {
    // A column counts as two rows. The squares are small whole numbers that a double holds
    // exactly, so a distance such as the root of 4² + 3² comes out as 5 and is not cut to 4.
    const auto formula = [](MapPosition a, MapPosition b) {
        const double across = 2.0 * std::fabs(static_cast<double>(a.x - b.x));
        const double down = static_cast<double>(a.y - b.y);
        const auto d = static_cast<std::int64_t>(std::trunc(std::sqrt(across * across + down * down)));
        return d == 0 ? std::int64_t{1} : d;
    };
    for (std::int64_t ax : {-9, 0, 3, 99})
        for (std::int64_t ay : {-9, 0, 50, 99})
            for (std::int64_t bx = -140; bx <= 240; bx += 7)
                for (std::int64_t by = -140; by <= 240; by += 3)
                    ASSERT_EQ(hexdistance({ax, ay}, {bx, by}), formula({ax, ay}, {bx, by}))
                        << ax << "-" << ay << " " << bx << "-" << by;
}

} // namespace
} // namespace vallorn::rules
