// SPDX-License-Identifier: GPL-2.0-or-later
// Rule helpers for fights, alliances and the strength scores the computer
// player compares.
#pragma once

#include "game/rules/rules_context.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

namespace vallorn::rules {

// The four numbers of one fight: both sides' total hit points, the attack
// (with advantages and the attacker's experience) and the defence (with
// advantages and the defender's experience). DataError when the experience
// divisors (uniconf::kAttackExperienceDivisor and
// kDefenceExperienceDivisor) are 0.
struct CombatValues {
    std::int64_t attackerHitPoints = 0;
    std::int64_t defenderHitPoints = 0;
    std::int64_t attack = 0;
    std::int64_t defence = 0;
};
CombatValues combatvalues(const RulesContext& ctx, std::string_view attackerType,
                          std::string_view defenderType, std::int64_t attackerExperience,
                          std::int64_t defenderExperience, std::int64_t attackerCount,
                          std::int64_t defenderCount);

// (2 × defence + hit points + attack) × count.
std::int64_t troopstrength(const RulesContext& ctx, std::string_view type, std::int64_t count);

// Sum of troopstrength over player p's armies; -1 when p is out of the game.
std::int64_t playerstrength(const RulesContext& ctx, std::int64_t p);

// playerstrength of every player, read in one walk over the keys of
// "[army]" instead of one walk over all its lines per player. An error the
// sum of a player would throw (a number that is none, an unknown type, an
// overflow) is kept and thrown when that player's strength is asked for.
class PlayerStrengths {
  public:
    explicit PlayerStrengths(const RulesContext& ctx);
    // playerstrength (ctx, p) as the document stood when made.
    std::int64_t of(std::int64_t p) const;

  private:
    static constexpr std::size_t kSlots = 10; // players 1 to 9
    std::array<std::int64_t, kSlots> sums_{};
    std::array<bool, kSlots> alive_{};
    std::array<std::exception_ptr, kSlots> errors_;
};

// Whether player p treats player q as an ally (character q of p's diplomacy row).
bool isallied(const RulesContext& ctx, std::int64_t p, std::int64_t q);

} // namespace vallorn::rules
