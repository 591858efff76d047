// SPDX-License-Identifier: GPL-2.0-or-later
// The two round-end operations on hidden buttons: eresaktClick pays every
// player's income for the round, esplebtClick marks who is still in the game.
#pragma once

namespace vallorn::game {

class Tfmain;

class RoundIncome {
  public:
    explicit RoundIncome(Tfmain& form);

    void eresaktClick();
    void esplebtClick();

  private:
    Tfmain& form_;
};

} // namespace vallorn::game
