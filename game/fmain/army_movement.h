// SPDX-License-Identifier: GPL-2.0-or-later
// Troop movement on the map: the mouse order that walks the selected troop to
// a neighbouring hex (turning it, checking terrain, movement points, other
// troops and buildings, attacking enemies) and the building rule
// emoveallowClick that the troop dialog and the computer player use too.
#pragma once

#include "game/rules/rules_context.h"

#include <cstdint>
#include <string>

namespace vallorn::game {

class Tfmain;

// What the building rule decided about entering a hex.
struct BuildingDecision {
    bool moveAllowed = false;
    bool alliedBuilding = false;
};

// May a troop of `player` enter (tx, ty) as far as buildings go? Takes a
// foreign building over when that is allowed (its owner line becomes the
// player) and says what happened on the message line. Terrain and movement
// points are not looked at.
BuildingDecision buildingRule(const rules::RulesContext& ctx, std::int64_t tx, std::int64_t ty,
                              std::int64_t player);

// How a step from (sx, sy) to (tx, ty) turns the troop: straight up or down
// keeps its facing, the four side neighbours turn it left or right.
enum class StepTurn { NotANeighbour, Straight, Left, Right };
StepTurn stepTurn(std::int64_t sx, std::int64_t sy, std::int64_t tx, std::int64_t ty);

class ArmyMovement {
  public:
    explicit ArmyMovement(Tfmain& form);

    // The right-click order for the troop on (selectedX, selectedY) towards
    // (targetX, targetY).
    void armyMoveOrder();
    // The building rule for the current player and (targetX, targetY); clears
    // both results and does nothing else while map input is off.
    void emoveallowClick();

  private:
    // A target farther than one hex goes to the computer player's path mover.
    void handToPathMover(const std::string& startKey, const std::string& targetKey);
    void step(int entry);

    Tfmain& form_;
};

} // namespace vallorn::game
