// SPDX-License-Identifier: GPL-2.0-or-later
// The research panel xerforschung ("Forschung"): the technologies the current
// player may research now and those he has researched, the description and
// cost of the chosen one, and research itself, which pays the cost in
// research points and adds the technology to the player's list at once. The
// computer player researches through the same operations.
#pragma once

#include <vector>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

class ResearchPanel {
  public:
    explicit ResearchPanel(Tfmain& form);

    void eforschClick();
    void eforschansichtClick();
    void lzuerfClick();
    void lerfClick();
    void eerforschenClick();
    void ok7Click();

    // The technology record behind entry `entry` of lzuerf; -1 outside the list.
    int researchableRecord(int entry) const {
        return entry >= 0 && static_cast<std::size_t>(entry) < researchable_.size()
                   ? researchable_[static_cast<std::size_t>(entry)]
                   : -1;
    }

  private:
    void addControls();
    // Shows the description of technology record k (-1: none chosen).
    void showDescription(int k);

    Tfmain& form_;
    forms::Control& panel_;           // xerforschung
    forms::Control& message_;         // lmess
    forms::Control& researchBar_;     // lforschung2 on the resource bar
    // The panel's own controls, kept as they are built.
    forms::Control* toResearch_ = nullptr;   // lzuerf
    forms::Control* researchedList_ = nullptr; // lerf
    forms::Control* description_ = nullptr;  // mtecdescr
    forms::Control* cost_ = nullptr;         // lteccosts
    forms::Control* available_ = nullptr;    // vtcp
    // The technology record (its index in tecno.dat) behind each entry of
    // lzuerf and lerf: two technologies may share a name, so an entry is
    // never looked up again by its text.
    std::vector<int> researchable_;
    std::vector<int> researched_;
};

} // namespace vallorn::game
