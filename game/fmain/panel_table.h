// SPDX-License-Identifier: GPL-2.0-or-later
// One description per panel of the game window: its name, caption and size,
// its buttons with the menu pictures they show, whether the player can drag
// it, whether the way back to the main menu closes it, whether it goes out
// of sight while the computer plays and whether the start-up centres it;
// and the side bar's buttons with those a hand-over locks. The start-up,
// the shell panels, the dialog frame, the game menu, the turn sequence, the
// screen layout, the side bar and the computer player read these rows.
//
// Adding a side-bar panel: its panel class (.h/.cpp: its content, its
// buttons' operations, opening through DialogFrame), its row and its side-bar
// button in panel_table.cpp (the shell builds it, the start-up loads its
// pictures, the rest follows the flags), and its member in Tfmain
// (tfmain.h, made in tfmain.cpp). Its pictures need lines in the data set's
// menu picture index.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace vallorn::game {

struct PanelButton {
    std::string_view name{};
    // Its width on a panel the shell builds; 0 on a panel its own class builds.
    int width = 0;
    // The line of the menu picture index whose picture it shows.
    int pictureLine = 0;
};

// How the player drags a panel while the option cverschieb is ticked.
enum class PanelDrag {
    None,
    // Handlers of its own: mouseDown notes the anchor, mouseMove drags.
    OwnHandlers,
    // Its mouse-down is the one all shared-drag panels use
    // (kSharedDragMouseDown); mouseMove is its own.
    SharedMouseDown,
};

inline constexpr std::string_view kSharedDragMouseDown = "dlgschiebclick";

struct PanelDescription {
    std::string_view name{};
    // Caption and size where the shell panels build it from this row;
    // width 0 where the panel's own class builds it.
    std::string_view caption{};
    int width = 0;
    int height = 0;
    // Left to right on the panels the shell builds; the start-up loads their
    // pictures in the order of their lines.
    std::array<PanelButton, 5> buttons{};
    PanelDrag drag = PanelDrag::None;
    std::string_view mouseDown{}; // empty unless drag is OwnHandlers
    std::string_view mouseMove{}; // empty unless it drags
    // The shell panels build it with its buttons along the bottom edge.
    bool bottomButtons = false;
    bool centred = false;          // the start-up and every resize centre it
    bool closesOnMainMenu = false; // hidden on the way back to the main menu
    bool hidesForComputer = false; // moved out of sight during a computer turn
    // Its buttons show only their pictures: the start-up clears each caption
    // once the picture is loaded.
    bool picturesOnly = false;
    // The start-up prepares it (centring, pictures) in a step of its own: the
    // menu screens. Every other panel it prepares in its in-game step, in the
    // order of inGamePictureOrder (1 first; 0 after all others, in row order).
    bool ownStartupStep = false;
    int inGamePictureOrder = 0;
};

struct SideBarButton {
    std::string_view name{};
    int pictureLine = 0;
    // Disabled from a hand-over to the computer until its turn starts; the
    // way to the main menu enables it again.
    bool locksAtHandOver = false;
};

// Every described panel; the shell panels build theirs in this order.
std::span<const PanelDescription> panelDescriptions();
// The row of the panel named so; std::out_of_range when there is none.
const PanelDescription& panelDescription(std::string_view name);
// The side bar's buttons, top to bottom.
std::span<const SideBarButton> sideBarButtons();

// The buttons a row has (those with a name), left to right.
std::span<const PanelButton> buttonsOf(const PanelDescription& panel);

} // namespace vallorn::game
