// SPDX-License-Identifier: GPL-2.0-or-later
// The info panel xDesinerInfo ("Vallorn Engine"): credits, the data set's
// description in the memo modinfo (a built-in notice until it is loaded), the
// progress label loadinfo1 and ok1 to the main menu.
#pragma once

#include "forms/control.h"

#include <string>
#include <vector>

namespace vallorn::game {

class Tfmain;

// The six lines the memo modinfo shows until the data set's description is
// read: what the player sees when the game data files were not found.
std::vector<std::string> dataNotFoundNotice();

class InfoPanel {
  public:
    explicit InfoPanel(Tfmain& form);

    void ok1Click();
    void binfoClick();

  private:
    // The main menu, built after this panel: looked up at its first use and kept.
    forms::Control& mainMenu();

    Tfmain& form_;
    forms::Control& panel_; // xDesinerInfo
    forms::Control* mainMenu_ = nullptr;
};

} // namespace vallorn::game
