// SPDX-License-Identifier: GPL-2.0-or-later
// The dialog frame: opening and closing the in-game dialogs, sub-panels and
// dragging, with the drag handlers of the panels the panel table lets drag.
#include "game/fmain/dialog_frame.h"

#include "game/fmain/map_view.h"
#include "game/fmain/panel_table.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"

#include <algorithm>
#include <string>

namespace vallorn::game {

// Opens and closes boxes over the map and lets the mouse drag them. The constructor walks the
// panel table twice: first for the mouse-down operations, where panels may have their own or share
// one, then for the mouse-move operations and the binding of both events. A mouse-down stores an
// anchor in the view context, and later moves shift the box by the distance from it. open and
// close work as a pair, as they switch the side bar and map input off and on.
DialogFrame::DialogFrame(Tfmain& form) : form_(form) {
    std::string sharing;
    for (const PanelDescription& panel : panelDescriptions()) {
        const std::string box(panel.name);
        if (panel.drag == PanelDrag::OwnHandlers)
            form.addMouseOperation(std::string(panel.mouseDown),
                                   "dialog frame: notes where a drag of " + box + " starts",
                                   [this](const forms::MouseArgs& m) { storeAnchor(m); });
        if (panel.drag == PanelDrag::SharedMouseDown) sharing += (sharing.empty() ? "" : " or ") + box;
    }
    if (!sharing.empty())
        form.addMouseOperation(std::string(kSharedDragMouseDown),
                               "dialog frame: notes where a drag of " + sharing + " starts",
                               [this](const forms::MouseArgs& m) { storeAnchor(m); });
    for (const PanelDescription& panel : panelDescriptions()) {
        if (panel.drag == PanelDrag::None) continue;
        const std::string box(panel.name);
        // The move handler keeps this pointer, so the control must live as long as the operation
        // can be called.
        forms::Control* control = &form.control(box);
        form.addMouseOperation(std::string(panel.mouseMove),
                               "dialog frame: drags the dialog " + box +
                                   " while the option cverschieb is ticked, kept on the screen",
                               [this, control](const forms::MouseArgs& m) { drag(*control, m); });
        const std::string_view mouseDown =
            panel.drag == PanelDrag::SharedMouseDown ? kSharedDragMouseDown : panel.mouseDown;
        form.bindEvent(control, forms::Event::MouseDown, std::string(mouseDown));
        form.bindEvent(control, forms::Event::MouseMove, std::string(panel.mouseMove));
    }
}

void DialogFrame::open(Tfmain& form, forms::Control& box) {
    form.sideBar().setEnabled(false);
    form.context().view.mapInputEnabled = false;
    box.show();
}

// Openings are not counted: one close unlocks the map whatever else is showing. A box over an open
// dialog therefore needs openSub and closeSub.
void DialogFrame::close(Tfmain& form, forms::Control& box) {
    form.sideBar().setEnabled(true);
    form.context().view.mapInputEnabled = true;
    box.hide();
}

void DialogFrame::openSub(Tfmain&, forms::Control& box) {
    box.show();
}

void DialogFrame::closeSub(Tfmain& form, forms::Control& box) {
    box.hide();
    paintMapPicture(form);
}

void DialogFrame::paintMapPicture(Tfmain& form) {
    // FormPaint hands the map image its picture and place; the view draws it.
    form.mapView().FormPaint();
}

void DialogFrame::storeAnchor(const forms::MouseArgs& mouse) {
    // Stored whatever the option: ticking it later drags from here.
    GameContext& context = form_.context();
    context.view.dragAnchorX = mouse.x;
    context.view.dragAnchorY = mouse.y;
}

void DialogFrame::drag(forms::Control& panel, const forms::MouseArgs& mouse) {
    if (!mouse.left || !currentOptions(form_).movableDialogs) return;
    const GameContext& context = form_.context();
    // With the anchor at 10, the mouse at 25 and the box at 100, the box moves to 115. On a screen
    // 800 wide, a box of width 300 stops at 500. The lower bound is applied last, so a box wider
    // than the screen sits at 0. The anchor stays fixed during the drag, which only works for
    // mouse positions measured from the box.
    panel.setLeft(std::max(
        std::min(panel.left() + mouse.x - context.view.dragAnchorX, context.view.screenWidth - panel.width()),
        0));
    panel.setTop(std::max(std::min(panel.top() + mouse.y - context.view.dragAnchorY,
                                   context.view.screenHeight - panel.height()),
                          0));
    paintMapPicture(form_);
    form_.repaint();
}

} // namespace vallorn::game
