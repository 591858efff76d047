// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/rules/path_search.h"

#include "game/rules/movement_tables.h"

#include <gtest/gtest.h>

#include <random>

namespace vallorn::rules {
namespace {

using sections::MapPosition;

// A map of `columns` x `gridRows` positions, every cell passable for class 1
// at the given cost.
rules::MovementTables flatTables(int columns, int gridRows, int cost) {
    rules::MovementTables tables;
    tables.reset(columns, gridRows / 2);
    for (int y = 0; y < gridRows; ++y)
        for (int x = 0; x < columns; ++x) {
            tables.setMoveCost(x, y, cost);
            tables.setPassable(x, y, 1, true);
        }
    return tables;
}

TEST(PathSearch, NeighboursFollowTheDirectionOrderOnEvenAndOddRows) {
    const auto even = neighbourCells({5, 4});
    const std::array<MapPosition, 6> evenExpected{MapPosition{5, 2}, MapPosition{5, 3}, MapPosition{5, 5},
                                                  MapPosition{5, 6}, MapPosition{4, 5}, MapPosition{4, 3}};
    EXPECT_EQ(even, evenExpected);
    const auto odd = neighbourCells({5, 5});
    const std::array<MapPosition, 6> oddExpected{MapPosition{5, 3}, MapPosition{6, 4}, MapPosition{6, 6},
                                                 MapPosition{5, 7}, MapPosition{5, 6}, MapPosition{5, 4}};
    EXPECT_EQ(odd, oddExpected);
}

TEST(PathSearch, PreparedFieldBlocksTroopsTerrainAndTheMarginButNotArmyAndTarget) {
    rules::MovementTables tables = flatTables(6, 8, 3);
    tables.setPassable(2, 2, 1, false);
    tables.setPassable(4, 4, 1, false); // the target's terrain: still the target
    const PathRequest request{{1, 1}, {4, 4}, 1, {{3, 3}, {1, 1}}};
    const DistanceField field = prepareField(6, 8, tables, request);
    EXPECT_EQ(field.at({1, 1}), DistanceField::kArmyUnreached);
    EXPECT_EQ(field.at({4, 4}), DistanceField::kTarget);
    EXPECT_EQ(field.at({3, 3}), DistanceField::kBlocked);
    EXPECT_EQ(field.at({2, 2}), DistanceField::kBlocked);
    EXPECT_EQ(field.at({0, 0}), DistanceField::kUnreached);
    for (const MapPosition outside :
         {MapPosition{-1, 0}, MapPosition{6, 0}, MapPosition{0, -2}, MapPosition{0, 8}, MapPosition{40, 40}})
        EXPECT_EQ(field.at(outside), DistanceField::kBlocked);
}

TEST(PathSearch, ATargetOrArmyOffTheMapHasNoPath) {
    const rules::MovementTables tables = flatTables(6, 8, 3);
    for (const PathRequest& request :
         {PathRequest{{1, 1}, {-1, 4}, 1, {}}, PathRequest{{7, 1}, {2, 2}, 1, {}},
          PathRequest{{1, 1}, {99, 5}, 1, {}}}) {
        DistanceField field = prepareField(6, 8, tables, request);
        searchField(field, tables);
        EXPECT_GE(field.at(request.army), DistanceField::kArmyUnreached);
    }
}

TEST(PathSearch, AnUnpreparedFieldStaysInsideItsStorage) {
    // No margin blocked: the search still never walks off the map.
    const rules::MovementTables tables = flatTables(3, 4, 1);
    DistanceField field(3, 4);
    field.set({0, 0}, DistanceField::kTarget);
    DistanceField swept = field;
    searchField(field, tables);
    sweepField(swept, tables, 100);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(field.at({x, y}), swept.at({x, y}));
    EXPECT_EQ(field.at({0, 2}), 1);
    EXPECT_EQ(field.at({-1, -1}), DistanceField::kUnreached);
}

// A random map for class-1 troops: each cell's cost from `cost`, impassable
// on one draw in `impassableOneIn`, then the army's and the target's cells.
struct RandomMap {
    rules::MovementTables tables;
    PathRequest request;
};
template <typename Cost>
RandomMap randomMap(std::mt19937& random, int columns, int gridRows, Cost cost, unsigned impassableOneIn) {
    RandomMap map;
    map.tables.reset(columns, gridRows / 2);
    for (int y = 0; y < gridRows; ++y)
        for (int x = 0; x < columns; ++x) {
            map.tables.setMoveCost(x, y, cost());
            map.tables.setPassable(x, y, 1, random() % impassableOneIn != 0);
        }
    const auto cell = [&]() -> MapPosition {
        const auto x = static_cast<std::int64_t>(random() % static_cast<unsigned>(columns));
        return {x, static_cast<std::int64_t>(random() % static_cast<unsigned>(gridRows))};
    };
    map.request.movementClass = 1;
    map.request.army = cell();
    map.request.target = cell();
    return map;
}

// The bucket search must give exactly the field the sweeps converge to, on
// maps with zero-cost cells, costs beyond a byte, impassable terrain and
// troops in the way.
TEST(PathSearch, SearchGivesTheConvergedSweepFieldOnRandomMaps) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 60; ++round) {
        const int columns = 1 + static_cast<int>(random() % 30);
        const int gridRows = 2 * (1 + static_cast<int>(random() % 20));
        const auto cost = [&] {
            const int kind = static_cast<int>(random() % 10);
            return kind == 0 ? 0 : kind == 1 ? -40 : kind == 2 ? 900 : kind * 3;
        };
        auto [tables, request] = randomMap(random, columns, gridRows, cost, 6);
        for (int k = 0; k < 5; ++k)
            request.blocked.push_back({static_cast<std::int64_t>(random() % columns),
                                       static_cast<std::int64_t>(random() % gridRows)});

        DistanceField swept = prepareField(columns, gridRows, tables, request);
        DistanceField searched = swept;
        const SweepResult sweep = sweepField(swept, tables, 100000);
        ASSERT_TRUE(sweep.converged);
        searchField(searched, tables);
        // The sweeps carry the army's "not reached" mark 63999 on over
        // zero-cost cells as if it were a distance; both marks mean the cell
        // was not reached.
        const auto reached = [](std::uint16_t value) {
            return value >= DistanceField::kArmyUnreached && value <= DistanceField::kUnreached
                       ? DistanceField::kUnreached
                       : value;
        };
        for (int y = -2; y < gridRows + 2; ++y)
            for (int x = -2; x < columns + 2; ++x)
                ASSERT_EQ(reached(searched.at({x, y})), reached(swept.at({x, y})))
                    << "round " << round << " cell " << x << "," << y;
    }
}

