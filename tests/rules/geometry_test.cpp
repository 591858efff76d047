// Stepping on the hex map, with odd and negative rows.
#include "game/rules/hex_geometry.h"
#include "rules_fixture.h"
#include "text/errors.h"

namespace vallorn::rules {
namespace {

using Geometry = testing::RulesTest;
using sections::MapPosition;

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

TEST_F(Geometry, UnknownDirectionsKeepTheStartCell) {
    const RulesContext ctx = context();
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {-1, 0}, {2, 1}, {0, 2}})
        EXPECT_EQ(stepdirection(ctx, dx, dy, {4, 6}), (MapPosition{4, 6}));
    EXPECT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages.front(), "Fehler: Ung\xFCltige Koordinaten");
}

} // namespace
} // namespace vallorn::rules
