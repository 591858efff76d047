// SPDX-License-Identifier: GPL-2.0-or-later
// The fight between two neighbouring troops of players who are not allied:
// one exchange of blows, the survivors, experience, the battle counts of the
// point sections and the removal of the destroyed troops. Used by the mouse
// order and by the troop dialog; the attacking player is always the current
// one.
#pragma once

#include "game/rules/rules_context.h"

#include <cstdint>
#include <string>

namespace vallorn::rules {

// The outcome codes as the point sections count them.
enum class FightOutcome : std::int64_t {
    BothDestroyed = 0,
    AttackerWon = 1,
    AttackerLost = 2,
    BothSurvived = 3,
};

// Who triggered the fight: only the mouse order traces its fight in the
// debug memo.
enum class FightOrigin { MouseOrder, TroopDialog };

struct FightResult {
    FightOutcome outcome = FightOutcome::BothSurvived;
    std::string message; // already shown on the message line
};

// Counts a battle in the point sections "[pN-points]": one more battle
// fought for both; a won and a lost one for code 1 (attacker won) and 2
// (attacker lost). ConversionError when a count line is not a number (a
// missing section reads as "").
void kampfpunkte(const RulesContext& ctx, std::int64_t attackingPlayer, std::int64_t code,
                 std::int64_t defendingPlayer);

// Fights the troop whose key line is attackerKey against the one at
// defenderKey for attackingPlayer: writes the new troop sizes and experience,
// shows the outcome on the message line, counts the battle and removes the
// destroyed entries. A unit type without a record or without hit points, an
// experience divisor of 0 or a number that does not convert throws before
// anything is kept: the document is then as it was before the fight.
FightResult fight(const RulesContext& ctx, int attackerKey, int defenderKey,
                  std::int64_t attackingPlayer, FightOrigin origin);

} // namespace vallorn::rules