// A winding corridor over a map of the largest height: open bands of
// two grid rows, separated by walls of two grid rows that open at one end,
// alternately left and right.
rules::MovementTables serpentine(int columns, int gridRows) {
    rules::MovementTables tables;
    tables.reset(columns, gridRows / 2);
    for (int y = 0; y < gridRows; ++y)
        for (int x = 0; x < columns; ++x) {
            tables.setMoveCost(x, y, 2);
            const int band = y / 2;
            const bool wall = band % 2 == 1;
            const bool gap = (band / 2) % 2 == 0 ? x == columns - 1 : x == 0;
            tables.setPassable(x, y, 1, !wall || gap);
        }
    return tables;
}

// Stopping once the army's cell is settled gives the same walk as the whole
// field, on random maps with zero-cost cells, and on maps where every cell
// costs something (there the search heads for the army's cell).
TEST(PathSearch, AWalkOnAFieldSettledUpToTheArmyIsTheWalkOnTheWholeField) {
    std::mt19937 random(7);
    for (int round = 0; round < 240; ++round) {
        const bool everyCellCosts = round % 2 == 1;
        const auto cost = [&] {
            if (!everyCellCosts) return random() % 5 == 0 ? 0 : static_cast<int>(random() % 12);
            return random() % 9 == 0 ? 200 : 1 + static_cast<int>(random() % 3) * 3;
        };
        const int columns = 2 + static_cast<int>(random() % 25);
        const int gridRows = 2 * (2 + static_cast<int>(random() % 15));
        auto [tables, request] = randomMap(random, columns, gridRows, cost, 7);
        DistanceField whole = prepareField(columns, gridRows, tables, request);
        DistanceField settled = whole;
        searchField(whole, tables);
        searchField(settled, tables, request.army);
        ASSERT_EQ(settled.at(request.army), whole.at(request.army)) << "round " << round;
        const auto a = walkField(whole, tables, request.army, request.target, 1000000);
        const auto b = walkField(settled, tables, request.army, request.target, 1000000);
        ASSERT_EQ(a.size(), b.size()) << "round " << round;
        for (std::size_t k = 0; k < a.size(); ++k)
            ASSERT_EQ(a[k].to, b[k].to) << "round " << round << " step " << k;
    }
}

