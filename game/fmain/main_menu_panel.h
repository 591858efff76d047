// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu xhmenu ("Hauptmenü"): campaign (not available), single or
// hotseat game, options, info and quit. The first three stay disabled until a
// complete start-up.
#pragma once

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

class MainMenuPanel {
  public:
    explicit MainMenuPanel(Tfmain& form);

    void bcampainClick();
    void beinzelClick();
    void boptionsClick();
    void bendeClick();

  private:
    // The setup and options panels are built after the main menu: their
    // controls are looked up at the first use and kept.
    void bindLaterPanels();

    Tfmain& form_;
    forms::Control& panel_;                // xhmenu
    forms::Control* setup_ = nullptr;     // xeinzel
    forms::Control* levelList_ = nullptr; // FileListBox1
    forms::Control* options_ = nullptr;   // xoptions
};

} // namespace vallorn::game
