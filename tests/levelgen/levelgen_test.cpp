// SPDX-License-Identifier: GPL-2.0-or-later
// The level generator's hex geometry, its random numbers and its random
// landscapes: one seed one map, every cell a known terrain code.
#include "levelgen/hex_map.h"
#include "levelgen/random_landscape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {
using namespace vallorn::levelgen;

// Pins down the hex grid's arithmetic, the repeatability of the random numbers and the landscapes
// built from a seed. The map tests compare fixed positions with worked results. The seed tests run
// two generators or two maps side by side and compare them value by value. The landscape tests
// flatten each map into a list of codes first, so that whole maps can be compared or searched.
TEST(HexMap, GridAndCellsFollowTheLevelFormat) {
    const HexMap map(6, 4, "ll   ");
    EXPECT_EQ(map.gridRows(), 8);
    // Each column and each map row takes 30 pixels: 6 * 30 = 180 and 4 * 30 = 120. The grid has
    // two rows for each map row, hence 8.
    EXPECT_EQ(map.pixelWidth(), 180);
    EXPECT_EQ(map.pixelHeight(), 120);
    // Odd rows start with a half hex: their cells are shifted by one.
    EXPECT_EQ(HexMap::cellIndex({2, 4}), 2);
    EXPECT_EQ(HexMap::cellIndex({2, 5}), 3);
    EXPECT_TRUE(map.onGrid({4, 7}));
    // On odd row 7 the shift takes x = 5 to cell 6, past the last of six columns; on even row 6 it
    // stays at cell 5.
    EXPECT_FALSE(map.onGrid({5, 7}));
    EXPECT_TRUE(map.onGrid({5, 6}));
    EXPECT_FALSE(map.onGrid({0, 8}));
    EXPECT_FALSE(map.onGrid({-1, 0}));
}

TEST(HexMap, NeighboursOnEvenAndOddRows) {
    struct Case {
        Position p;
        std::vector<Position> expected;
    };
    // The order counts, as whole lists are compared. From even row 4 the diagonal neighbours of x
    // = 3 have x 2 and 3, from odd row 5 they have 3 and 4.
    const Case cases[] = {{{3, 4}, {{3, 2}, {3, 6}, {2, 3}, {3, 3}, {2, 5}, {3, 5}}},
                          {{3, 5}, {{3, 3}, {3, 7}, {3, 4}, {4, 4}, {3, 6}, {4, 6}}}};
    for (const Case& c : cases)
        EXPECT_EQ(HexMap::neighbours(c.p), c.expected) << c.p.x << "," << c.p.y;
}

TEST(Random, OneSeedOneSequenceAndNumbersInRange) {
    Random a(17), b(17), c(18);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        differs = differs || x != c.next();
        // Whatever is drawn from a is drawn from b and c too, so all three stay in step and the
        // next round compares like with like.
        const int n = a.below(7);
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 7);
        b.below(7);
        c.below(7);
        const double u = a.unit();
        EXPECT_GE(u, 0.0);
        EXPECT_LT(u, 1.0);
        b.unit();
        c.unit();
    }
    EXPECT_TRUE(differs);
}

// Reads by cell index, not by hex x, so the shift of the odd rows plays no part.
std::vector<std::string> cells(const HexMap& map) {
    std::vector<std::string> out;
    for (int row = 0; row < map.gridRows(); ++row)
        for (int index = 0; index < map.columns(); ++index)
            out.push_back(map.cell(row, index));
    return out;
}

TEST(RandomLandscape, OneSeedGivesOneMapAnotherSeedAnother) {
    struct Case {
        int columns, rows;
        std::uint32_t seed, other;
    };
    // The seeds take in both ends of the 32-bit range, 0 and 4294967295.
    const Case cases[] = {{5, 5, 0, 1}, {12, 10, 5, 6}, {77, 50, 4294967295u, 123456789u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        const HexMap map = randomLandscape(c.columns, c.rows, c.seed);
        EXPECT_EQ(map.columns(), c.columns);
        EXPECT_EQ(map.gridRows(), 2 * c.rows);
        EXPECT_EQ(cells(map), cells(randomLandscape(c.columns, c.rows, c.seed)));
        EXPECT_NE(cells(map), cells(randomLandscape(c.columns, c.rows, c.other)));
    }
}

TEST(RandomLandscape, EveryCellIsAKnownCodeAndLargeMapsHaveLandAndWater) {
    const std::vector<std::string>& known = randomLandscapeCodes();
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        std::set<std::string> used;
        for (const std::string& code : cells(randomLandscape(40, 30, seed))) {
            EXPECT_NE(std::find(known.begin(), known.end(), code), known.end()) << code;
            used.insert(code);
        }
        // Open land to settle and water to sail, on every map of this size.
        EXPECT_TRUE(used.count("ll") || used.count("g1")) << seed;
        EXPECT_TRUE(used.count("t1") || used.count("f1")) << seed;
        EXPECT_GE(used.size(), 8u) << seed;
    }
}

} // namespace
