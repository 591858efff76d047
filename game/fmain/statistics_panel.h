// SPDX-License-Identifier: GPL-2.0-or-later
// The statistics (xgamestat): every player's resources, research,
// population, goals, battles, state and score in the grid sstat. Opened over
// the objectives (epoints) and, at the end of the game, by the victory check;
// after the end its OK leads back to the main menu.
#pragma once

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;
class GameMenuPanel;

class StatisticsPanel {
  public:
    StatisticsPanel(Tfmain& form, GameMenuPanel& gameMenu);

    void epointsClick();
    void ok11Click();

  private:
    Tfmain& form_;
    GameMenuPanel& gameMenu_;
    forms::Control& panel_;   // xgamestat
    forms::Control& sideBar_; // xgmenu
    forms::Control* grid_ = nullptr; // sstat, built with the panel
};

} // namespace vallorn::game
