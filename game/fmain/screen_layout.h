// SPDX-License-Identifier: GPL-2.0-or-later
// Where the parts of the game screen go for a window of a given client size:
// the side bar at the right edge over the whole height, the resource bar
// along the top over the rest of the width (a second line for the message
// below 1000 pixels), the map area below it, and the panels centred. The
// start-up lays the screen out for the size it measures; every resize of the
// window lays it out again, so the game screen follows the window.
#pragma once

namespace vallorn::game {

class Tfmain;

// A control's place within its parent, in pixels.
struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// The smallest client area the game screen is laid out for; a smaller
// window shows the top-left part of this layout.
inline constexpr int kMinimumLayoutWidth = 800;
inline constexpr int kMinimumLayoutHeight = 600;

struct GameScreenLayout {
    Box sideBar;     // xgmenu
    Box resourceBar; // xresourc
    Box map;         // xmap
    Box message;     // lmess, within the resource bar
};

// The layout for a client area of width x height (at least the minimum
// above). At a screen size the start-up measures it is the start-up's
// layout; messageHeight is the message line's own height, which stays.
GameScreenLayout gameScreenLayout(int width, int height, int messageHeight);

// The scroll offset of one axis of the map for a new map area: a map
// centred in the old area is centred in the new one; otherwise the point at
// the area's centre stays there, and a map larger than the new area stays
// within the drag limits (clampScrollOffset).
int followScrollOffset(int offset, int oldArea, int newArea, int picture);

// The resource bar's height and the message line's place for that width
// (start-up step 5 and every resize).
void placeResourceBar(Tfmain& form, int width);
// The side bar, resource bar, map area and the message line's width for
// the size (start-up step 17 and every resize).
void placeGameScreen(Tfmain& form, int width, int height);

// Lays the whole window out again for its new client size (the form's
// width and height): the game screen and the side bar's buttons, the
// background picture, every panel that lies centred for the old size
// (a dialog the player dragged elsewhere keeps its place), and the map's
// scroll offset, which keeps the point at the centre of the map area there
// and stays within the drag limits. screenWidth and screenHeight become the
// new size, so centring and dragging work within the window.
void layoutForWindow(Tfmain& form);

} // namespace vallorn::game
