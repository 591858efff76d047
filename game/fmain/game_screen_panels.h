// SPDX-License-Identifier: GPL-2.0-or-later
// The three parts of the game screen: the side bar xgmenu at the right edge
// (player and round, unit picture, the eight buttons, the debug memo), the
// resource bar xresourc along the top with the message line lmess, and the
// map area xmap, never shown, holding the map picture iland. The start-up
// places them; the map, turns and dialogs fill them.
#pragma once

namespace vallorn::game {

class Tfmain;

// Design sizes the start-up relies on.
inline constexpr int kSideBarWidth = 160;
inline constexpr int kResourceBarHeight = 33;
inline constexpr int kMessageLeft = 520;
inline constexpr int kMessageTop = 9;
inline constexpr int kMessageWidth = 330;

class GameScreenPanels {
  public:
    explicit GameScreenPanels(Tfmain& form);

    // Lays the side bar out for its height (the screen's), once it is placed.
    static void fitSideBar(Tfmain& form);
};

} // namespace vallorn::game
