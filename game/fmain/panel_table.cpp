// SPDX-License-Identifier: GPL-2.0-or-later
// The rows of the panel descriptions and of the side bar's buttons.
#include "game/fmain/panel_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vallorn::game {

namespace {
using enum PanelDrag;

// The menu screens are built by their own classes; their rows say where
// they take part: their pictures, centring and closing.
constexpr PanelDescription kPanels[] = {
    {.name = "xDesinerInfo", .centred = true, .ownStartupStep = true},
    {.name = "xhmenu",
     .buttons =
         {{{"bcampain", 0, 10}, {"beinzel", 0, 11}, {"boptions", 0, 12}, {"binfo", 0, 13}, {"bende", 0, 14}}},
     .centred = true,
     .picturesOnly = true,
     .ownStartupStep = true},
    {.name = "xoptions",
     .buttons = {{{"ok2", 0, 20}, {"speicheropt", 0, 21}}},
     .centred = true,
     .closesOnMainMenu = true,
     .ownStartupStep = true},
    {.name = "xeinzel",
     .buttons = {{{"bback1", 0, 30}, {"bgamestart1", 0, 31}}},
     .centred = true,
     .ownStartupStep = true},
    {.name = "xinitialgame", .buttons = {{{"bback2", 0, 40}}}, .centred = true, .ownStartupStep = true},
    // The game menu: the shell builds it with its buttons in a column.
    {.name = "xgoptions",
     .caption = "Spiel Optionen",
     .width = 500,
     .height = 348,
     .buttons = {{{"bsave1", 220, 60},
                  {"bcanc", 220, 61},
                  {"boptions2", 220, 62},
                  {"bhmenu", 220, 63},
                  {"bende1", 220, 64}}},
     .centred = true,
     .closesOnMainMenu = true,
     .ownStartupStep = true},
    // The in-game dialogs; OK is the last button.
    {.name = "xdiplo",
     .caption = "Diplomatie",
     .width = 440,
     .height = 360,
     .buttons = {{{"ok3", 120, 70}}},
     .drag = OwnHandlers,
     .mouseDown = "xdiploMouseDown",
     .mouseMove = "xdiploMouseMove",
     .bottomButtons = true,
     .centred = true,
     .closesOnMainMenu = true,
     .inGamePictureOrder = 1},
    {.name = "xhandel",
     .caption = "Handeln",
     .width = 540,
     .height = 360,
     .buttons = {{{"ehandelokgold", 160, 71}, {"ehandelokmana", 160, 72}, {"ok4", 120, 70}}},
     .drag = OwnHandlers,
     .mouseDown = "xhandelMouseDown",
     .mouseMove = "xhandelMouseMove",
     .bottomButtons = true,
     .centred = true,
     .closesOnMainMenu = true,
     .inGamePictureOrder = 2},
    {.name = "xauftrag",
     .caption = "Level Beschreibung",
     .width = 540,
     .height = 440,
     .buttons = {{{"epoints", 140, 81}, {"ok5", 120, 80}}},
     .drag = OwnHandlers,
     .mouseDown = "xauftragMouseDown",
     .mouseMove = "xauftragMouseMove",
     .bottomButtons = true,
     .centred = true,
     .closesOnMainMenu = true,
     .inGamePictureOrder = 3},
    {.name = "xstadt",
     .caption = "",
     .width = 560,
     .height = 420,
     .buttons = {{{"exeinhbau", 180, 120}, {"exstadtbau", 180, 121}, {"ok6", 120, 122}}},
     .drag = OwnHandlers,
     .mouseDown = "xstadtMouseDown",
     .mouseMove = "xstadtMouseMove",
     .bottomButtons = true,
     .centred = true,
     .closesOnMainMenu = true,
     .hidesForComputer = true,
     .inGamePictureOrder = 4},
    {.name = "xresourcen",
     .caption = "",
     .width = 420,
     .height = 300,
     .buttons = {{{"ok8", 120, 110}}},
     .drag = OwnHandlers,
     .mouseDown = "xresourcenMouseDown",
     .mouseMove = "xresourcenMouseMove",
     .bottomButtons = true,
     .centred = true,
     .closesOnMainMenu = true,
     .inGamePictureOrder = 7},
    {.name = "xerforschung",
     .caption = "Forschung",
     .width = 580,
     .height = 440,
     .buttons = {{{"eerforschen", 140, 101}, {"ok7", 120, 100}}},
     .drag = OwnHandlers,
     .mouseDown = "xerforschungMouseDown",
     .mouseMove = "xerforschungMouseMove",
     .bottomButtons = true,
     .centred = true,
     .closesOnMainMenu = true,
     .hidesForComputer = true,
     .inGamePictureOrder = 8},
    // Training and the extensions cover the city dialog: its size.
    {.name = "xeinhbau",
     .caption = "Truppe ausbilden",
     .width = 560,
     .height = 420,
     .buttons = {{{"eerzeugearmy", 140, 123}, {"ok9", 120, 124}}},
     .drag = OwnHandlers,
     .mouseDown = "xeinhbauMouseDown",
     .mouseMove = "xeinhbauMouseMove",
     .bottomButtons = true,
     .centred = true,
     .closesOnMainMenu = true,
     .hidesForComputer = true,
     .inGamePictureOrder = 6},
    {.name = "xstadtupgr",
     .caption = "",
     .width = 560,
     .height = 420,
     .buttons = {{{"estdupgr", 140, 125}, {"ok10", 120, 126}}},
     .drag = OwnHandlers,
     .mouseDown = "xstadtupgrMouseDown",
     .mouseMove = "xstadtupgrMouseMove",
     .bottomButtons = true,
     .centred = true,
     .closesOnMainMenu = true,
     .hidesForComputer = true,
     .inGamePictureOrder = 5},
    // Just wide enough for the statistics grid, whose panel fits it so.
    {.name = "xgamestat",
     .caption = "Spiel Statistik",
     .width = 793,
     .height = 342,
     .buttons = {{{"ok11", 120, 82}}},
     .drag = SharedMouseDown,
     .mouseMove = "xgamestatMouseMove",
     .bottomButtons = true,
     .centred = true,
     .closesOnMainMenu = true,
     .inGamePictureOrder = 9},
    // The troop dialog, built by its own class.
    {.name = "xeinh",
     .buttons = {{{"ok12", 0, 130}, {"eaufteilen", 0, 131}, {"eaufloesen", 0, 133}}},
     .drag = SharedMouseDown,
     .mouseMove = "xeinhMouseMove",
     .centred = true,
     .closesOnMainMenu = true,
     .hidesForComputer = true,
     .inGamePictureOrder = 10},
};

// Keeps the rows for panels and side-bar buttons as compile-time constants and hands out read-only
// views of them. rowsAreSound is evaluated by the static_assert, so a row that contradicts itself
// stops the build instead of failing in play. A caller takes all rows, or finds one by name with
// panelDescription, and passes a row to buttonsOf to get the button slots in use. The tables live
// for the whole run, so spans and references to them stay valid. In the side-bar rows, only egmenu
// is left usable at a hand-over.
constexpr SideBarButton kSideBarButtons[] = {
    {"egmenu", 50, false},  {"erbeenden", 51, true}, {"estadt", 52, true},  {"etruppe", 53, true},
    {"ediploma", 54, true}, {"ehandel", 55, true},   {"eforsch", 56, true}, {"eauftrag", 57, true},
};

// Checks each row on its own and stops at the first that breaks a rule. Rows are not compared with
// each other, so whoever adds one has to keep its name and its inGamePictureOrder distinct from
// the others.
constexpr bool rowsAreSound() {
    for (const PanelDescription& panel : kPanels) {
        const bool ownHandlers = panel.drag == OwnHandlers;
        // A mouseDown name and OwnHandlers must come together or not at all. xgamestat passes with
        // an empty mouseDown because it uses the shared handler; a row with OwnHandlers and no
        // mouseDown gives true != false and is refused.
        if (ownHandlers != !panel.mouseDown.empty()) return false;
        // Refuses both mismatches in one comparison: a dragging panel without a mouseMove gives
        // true == true, a fixed panel that names one gives false == false. A fixed panel without a
        // handler, such as xoptions, gives false == true and passes.
        if ((panel.drag != None) == panel.mouseMove.empty()) return false;
        // Width 0 marks a panel built by its own class, so it cannot also ask the shell to lay out
        // its buttons. The reverse is allowed: xgoptions has a size but no bottom buttons.
        if (panel.bottomButtons && panel.width == 0) return false;
        // The order counts only within the in-game step, which a panel with its own start-up step
        // does not take part in, so a number here would have no effect.
        if (panel.ownStartupStep && panel.inGamePictureOrder != 0) return false;
    }
    return true;
}
// Has to stand after kPanels and rowsAreSound, since both are needed to evaluate it. A new rule in
// the function should also be named in this message.
static_assert(rowsAreSound(), "a dragging panel names its handlers, a shell-built one has a size, a menu "
                              "screen has no in-game order");
} // namespace

