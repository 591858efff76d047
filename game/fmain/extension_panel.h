// SPDX-License-Identifier: GPL-2.0-or-later
// The extension sub-panel xstadtupgr of the settlement panel: the city
// extensions the town may build and those it has, the description and cost
// of the chosen one, and building it (paying both resources, adding it to
// the town's list and growing the population once). Each list entry stands
// for one record of citytec.dat, kept behind it, so two extensions of one
// name are told apart. The computer player builds through the same
// operations.
#pragma once

#include "forms/control.h"
#include "game/fmain/rules_access.h"

#include <vector>

namespace vallorn::game {

class Tfmain;

class ExtensionPanel {
  public:
    explicit ExtensionPanel(Tfmain& form);

    void exstadtbauClick();
    void lstadtkannClick();
    void lstadthatClick();
    void estdupgrClick();
    void ok10Click();

    // The citytec header line behind entry `entry` of lstadtkann; -1 outside the list.
    int offeredRecord(int entry) const {
        return entry >= 0 && static_cast<std::size_t>(entry) < offered_.size()
                   ? offered_[static_cast<std::size_t>(entry)]
                   : -1;
    }

  private:
    void addControls();
    // exstadtbauClick for the town whose object entry is at line `town` (-1: none there).
    void showExtensions(const rules::RulesContext& rules, int town);
    // The record behind the chosen entry of a list; -1 when none is chosen.
    int chosenRecord(const forms::Control& list, const std::vector<int>& records) const;

    Tfmain& form_;
    forms::Control* panel_ = nullptr; // xstadtupgr
    // The panel's controls, looked up once.
    forms::Control *offeredList_ = nullptr, *builtList_ = nullptr, *description_ = nullptr,
                   *goldCost_ = nullptr, *manaCost_ = nullptr, *minimum_ = nullptr, *training_ = nullptr,
                   *gold_ = nullptr, *mana_ = nullptr;
    std::vector<int> offered_; // header lines behind the entries of lstadtkann
    std::vector<int> built_;   // and of lstadthat
};

} // namespace vallorn::game
