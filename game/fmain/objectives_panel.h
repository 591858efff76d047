// SPDX-License-Identifier: GPL-2.0-or-later
// The objectives panel (xauftrag): the level description and, for the current
// player, which goals he meets; and the victory check at every round end
// (chkgewbedClick), which ends the game and shows the statistics.
#pragma once

#include "game/rules/round_end.h"

namespace vallorn::game {

class Tfmain;
class StatisticsPanel;

class ObjectivesPanel {
  public:
    ObjectivesPanel(Tfmain& form, StatisticsPanel& statistics);

    void eauftragClick();
    void ok5Click();
    void chkgewbedClick();
    // chkgewbedClick over sections already found by the round end.
    void checkGoals(const rules::GameSections& sections);

  private:
    Tfmain& form_;
    StatisticsPanel& statistics_;
};

} // namespace vallorn::game
