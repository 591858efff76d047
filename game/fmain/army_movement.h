// SPDX-License-Identifier: GPL-2.0-or-later
// Troop movement on the map: the mouse order that walks the selected troop to
// a neighbouring hex (turning it, checking terrain, movement points, other
// troops and buildings, attacking enemies) and the operation emoveallowClick
// that runs the building rule for the troop dialog and the computer player.
#pragma once

#include "game/rules/rules_context.h"

#include <cstdint>
#include <string>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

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
    forms::Control& movePoints_;  // the side bar's points of the selected troop
    forms::Control& troopDialog_; // moved out of sight while the path mover walks
};

} // namespace vallorn::game
