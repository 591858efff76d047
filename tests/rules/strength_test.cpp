// SPDX-License-Identifier: GPL-2.0-or-later
// Fight values, strength scores and alliances.
#include "game/rules/strength_rules.h"
#include "rules_fixture.h"
#include "text/errors.h"

#include <random>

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

// The strengths of one walk against playerstrength per player on random
// armies: owners in and out of the game or no player at all, unknown types,
// counts that are no number or overflow the sum, short "[" lines and a "##"
// inside the section.
TEST_F(Strength, PlayerStrengthsOfOneWalkAnswerAsPlayerStrength) {
    const RulesContext ctx = context();
    std::mt19937 random(17);
    const auto pick = [&](std::initializer_list<const char*> texts) {
        return std::string(texts.begin()[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(random)]);
    };
    const auto outcome = [](auto&& strength) -> std::string {
        try {
            return std::to_string(strength());
        } catch (const ConversionError&) {
            return "conversion";
        } catch (const DataError&) {
            return "data";
        }
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> body;
        for (int k = std::uniform_int_distribution<int>(0, 10)(random); k > 0; --k) {
            if (std::uniform_int_distribution<int>(0, 14)(random) == 0) {
                body.push_back(pick({"[1-2]", "##", "#"}));
                continue;
            }
            const std::vector<std::string> entry =
                army(pick({"[00-00]", "[01-03]", "[12-40]"}), pick({"001", "002", "001", "009"}),
                     pick({"1", "2", "3", "1", "2", "0", "01", "x"}),
                     pick({"0004", "0001", "12", "vier", "999999999999999999"}));
            body.insert(body.end(), entry.begin(), entry.end());
        }
        setArmies(body);
        level.Put(level.FindSection("[game-options]") + 4, pick({"110000000", "011100000", "1", "111111111"}));
        const PlayerStrengths strengths(ctx);
        for (std::int64_t p = -1; p <= 11; ++p)
            ASSERT_EQ(outcome([&] { return strengths.of(p); }), outcome([&] { return playerstrength(ctx, p); }))
                << "round " << round << " player " << p;
    }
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
