// SPDX-License-Identifier: GPL-2.0-or-later
// The training sub-panel xeinhbau ("Truppe ausbilden") of the settlement
// panel: the unit types the town may train, the values and cost of a troop
// of the chosen size, and training it (paying, and placing the new troop on
// a free hex of the town whose terrain suits it). Each list entry stands for
// one record of figures\config.dat, kept behind it. The computer player
// trains through the same operations.
#pragma once

#include "forms/control.h"
#include "game/fmain/figure_pictures.h"
#include "game/fmain/rules_access.h"

#include <array>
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
    forms::Control* panel_ = nullptr; // xeinhbau
    // The panel's controls, looked up once.
    forms::Control* types_ = nullptr;       // leinhbau
    forms::Control* picture_ = nullptr;     // ieinh
    forms::Control* description_ = nullptr; // Marmydesc
    forms::Control* count_ = nullptr;       // sazahl
    forms::Control* units_ = nullptr;       // lazahlb
    forms::Control* extensions_ = nullptr;  // xstadtupgr
    forms::Control* gold_ = nullptr;        // lgold2
    forms::Control* mana_ = nullptr;        // lmana2
    // llpb, langriffb, lverteib, lmovepb, lgoldb, lmanab
    std::array<forms::Control*, 6> values_{};
    std::vector<int> records_; // header lines behind the entries of leinhbau
    FigurePictures pictures_;
};

} // namespace vallorn::game
