// SPDX-License-Identifier: GPL-2.0-or-later
// The building on the selected hex: estadtClick opens the settlement panel
// xstadt for a village or city of the current player (its population, its
// yield per round and the way to the training and extension sub-panels), or
// the resource panel xresourcen for any gold mine or mana source (its
// production and owner). Another player's town is refused; a hex without a
// building shows a message or, with the option ctruppe, the troop dialog.
// The computer player opens its towns through the same operation.
#pragma once

#include "forms/control.h"
#include "game/fmain/figure_pictures.h"
#include "game/fmain/rules_access.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace vallorn::game {

class Tfmain;

// What a gold mine or mana source produces per round, as the resource panel
// words it: "5 Gold und 3 Mana", "3 Mana", "5 Gold" or "". The numbers stand
// as the table writes them; gold and mana are their values.
std::string productionText(const std::string& goldText, std::int64_t gold, const std::string& manaText,
                           std::int64_t mana, const std::string& goldName, const std::string& manaName);

// Gives a sub-panel of the settlement panel (training, extensions) the
// settlement panel's size, so that it covers it exactly when both are
// centred, and keeps its buttons centred along the bottom.
void coverSettlementPanel(Tfmain& form, std::string_view box, std::initializer_list<const char*> buttons);

class SettlementPanel {
  public:
    explicit SettlementPanel(Tfmain& form);

    void estadtClick();
    void ok6Click();
    void ok8Click();

    // estadtClick with the object entry on the selected hex already found
    // at line `entry` (the extension panel, after building, shows the town
    // anew).
    void showEntry(int entry);
    // The population label alone, as building an extension grows it.
    void showPopulation(std::int64_t population);

  private:
    void addControls();
    // The debug trace of opening the selected hex.
    void traceOpening(const rules::RulesContext& rules) const;
    // The panel of the object entry at line `entry`, if it is a building.
    void openBuilding(const rules::RulesContext& rules, int entry);
    void showResource(int entry, int settings);
    void showTown(const rules::RulesContext& rules, int entry, int settings);

    forms::Control& control(const char* name);

    Tfmain& form_;
    forms::Control* townBox_ = nullptr;     // xstadt
    forms::Control* resourceBox_ = nullptr; // xresourcen
    FigurePictures pictures_;
    // The panels' controls, looked up once; the training and extension
    // panels (sazahl, laufr, the sub-panels) are made before this one.
    forms::Control *town_ = nullptr, *picture_ = nullptr, *population_ = nullptr, *gold_ = nullptr,
                   *mana_ = nullptr, *research_ = nullptr, *count_ = nullptr, *extensionTitle_ = nullptr;
    forms::Control *resourceName_ = nullptr, *resourcePicture_ = nullptr, *production_ = nullptr,
                   *owner_ = nullptr, *training_ = nullptr, *extensions_ = nullptr;
};

} // namespace vallorn::game
