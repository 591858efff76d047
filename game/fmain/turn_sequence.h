// SPDX-License-Identifier: GPL-2.0-or-later
// The turn sequence of a running game: ending a turn (erbeendenClick), the
// end of a round after the last player (round counter, income, movement
// points, eliminations, victory check) and the hand-over to a computer
// player, whose turn the 500 ms timer kistarter starts (kistarterTimer).
#pragma once

#include "game/rules/round_end.h"
#include "game/rules/rules_context.h"

#include <vector>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;
class TurnDisplay;
class ObjectivesPanel;

// Locks the game screen and starts the timer for a computer player's turn:
// " - KI zug" in the message line, no map input, the turn buttons disabled.
// The game start uses it too when a computer player begins.
void handOverToComputer(Tfmain& form);

class TurnSequence {
  public:
    TurnSequence(Tfmain& form, TurnDisplay& turnDisplay, ObjectivesPanel& objectives);

    void erbeendenClick();
    void kistarterTimer();

  private:
    // The sections of the running game, found once by erbeendenClick: no
    // step of the round end inserts or removes a line.
    void endRound(const rules::GameSections& sections);

    Tfmain& form_;
    TurnDisplay& turnDisplay_;
    ObjectivesPanel& objectives_;
    // Looked up once: the window keeps its controls for the whole run.
    forms::Control& message_;       // lmess
    forms::Control& roundCaption_;  // pancol2
    forms::Control& computerTimer_; // kistarter
};

} // namespace vallorn::game