// The span takes its length from the array, so a new row needs no count to be changed.
std::span<const PanelDescription> panelDescriptions() {
    return kPanels;
}

// Searches the rows one after another and compares the whole name, including upper and lower case:
// "xDesinerInfo" is found, "xdesinerinfo" is not. With two rows of the same name, the first would
// be returned.
const PanelDescription& panelDescription(std::string_view name) {
    const auto* found = std::ranges::find(kPanels, name, &PanelDescription::name);
    // Without this test a misspelt name would read past the end of the table.
    if (found == std::end(kPanels)) throw std::out_of_range("no panel description for " + std::string(name));
    return *found;
}

std::span<const SideBarButton> sideBarButtons() {
    return kSideBarButtons;
}

// The result points into the row passed in, so that row must outlive it. A temporary copy of a
// description would leave the span dangling.
std::span<const PanelButton> buttonsOf(const PanelDescription& panel) {
    // Unused slots of the five have an empty name, and the first of them ends the list: xgamestat
    // gives one button, xDesinerInfo none. xhmenu fills all five, so the search returns the end of
    // the array and the span covers them all. Buttons must therefore be entered without gaps, or
    // those after the gap are left out.
    const auto end = std::ranges::find(panel.buttons, std::string_view(), &PanelButton::name);
    return {panel.buttons.begin(), end};
}

} // namespace vallorn::game
