// SPDX-License-Identifier: GPL-2.0-or-later
// The panels the start-up prepares but whose content comes with the game's
// later screens: the game menu xgoptions and the in-game dialogs (diplomacy, trade, level
// description, city, resource, research, training, city extensions,
// statistics), built from their rows in the panel table (panel_table.h).
// Each holds the controls the start-up fills: its picture buttons and
// resource-name labels.
#pragma once

namespace vallorn::game {

class Tfmain;

class ShellPanels {
  public:
    explicit ShellPanels(Tfmain& form);

  private:
    void addGameMenuPanel();
    void addDialogPanels();

    Tfmain& form_;
};

} // namespace vallorn::game
