// SPDX-License-Identifier: GPL-2.0-or-later
// The diplomacy panel xdiplo ("Diplomatie"): the current player ticks the
// players he counts as allies, his own row of the alliance matrix in
// "[diplomacy]", and sees which players count him as theirs. Alliances are
// one-sided; closing the panel stores the row.
#pragma once

#include <array>
#include <string>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

class DiplomacyPanel {
  public:
    explicit DiplomacyPanel(Tfmain& form);

    void ediplomaClick();
    void ok3Click();

  private:
    void addControls();

    Tfmain& form_;
    forms::Control* panel_ = nullptr; // xdiplo
    // The player whose row the boxes show (0 while the panel has not been
    // filled) and that row as it was read: closing writes back only this
    // player's row, and the places he may not change keep what they held.
    int filledFor_ = 0;
    std::string row_;
    bool selectable_[10] = {};
    // Per player 1..9 (index player - 1), kept as they are built: the ally
    // box and the label saying whether that player counts him as an ally.
    std::array<forms::Control*, 9> allyBoxes_{};
    std::array<forms::Control*, 9> answers_{};
};

} // namespace vallorn::game
