// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the step checks, the payment check and the growth of a town:
// every reason at its boundary (exactly enough is allowed, one less is
// refused), the cost and what is left, and which check comes first.
#include "game/rules/hex_geometry.h"
#include "game/rules/settlement_rules.h"
#include "game/rules/step_rules.h"
#include "tests/rules/rules_fixture.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace vallorn::rules {
namespace {

using testing::RulesTest;

class StepRules : public RulesTest {};

const char* reasonName(StepRefusal r) {
    switch (r) {
    case StepRefusal::None: return "none";
    case StepRefusal::Terrain: return "terrain";
    case StepRefusal::MovementPoints: return "points";
    case StepRefusal::Building: return "building";
    case StepRefusal::AlliedBuilding: return "allied building";
    case StepRefusal::OwnTroop: return "own troop";
    case StepRefusal::AlliedTroop: return "allied troop";
    }
    return "?";
}

TEST_F(StepRules, ThePointsCheckAllowsExactlyTheCost) {
    const RulesContext ctx = context();
    // Land costs 10, water 14, mountains 0, "rr" -4 and an unknown terrain 20.
    const struct {
        std::int64_t points;
        const char* terrain;
        StepRefusal reason;
        std::int64_t cost, left;
    } cases[] = {
        {10, "ll", StepRefusal::None, 10, 0},           {9, "ll", StepRefusal::MovementPoints, 10, 9},
        {11, "ll", StepRefusal::None, 10, 1},           {14, "ww", StepRefusal::None, 14, 0},
        {13, "ww", StepRefusal::MovementPoints, 14, 13}, {0, "mm", StepRefusal::None, 0, 0},
        {-1, "mm", StepRefusal::MovementPoints, 0, -1}, {-4, "rr", StepRefusal::None, -4, 0},
        {19, "zz", StepRefusal::MovementPoints, 20, 19}, {20, "zz", StepRefusal::None, 20, 0},
    };
    for (const auto& c : cases) {
        const StepCheck check = checkStepPoints(ctx, c.points, c.terrain);
        EXPECT_STREQ(reasonName(check.reason), reasonName(c.reason)) << c.points << " on " << c.terrain;
        EXPECT_EQ(check.allowed(), c.reason == StepRefusal::None) << c.points << " on " << c.terrain;
        EXPECT_EQ(check.cost, c.cost) << c.terrain;
        EXPECT_EQ(check.left, c.left) << c.points << " on " << c.terrain;
    }
}

TEST_F(StepRules, TheTerrainIsLookedAtBeforeThePoints) {
    const RulesContext ctx = context();
    // Unit 001 walks on land, 002 swims, 003 flies; the class of each is 1, 2, 3.
    const struct {
        const char* type;
        std::int64_t movementClass;
        const char* points;
        const char* terrain;
        StepRefusal reason;
    } cases[] = {
        {"001", 1, "10", "ll", StepRefusal::None},
        {"001", 1, "9", "ll", StepRefusal::MovementPoints},
        {"001", 1, "99", "ww", StepRefusal::Terrain},
        {"002", 2, "14", "ww", StepRefusal::None},
        {"002", 2, "13", "ww", StepRefusal::MovementPoints},
        {"002", 2, "99", "ll", StepRefusal::Terrain},
        {"003", 3, "14", "ww", StepRefusal::None},
        {"003", 3, "99", "mm", StepRefusal::Terrain},
        {"001", 1, "99", "zz", StepRefusal::Terrain},
        // Points that are not a number are not read when the terrain refuses.
        {"001", 1, "viel", "ww", StepRefusal::Terrain},
    };
    for (const auto& c : cases) {
        const StepCheck byType = checkTypeStep(ctx, c.type, c.points, c.terrain);
        const StepCheck byClass = checkClassStep(ctx, c.movementClass, c.points, c.terrain);
        EXPECT_STREQ(reasonName(byType.reason), reasonName(c.reason)) << c.type << " " << c.points << " " << c.terrain;
        EXPECT_STREQ(reasonName(byClass.reason), reasonName(c.reason)) << c.type << " " << c.points << " " << c.terrain;
        if (c.reason == StepRefusal::Terrain) {
            EXPECT_EQ(byType.cost, 0);
        }
    }
    EXPECT_TRUE(messages.empty());
    // Classes without a terrain column never pass.
    for (const std::int64_t movementClass : {0, 4, -1})
        EXPECT_EQ(checkClassStep(ctx, movementClass, "99", "ll").reason, StepRefusal::Terrain) << movementClass;
    // Where the terrain allows the step, points that are not a number are an error.
    EXPECT_THROW(checkTypeStep(ctx, "001", "viel", "ll"), ConversionError);
    EXPECT_THROW(checkClassStep(ctx, 1, "viel", "ll"), ConversionError);
}

TEST_F(StepRules, AnotherTroopOnTheTargetIsOwnAlliedOrAttacked) {
    const RulesContext ctx = context();
    // Player 1's line of "[diplomacy]" is 100100000: allied with 1 and 4.
    const struct {
        std::int64_t player, other;
        StepRefusal reason;
    } cases[] = {
        {1, 1, StepRefusal::OwnTroop},    {1, 4, StepRefusal::AlliedTroop}, {1, 2, StepRefusal::None},
        {1, 3, StepRefusal::None},        {2, 2, StepRefusal::OwnTroop},    {2, 1, StepRefusal::None},
        {4, 1, StepRefusal::AlliedTroop},
        // An owner past the end of the line is no enemy: nothing there says '0'.
        {1, 10, StepRefusal::AlliedTroop},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(reasonName(troopRefusal(ctx, c.player, c.other)), reasonName(c.reason))
            << c.player << " onto " << c.other;
}

TEST(Payment, EachResourceAtItsBoundaryAndTheFirstOneFirst) {
    const struct {
        Purse have, cost;
        PayRefusal reason;
        Purse left;
    } cases[] = {
        {{10, 5}, {10, 5}, PayRefusal::None, {0, 0}},
        {{10, 5}, {9, 4}, PayRefusal::None, {1, 1}},
        {{10, 5}, {11, 5}, PayRefusal::Resource1, {10, 5}},
        {{10, 5}, {10, 6}, PayRefusal::Resource2, {10, 5}},
        {{10, 5}, {11, 6}, PayRefusal::Resource1, {10, 5}},
        {{0, 0}, {0, 0}, PayRefusal::None, {0, 0}},
        {{-3, 7}, {0, 0}, PayRefusal::Resource1, {-3, 7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paymentRefusal(c.have, c.cost), c.reason);
        const PayCheck check = checkPayment(c.have, c.cost);
        EXPECT_EQ(check.reason, c.reason) << c.have.gold << "/" << c.have.mana << " for " << c.cost.gold << "/"
                                          << c.cost.mana;
        EXPECT_EQ(check.allowed(), c.reason == PayRefusal::None);
        EXPECT_EQ(check.left.gold, c.left.gold);
        EXPECT_EQ(check.left.mana, c.left.mana);
    }
    // The computer player rates extensions of any cost, negative ones too:
    // the comparison alone never fails.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(paymentRefusal({kMax, kMax}, {-5, -5}), PayRefusal::None);
}

TEST(Growth, AnExtensionAddsItsShareOfTheInhabitantsRoundedTowardZero) {
    const struct {
        std::int64_t population, percent, grown;
    } cases[] = {
        {100, 10, 110}, {105, 10, 115}, {9, 10, 9}, {0, 50, 0},
        {100, -10, 90}, {105, -10, 95}, {100, -200, 0}, {100, 0, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grownPopulation(c.population, c.percent), c.grown) << c.population << " + " << c.percent << "%";
}

TEST_F(StepRules, OnlyBuildingsOfSizeThreeCoverThreeHexes) {
    // Kind 1 covers one hex, 3 one, 4 three; kind 7 has no record.
    const struct {
        const char* type;
        bool three;
    } cases[] = {{"1", false}, {"3", false}, {"4", true}, {"7", false}};
    for (const auto& c : cases) EXPECT_EQ(coversThreeHexes(tables.objconfig, c.type), c.three) << c.type;
}

} // namespace
} // namespace vallorn::rules
