// SPDX-License-Identifier: GPL-2.0-or-later
// Events a control or form can receive, and the arguments their handlers get.
//
// An event of control C is handled by the operation bound to it, by default
// the operation named C's name + the event's suffix ("ok1" + "Click" =
// "ok1Click"); events of the form itself use "Form" ("FormActivate",
// "FormCloseQuery", "FormMouseDown"). Form::bindEvent overrides the default,
// e.g. the game window's mouse events are handled by "ilandMouseDown".
#pragma once

#include <string_view>

namespace vallorn::forms {

enum class Event {
    Click,
    DblClick,
    Change,
    MouseDown,
    MouseUp,
    MouseMove,
    KeyPress,
    Timer,
    Activate,
    Paint,
    Show,
    Hide,
    CloseQuery,
    Close,
    Resize,
    Scroll,
    // The player's key for full screen (F11): the form's handler switches
    // its window between full screen and the window it was.
    ToggleFullScreen,
};

// "Click", "DblClick", "Change", "MouseDown", ... as in the handler names.
std::string_view eventSuffix(Event event);

enum class MouseButton { None, Left, Right, Middle };

// What a mouse handler receives (button, shift state, x, y): the
// button that went down or up (None for a move), the buttons and keys held
// (for an up event the released button is no longer held), and the position
// relative to the control (or the form's client area).
struct MouseArgs {
    MouseButton button = MouseButton::None;
    bool left = false;
    bool right = false;
    bool middle = false;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool doubleClick = false;
    int x = 0;
    int y = 0;
};

// Who asks a form to close: its own program (a "Beenden" button, a dialog's
// OK), or the player from the window's frame (the close box, Alt+F4).
enum class CloseRequest { Program, Player };

// What an operation may receive or give back, depending on its kind.
struct EventArgs {
    MouseArgs mouse;                                   // mouse handlers
    bool canClose = true;                              // FormCloseQuery may clear it
    CloseRequest closeRequest = CloseRequest::Program; // who asks FormCloseQuery
    char key = 0;                                      // KeyPress handlers may change or clear it
};

} // namespace vallorn::forms
