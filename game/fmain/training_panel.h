// The training sub-panel xeinhbau ("Truppe ausbilden") of the settlement
// panel: the unit types the town may train, the values and cost of a troop
// of the chosen size, and training it (paying, and placing the new troop on
// a free hex of the town whose terrain suits it). Each list entry stands for
// one record of figures\config.dat, kept behind it. The computer player
// trains through the same operations.
#pragma once

#include "game/fmain/figure_pictures.h"

#include <vector>

namespace vallorn::game {

class Tfmain;

class TrainingPanel {
  public:
    explicit TrainingPanel(Tfmain& form);

    void exeinhbauClick();
    void einhansichtClick();
    void leinhbauClick();
    void sazahlChange();
    void eerzeugearmyClick();
    void ok9Click();

  private:
    void addControls();
    // The record behind the chosen entry of leinhbau; -1 when none is chosen.
    int chosenRecord() const;
    // The values of a troop of the chosen size: life points, attack, defence,
    // movement points, both costs and the number of units.
    void showTotals(int record);

    Tfmain& form_;
    std::vector<int> units_; // header lines behind the entries of leinhbau
    FigurePictures pictures_;
};

} // namespace vallorn::game