TEST(PathSearch, ALongCorridorIsFoundBeyondAHundredSweeps) {
    const int columns = 30;
    const int gridRows = 100;
    const rules::MovementTables tables = serpentine(columns, gridRows);
    const PathRequest request{{0, 0}, {0, gridRows - 2}, 1, {}};
    DistanceField swept = prepareField(columns, gridRows, tables, request);
    DistanceField searched = swept;
    const SweepResult capped = sweepField(swept, tables, 100);
    searchField(searched, tables);
    EXPECT_LT(searched.at(request.army), DistanceField::kArmyUnreached);
    EXPECT_FALSE(capped.converged);
    const SweepResult full = sweepField(swept, tables, 100000);
    EXPECT_TRUE(full.converged);
    EXPECT_EQ(searched.at(request.army), swept.at(request.army));
}

TEST(PathSearch, WalkTakesTheFirstOfEqualNeighboursAndStopsAtTheTarget) {
    const rules::MovementTables tables = flatTables(8, 12, 2);
    const PathRequest request{{3, 8}, {3, 2}, 1, {}};
    DistanceField field = prepareField(8, 12, tables, request);
    searchField(field, tables);
    const std::vector<PathStep> walk = walkField(field, tables, request.army, request.target, 1000);
    // Straight up, two grid rows a step, "up" first among equal neighbours.
    ASSERT_EQ(walk.size(), 3u);
    EXPECT_EQ(walk[0].from, (MapPosition{3, 8}));
    EXPECT_EQ(walk[0].to, (MapPosition{3, 6}));
    EXPECT_EQ(walk[2].to, (MapPosition{3, 2}));
}

TEST(PathSearch, WalkKeepsTheFirstStepItCannotPayFor) {
    const rules::MovementTables tables = flatTables(8, 16, 4);
    const PathRequest request{{2, 14}, {2, 0}, 1, {}};
    DistanceField field = prepareField(8, 16, tables, request);
    searchField(field, tables);
    // Seven steps of 4 points; 10 points pay for two, the third stays as the
    // refused one; 12 pay for three.
    const std::vector<PathStep> walk = walkField(field, tables, request.army, request.target, 10);
    ASSERT_EQ(walk.size(), 3u);
    EXPECT_EQ(walk.back().to, (MapPosition{2, 8}));
    EXPECT_EQ(walkField(field, tables, request.army, request.target, 12).size(), 4u);
    EXPECT_EQ(walkField(field, tables, request.army, request.target, 28).size(), 7u);
}

TEST(PathSearch, WalkOverZeroCostTerrainNeverReturnsToACell) {
    const rules::MovementTables tables = flatTables(6, 12, 0);
    const PathRequest request{{2, 10}, {2, 0}, 1, {}};
    DistanceField field = prepareField(6, 12, tables, request);
    searchField(field, tables);
    const std::vector<PathStep> walk = walkField(field, tables, request.army, request.target, 0);
    std::vector<MapPosition> seen{request.army};
    for (const PathStep& step : walk) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), step.to), 0);
        seen.push_back(step.to);
    }
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk.back().to, request.target);
}

} // namespace
} // namespace vallorn::rules
