// SPDX-License-Identifier: GPL-2.0-or-later
// The rules of one troop step: how the step turns the troop, whether its
// movement points pay for the terrain, whose troop stands on the target, and
// the building rule. Each answers with its reason, and each caller turns the
// reason into its own message.
#pragma once

#include "game/rules/rules_context.h"

#include <cstdint>
#include <string_view>

namespace vallorn::rules {

// Why a step is refused; None when it is allowed.
enum class StepRefusal {
    None,
    Terrain,        // the troop's movement class may not stand on the terrain
    MovementPoints, // the troop has fewer movement points than the terrain costs
    Building,       // a building holds an enemy troop, or its size is unknown
    AlliedBuilding, // the building belongs to an ally
    OwnTroop,       // another troop of the same player stands there
    AlliedTroop,    // a troop of an ally stands there
};

struct StepCheck {
    StepRefusal reason = StepRefusal::None;
    std::int64_t cost = 0; // movement points the step costs (0 when the terrain refused it)
    std::int64_t left = 0; // movement points the troop keeps after an allowed step
    bool allowed() const { return reason == StepRefusal::None; }
};

// Whether `points` pay for entering terrain `code` (movecost): the step is
// allowed with exactly as many points as it costs.
StepCheck checkStepPoints(const RulesContext& ctx, std::int64_t points, std::string_view code);

// The step of a troop of movement class `movementClass` onto terrain
// `code`: the terrain first, then its movement points (the text of its
// points line, read only when the terrain allows the step).
StepCheck checkClassStep(const RulesContext& ctx, std::int64_t movementClass, std::string_view pointsText,
                         std::string_view code);
// The same for a troop of unit `type` (landallowedmove reports a broken type).
StepCheck checkTypeStep(const RulesContext& ctx, std::string_view type, std::string_view pointsText,
                        std::string_view code);

// Whether a troop of `player` may go for the troop of `otherOwner` on the
// hex it steps to: not its own, not an ally's (the player's line of
// "[diplomacy]" holds anything but '0' at the other owner); None means it
// attacks.
StepRefusal troopRefusal(const RulesContext& ctx, std::int64_t player, std::int64_t otherOwner);

// What the building rule decided about entering a hex.
struct BuildingDecision {
    bool moveAllowed = false;
    bool alliedBuilding = false;
    StepRefusal reason() const {
        if (moveAllowed) return StepRefusal::None;
        return alliedBuilding ? StepRefusal::AlliedBuilding : StepRefusal::Building;
    }
};

// May a troop of `player` enter (tx, ty) as far as buildings go? Takes a
// foreign building over when that is allowed (its owner line becomes the
// player) and says what happened on the message line. Terrain and movement
// points are not looked at.
BuildingDecision buildingRule(const RulesContext& ctx, std::int64_t tx, std::int64_t ty, std::int64_t player);

// How a step from (sx, sy) to (tx, ty) turns the troop: straight up or down
// keeps its facing, the four side neighbours turn it left or right.
enum class StepTurn { NotANeighbour, Straight, Left, Right };
StepTurn stepTurn(std::int64_t sx, std::int64_t sy, std::int64_t tx, std::int64_t ty);

} // namespace vallorn::rules
