// SPDX-License-Identifier: GPL-2.0-or-later
// The troop dialog xeinh ("Truppen Optionen") for the selected troop of the
// current player: it shows the troop's strengths and weaknesses against
// other unit types and the terrain it stands on, and moves the whole troop
// or part of it one hex in one of six directions: into an empty hex (move or
// split), onto a troop of its own type (merge) or onto an enemy (attack). It
// also disbands the troop (both mouse buttons) and can be dragged. The
// computer player walks its troops through the same operations.
#pragma once

#include "data/map_tables.h"
#include "document/line_store.h"
#include "document/sections.h"
#include "forms/events.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

class TroopDialogPanel {
  public:
    explicit TroopDialogPanel(Tfmain& form);

    void etruppeClick();
    void seinhzahlChange();
    void eaufteilenClick();
    void eaufloesenMouseDown(const forms::MouseArgs& mouse);
    void ok12Click();

  private:
    void addControls();
    void fillAdvantages(const std::string& type);
    void fillTerrain();

    // The three things a step of the dialog can be, given the key lines of
    // the troop (source) and of the troop on the target (when there is one).
    struct Step {
        int source = -1;
        sections::MapPosition target;
        std::string terrain;
        std::string facing;      // "l", "r" or "" (unchanged)
        std::int64_t moving = 0; // k, the slider position
        std::int64_t size = 0;   // n, the troop size
    };
    void moveOrSplit(const Step& step);
    void merge(const Step& step, int target);
    void attack(const Step& step, int target);
    void redrawAfterAction();

    Tfmain& form_;
    forms::Control* panel_ = nullptr; // xeinh
    // The dialog's controls and the side bar's troop picture and points,
    // looked up once when the dialog is built.
    forms::Control* picture_ = nullptr;
    forms::Control* sidePicture_ = nullptr;
    forms::Control* slider_ = nullptr;
    forms::Control* count_ = nullptr;
    forms::Control* advantagesMemo_ = nullptr;
    forms::Control* terrainName_ = nullptr;
    forms::Control* terrainCost_ = nullptr;
    forms::Control* movePoints_ = nullptr;
    std::array<forms::Control*, 6> directionButtons_{}; // in the order of the direction table
    // The army advantages as parsed from the table when it stood at
    // advantagesRead_: the computer player opens the dialog for every step
    // of every troop, and the table stays the same through a game.
    std::vector<Advantage> advantages_;
    std::optional<LineStore::Mark> advantagesRead_;
};

} // namespace vallorn::game
