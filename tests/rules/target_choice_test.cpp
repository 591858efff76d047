// SPDX-License-Identifier: GPL-2.0-or-later
// The computer player's target choice by blocks against the scan of every pair.
#include "game/rules/target_choice.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vallorn::rules {
namespace {

// Holds choose() against chooseByScan(): for the same army both must name the same candidate, or
// both none. Small hand-made cases fix how distance, strength, owner and occupation weigh, and how
// counted choices push a score down. Random maps then take the scan as the yardstick, and the two
// are asked before the choice is counted, because countChoice() changes the scores both work from.
// The last test covers a strength difference beyond 64 bits.
TEST(TargetChoice, BestScoreWinsAndTiesGoToTheFirst) {
    // Army 0 and object 0 both at distance 2; reach 16 gives each 8.
    const ChoosingArmy chooser{{5, 5}, 10, 16};
    struct Case {
        const char* what;
        std::vector<TargetCandidate> armies;
        std::vector<TargetCandidate> objects;
        std::optional<int> expected;
    };
    // An army scores 16 / 2 = 8 plus the chooser's strength less its own. Two armies of 50 thus
    // get 8 + 10 - 50 = -32 each, and the second wins only because its owner is 9, the weakest
    // player given to the constructor. In the last case the strength of -20 lifts the army to 8 +
    // 30 = 38, above the occupied object.
    for (const Case& c : {
             Case{"nothing to choose", {}, {}, std::nullopt},
             Case{"a weaker army", {{{5, 7}, 2, 0, 4}}, {}, 0}, // 8 + 6
             Case{"weakest player's army", {{{5, 7}, 2, 0, 50}, {{5, 7}, 9, 1, 50}}, {}, 1},
             Case{"equal armies: the first", {{{5, 7}, 2, 0, 10}, {{5, 3}, 2, 1, 10}}, {}, 0},
             Case{"the object beats the army", {{{5, 7}, 2, 0, 10}}, {{{5, 7}, 2, 1}}, 1},
             Case{"an occupied object scores 20", {{{5, 7}, 2, 0, -20}}, {{{5, 7}, 2, 1, 0, true}}, 0},
         }) {
        const TargetChoice choice(c.armies, c.objects, 2, 9);
        EXPECT_EQ(choice.chooseByScan(chooser), c.expected) << c.what;
        EXPECT_EQ(choice.choose(chooser), c.expected) << c.what;
    }
}

TEST(TargetChoice, ChoicesCountedLowerTheScore) {
    TargetChoice choice({{{5, 7}, 2, 0, 10}, {{5, 3}, 2, 1, 10}}, {}, 2, 9);
    const ChoosingArmy chooser{{5, 5}, 10, 16};
    EXPECT_EQ(choice.choose(chooser), 0);
    // One count takes candidate 0 from 8 to -12, so the tie is broken in favour of candidate 1.
    choice.countChoice(0);
    EXPECT_EQ(choice.choose(chooser), 1);
    // Each scores 8 - 20 x its choices: 51 and 50 give -1012 and -992, then
    // 51 each give -1012: a score must pass -1000 to be chosen.
    for (int k = 0; k < 50; ++k) {
        choice.countChoice(0);
        choice.countChoice(1);
    }
    EXPECT_EQ(choice.choose(chooser), 1);
    choice.countChoice(1);
    EXPECT_EQ(choice.chooseByScan(chooser), std::nullopt);
    EXPECT_EQ(choice.choose(chooser), std::nullopt);
    // The constructor was given 2 keys, so 0 and 1 are the valid ones and 2 is the first outside.
    EXPECT_THROW(choice.countChoice(2), std::out_of_range);
}

// Random crowded maps: strengths spread or nearly equal, many equal scores,
// keys shared by several candidates, choices counted as the game counts
// them, reaches from negative to large.
TEST(TargetChoice, BlocksChooseAsTheScanOnRandomMaps) {
    std::mt19937 random(35);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 60; ++round) {
        const int keys = uniform(1, 400);
        // The rounds take turns: all strengths equal at 100, nearly equal up to 105, and spread up
        // to 3100.
        const int spread = round % 3 == 0 ? 0 : round % 3 == 1 ? 5 : 3000;
        const auto candidate = [&] {
            TargetCandidate c{{uniform(-9, 99), uniform(-9, 99)}, uniform(1, 9), uniform(0, keys - 1)};
            c.strength = 100 + uniform(0, spread);
            c.occupied = uniform(0, 1) == 1;
            return c;
        };
        std::vector<TargetCandidate> armies(static_cast<std::size_t>(uniform(0, 600)));
        for (TargetCandidate& c : armies)
            c = candidate();
        std::vector<TargetCandidate> objects(static_cast<std::size_t>(uniform(0, 30)));
        for (TargetCandidate& c : objects)
            c = candidate();
        // Owners run from 1 to 9, so a weakest player of 0 matches no candidate.
        TargetChoice choice(armies, objects, keys, uniform(0, 9));
        for (int k = 0; k < 150; ++k) {
            const ChoosingArmy chooser{
                {uniform(0, 99), uniform(0, 99)}, 100 + uniform(0, spread + 5), 8 * uniform(-2, 30)};
            const std::optional<int> expected = choice.chooseByScan(chooser);
            ASSERT_EQ(choice.choose(chooser), expected) << "round " << round << " army " << k;
            // choose() answers with a candidate's index but counts are kept by key, and several
            // candidates can share one, so the index is translated first.
            if (expected) choice.countChoice(choice.candidate(*expected).key);
        }
    }
}

TEST(TargetChoice, HugeStrengthsAreScannedWithTheirOverflow) {
    // 2^62 - (-2^62) is 2^63, one more than a signed 64-bit number holds.
    const TargetChoice choice({{{5, 7}, 2, 0, -(std::int64_t{1} << 62)}}, {}, 1, 9);
    const ChoosingArmy chooser{{5, 5}, std::int64_t{1} << 62, 16};
    EXPECT_ANY_THROW(choice.chooseByScan(chooser));
    EXPECT_ANY_THROW(choice.choose(chooser));
}

} // namespace
} // namespace vallorn::rules
