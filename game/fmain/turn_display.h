// SPDX-License-Identifier: GPL-2.0-or-later
// Showing whose turn it is (elspielerClick): the current player's name,
// colour and resources, the round, the message line and an empty
// information panel. Called at the game start and at every turn change.
#pragma once

#include "game/rules/round_end.h"

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;
class MapView;

class TurnDisplay {
  public:
    TurnDisplay(Tfmain& form, MapView& mapView);

    // Shows the current player's turn, drawing the figures afresh first when
    // the option to redraw after a round is on.
    void elspielerClick();
    // The same with the redraw decided by the caller: the game start has just
    // drawn the figures.
    void showTurn(bool redrawFigures);
    // The same over sections already found; the figures are drawn without
    // touching the document, so the sections stay where they were found.
    void showTurn(bool redrawFigures, const rules::GameSections& sections);

  private:
    Tfmain& form_;
    MapView& mapView_;
    // The resource bar's texts, looked up when it is built.
    forms::Control& round_;       // pancol2
    forms::Control& playerName_;  // Pancol
    forms::Control& gold_;        // lgold2
    forms::Control& mana_;        // lmana2
    forms::Control& research_;    // lforschung2
    forms::Control& message_;     // lmess
};

} // namespace vallorn::game
