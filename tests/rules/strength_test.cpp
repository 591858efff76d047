// SPDX-License-Identifier: GPL-2.0-or-later
// Fight values, strength scores and alliances.
#include "game/rules/strength_rules.h"
#include "rules_fixture.h"
#include "text/errors.h"

namespace vallorn::rules {
namespace {

using Strength = testing::RulesTest;

TEST_F(Strength, TroopStrengthFromTheStatisticsLine) {
    const RulesContext ctx = context();
    // 005 003 002: (2 × 2 + 5 + 3) × 4
    EXPECT_EQ(troopstrength(ctx, "001", 4), 48);
    EXPECT_EQ(troopstrength(ctx, "002", 0), 0);
    EXPECT_THROW(troopstrength(ctx, "009", 1), ConversionError);
    EXPECT_THROW(troopstrength(ctx, "001", std::numeric_limits<std::int64_t>::max()), DataError);
}

TEST_F(Strength, CombatValuesWithoutAdvantages) {
    const RulesContext ctx = context();
    // No "[002-003]" pairing; experience 0: the plain values of 4 knights' worth of units.
    const CombatValues v = combatvalues(ctx, "002", "003", 0, 0, 3, 5);
    EXPECT_EQ(v.attackerHitPoints, 30);
    EXPECT_EQ(v.defenderHitPoints, 5);
    EXPECT_EQ(v.attack, 12);
    EXPECT_EQ(v.defence, 5);
}

TEST_F(Strength, EveryMatchingAdvantageAppliesInTurnThenExperience) {
    const RulesContext ctx = context();
    // Knights (att 3) against boats (def 6), 10 against 10.
    // attack 30 → +50 % = 45 → +10 % = 49; defence 60 → +10 % = 66 → +100 % = 132;
    // experience: 49 + 49 × 7 div 10 = 83; 132 + 132 × 3 div 20 = 151.
    const CombatValues v = combatvalues(ctx, "001", "002", 7, 3, 10, 10);
    EXPECT_EQ(v.attackerHitPoints, 50);
    EXPECT_EQ(v.defenderHitPoints, 100);
    EXPECT_EQ(v.attack, 83);
    EXPECT_EQ(v.defence, 151);
    // Without the advantage table the pairing is plain.
    tables.armad = LineStore({"armad"});
    const CombatValues plain = combatvalues(ctx, "001", "002", 0, 0, 10, 10);
    EXPECT_EQ(plain.attack, 30);
    EXPECT_EQ(plain.defence, 60);
}

TEST_F(Strength, BadDivisorsAndNumbersEndTheFight) {
    const RulesContext ctx = context();
    tables.uniconf.Put(9, "0");
    EXPECT_THROW(combatvalues(ctx, "001", "002", 1, 1, 1, 1), DataError);
    tables.uniconf.Put(9, "10");
    tables.uniconf.Put(10, "0");
    EXPECT_THROW(combatvalues(ctx, "001", "002", 1, 1, 1, 1), DataError);
    tables.uniconf.Put(10, "zehn");
    EXPECT_THROW(combatvalues(ctx, "001", "002", 1, 1, 1, 1), ConversionError);
    tables.uniconf.Put(10, "20");
    tables.armad.Put(1, "999999999999999999"); // × an attack of 30 does not fit in 64 bits
    EXPECT_THROW(combatvalues(ctx, "001", "002", 1, 1, 10, 1), DataError);
}

TEST_F(Strength, PlayerStrengthCountsOnlyLivingPlayersArmies) {
    const RulesContext ctx = context();
    // Player 1: 4 knights (48) and 1 knight (12); player 2: 2 boats (2 × 6 + 10 + 4) × 2.
    EXPECT_EQ(playerstrength(ctx, 1), 60);
    EXPECT_EQ(playerstrength(ctx, 2), 52);
    EXPECT_EQ(playerstrength(ctx, 3), -1); // out of the game
    EXPECT_EQ(playerstrength(ctx, 0), -1);
    EXPECT_EQ(playerstrength(ctx, 10), -1);
    level.Put(level.FindSection("[game-options]") + 4, "010000000");
    EXPECT_EQ(playerstrength(ctx, 1), -1); // even with armies on the map
}

TEST_F(Strength, Alliances) {
    const RulesContext ctx = context();
    EXPECT_TRUE(isallied(ctx, 1, 1));
    EXPECT_TRUE(isallied(ctx, 1, 4));
    EXPECT_TRUE(isallied(ctx, 4, 1));
    EXPECT_FALSE(isallied(ctx, 1, 2));
    EXPECT_FALSE(isallied(ctx, 2, 1));
    EXPECT_FALSE(isallied(ctx, 1, 0));
    EXPECT_FALSE(isallied(ctx, 1, 10));
    EXPECT_FALSE(isallied(ctx, 1, -1));
}

} // namespace
} // namespace vallorn::rules
