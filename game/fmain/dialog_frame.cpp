// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/fmain/dialog_frame.h"

#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"

#include <algorithm>
#include <string>

namespace vallorn::game {

namespace {
struct DragHandlers {
    const char* box;
    const char* mouseDown;
    const char* mouseMove;
    bool sharesMouseDown = false;
};
constexpr const char* kSharedMouseDown = "dlgschiebclick";
// The statistics and the troop dialog share one mouse-down handler by name.
constexpr DragHandlers kDialogs[] = {
    {"xauftrag", "xauftragMouseDown", "xauftragMouseMove"},
    {"xdiplo", "xdiploMouseDown", "xdiploMouseMove"},
    {"xhandel", "xhandelMouseDown", "xhandelMouseMove"},
    {"xerforschung", "xerforschungMouseDown", "xerforschungMouseMove"},
    {"xresourcen", "xresourcenMouseDown", "xresourcenMouseMove"},
    {"xstadt", "xstadtMouseDown", "xstadtMouseMove"},
    {"xstadtupgr", "xstadtupgrMouseDown", "xstadtupgrMouseMove"},
    {"xeinhbau", "xeinhbauMouseDown", "xeinhbauMouseMove"},
    {"xgamestat", kSharedMouseDown, "xgamestatMouseMove", true},
    {"xeinh", kSharedMouseDown, "xeinhMouseMove", true},
};
} // namespace

DialogFrame::DialogFrame(Tfmain& form) : form_(form) {
    for (const DragHandlers& dialog : kDialogs) {
        const std::string box = dialog.box;
        if (dialog.sharesMouseDown) continue;
        form.addMouseOperation(dialog.mouseDown, "dialog frame: notes where a drag of " + box + " starts",
                               [this](const forms::MouseArgs& m) { storeAnchor(m); });
    }
    form.addMouseOperation(kSharedMouseDown, "dialog frame: notes where a drag of xgamestat or xeinh starts",
                           [this](const forms::MouseArgs& m) { storeAnchor(m); });
    for (const DragHandlers& dialog : kDialogs) {
        const std::string box = dialog.box;
        form.addMouseOperation(dialog.mouseMove,
                               "dialog frame: drags the dialog " + box +
                                   " while the option cverschieb is ticked, kept on the screen",
                               [this, box](const forms::MouseArgs& m) { drag(box, m); });
        const forms::Control* control = &form.control(box);
        form.bindEvent(control, forms::Event::MouseDown, dialog.mouseDown);
        form.bindEvent(control, forms::Event::MouseMove, dialog.mouseMove);
    }
}

void DialogFrame::open(Tfmain& form, std::string_view box) {
    form.control("xgmenu").setEnabled(false);
    form.context().mapInputEnabled = false;
    form.control(box).show();
}

void DialogFrame::close(Tfmain& form, std::string_view box) {
    form.control("xgmenu").setEnabled(true);
    form.context().mapInputEnabled = true;
    form.control(box).hide();
}

void DialogFrame::openSub(Tfmain& form, std::string_view box) {
    form.control(box).show();
}

void DialogFrame::closeSub(Tfmain& form, std::string_view box) {
    form.control(box).hide();
    paintMapPicture(form);
}

void DialogFrame::paintMapPicture(Tfmain& form) {
    // FormPaint hands the map image its picture and place; the view draws it.
    form.call("FormPaint");
}

void DialogFrame::storeAnchor(const forms::MouseArgs& mouse) {
    // Stored whatever the option: ticking it later drags from here.
    GameContext& context = form_.context();
    context.dragAnchorX = mouse.x;
    context.dragAnchorY = mouse.y;
}

void DialogFrame::drag(std::string_view box, const forms::MouseArgs& mouse) {
    if (!mouse.left || !currentOptions(form_).movableDialogs) return;
    const GameContext& context = form_.context();
    forms::Control& panel = form_.control(box);
    panel.setLeft(std::max(
        std::min(panel.left() + mouse.x - context.dragAnchorX, context.screenWidth - panel.width()), 0));
    panel.setTop(std::max(
        std::min(panel.top() + mouse.y - context.dragAnchorY, context.screenHeight - panel.height()), 0));
    paintMapPicture(form_);
    form_.repaint();
}

} // namespace vallorn::game
