// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu xhmenu ("Hauptmenü"): campaign (not available), single or
// hotseat game, options, info and quit. The first three stay disabled until a
// complete start-up.
#pragma once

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
    Tfmain& form_;
};

} // namespace vallorn::game
