// The turn sequence of a running game: ending a turn (erbeendenClick), the
// end of a round after the last player (round counter, income, movement
// points, eliminations, victory check) and the hand-over to a computer
// player, whose turn the 500 ms timer kistarter starts (kistarterTimer).
#pragma once

#include "game/rules/rules_context.h"

namespace vallorn::game {

class Tfmain;

// Gives every troop its full movement points back at the end of a round. A
// troop that did not move at all (points left equal to its full points)
// gets the bonus of uniconf line 11 in percent on top, once. ConversionError
// for a troop whose unit type has no readable speed.
void restoreMovementPoints(const rules::RulesContext& ctx);

// Locks the game screen and starts the timer for a computer player's turn:
// " - KI zug" in the message line, no map input, the turn buttons disabled.
// The game start uses it too when a computer player begins.
void handOverToComputer(Tfmain& form);

class TurnSequence {
  public:
    explicit TurnSequence(Tfmain& form);

    void erbeendenClick();
    void kistarterTimer();

  private:
    // options: the line of "[game-options]" (Count() when it is missing).
    void endRound(int options);
    void rebuildDrawingList();

    Tfmain& form_;
};

} // namespace vallorn::game
