// SPDX-License-Identifier: GPL-2.0-or-later
// The options panel xoptions ("Options"): the stored options in three groups
// and the debug box, "Speichern" (writes options.dat) and "Schließen". The
// two map options clvrend and csvrend live on the setup panel but are stored
// with these.
#pragma once

#include "data/options_file.h"

#include <array>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

class OptionsPanel {
  public:
    explicit OptionsPanel(Tfmain& form);

    // Sets the thirteen stored boxes from options.dat lines 1 to 13; a
    // changed clvrend runs its click (the caption of csvrend follows it).
    void ladeoptiClick();
    void ok2Click();
    void speicheroptClick();
    void carmymoveClick();
    void cdebugClick();
    // From the game menu: the panel opens over it and closes back to the game.
    void boptions2Click();

  private:
    // The stored boxes in the order of options.dat.
    const std::array<forms::Control*, kOptionCount>& boxes();

    Tfmain& form_;
    forms::Control& panel_;    // xoptions
    forms::Control& mainMenu_; // xhmenu
    forms::Control& debugMemo_; // mdebug on the side bar
    forms::Control* debugBox_ = nullptr; // cdebug
    // Built with the panel, but for the two map options of the setup panel,
    // which is built after it: those two are looked up at the first use.
    std::array<forms::Control*, kOptionCount> boxes_{};
};

inline constexpr const char* kArmyMoveNotice =
    "Noch nicht implementiert, hat derzeit zur Folge, dass nach einer Einheitenbewegung das Spielfeld nicht "
    "aktualisiert wird";

} // namespace vallorn::game
