// The setup panel xeinzel ("Einzel oder Hotseat Spiel"): the choice of a level
// or saved game, its preview, the player names and computer players, and the
// two map options. Built here: the controls, the way back to the main menu,
// choosing levels or saved games, resetting the preview and the caption rule
// of the map options. The preview itself and the start belong to the game
// setup and initialisation.
#pragma once

namespace vallorn::game {

class Tfmain;

class SetupPanel {
  public:
    explicit SetupPanel(Tfmain& form);

    void bback1Click();
    void clevelClick();
    void csavedClick();
    void eeinzelfreiClick();
    void clvrendClick();

  private:
    Tfmain& form_;
};

} // namespace vallorn::game
