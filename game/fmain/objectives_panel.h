// SPDX-License-Identifier: GPL-2.0-or-later
// The objectives panel (xauftrag): the level description and, for the current
// player, which goals he meets; and the victory check at every round end
// (chkgewbedClick), which ends the game and shows the statistics.
#pragma once

#include "game/rules/round_end.h"

#include <array>
#include <string>
#include <vector>

namespace vallorn::forms {
class Control;
}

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
    // At the game start: the goal texts as the setup panel previewed them
    // (gold, mana, technology, players left, alliance) and the level's
    // description.
    void showLevel(const std::array<std::string, 5>& goalTexts, std::vector<std::string> description);

  private:
    Tfmain& form_;
    StatisticsPanel& statistics_;
    forms::Control& panel_;      // xauftrag
    forms::Control& statisticsPanel_; // xgamestat
    forms::Control& sideBar_;    // xgmenu
    forms::Control& message_;    // lmess
    forms::Control* description_ = nullptr; // mauftrag
    forms::Control* gameEnd_ = nullptr;     // lspielende
    // Per goal, in the order of showLevel: its text and its "erfüllt" entry.
    std::array<forms::Control*, 5> goalTexts_{};
    std::array<forms::Control*, 5> goalStates_{};
};

} // namespace vallorn::game
