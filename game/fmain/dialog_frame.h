// SPDX-License-Identifier: GPL-2.0-or-later
// What the in-game dialogs share: opening and closing over the map, sub-panels
// that open over an open dialog, and dragging with the mouse.
//
// Every dialog is a group box on the game window, hidden until opened. An
// open dialog locks the side bar and the map; its OK unlocks them. Sub-panels
// (training, extensions, statistics over the objectives) leave both alone and
// repaint the map picture when they close. All dialogs share one drag anchor:
// a mouse-down on a box stores where the drag starts, a mouse-move with the
// left button drags the box while the option cverschieb is ticked, kept on
// the screen.
#pragma once

#include "forms/events.h"

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

class DialogFrame {
  public:
    // Registers the mouse-down and mouse-move handlers of every panel the
    // panel table lets drag and binds them to the boxes' events.
    explicit DialogFrame(Tfmain& form);

    // Disables the side bar, locks the map and shows the box.
    static void open(Tfmain& form, forms::Control& box);
    // Enables the side bar, unlocks the map and hides the box.
    static void close(Tfmain& form, forms::Control& box);
    // Shows or hides a sub-panel over an open dialog; the side bar and map
    // input stay as they are. Hiding repaints the map picture, which clears
    // what the box covered.
    static void openSub(Tfmain& form, forms::Control& box);
    static void closeSub(Tfmain& form, forms::Control& box);
    // Draws the map picture at the map's place again.
    static void paintMapPicture(Tfmain& form);

  private:
    void storeAnchor(const forms::MouseArgs& mouse);
    void drag(forms::Control& panel, const forms::MouseArgs& mouse);

    Tfmain& form_;
};

} // namespace vallorn::game
