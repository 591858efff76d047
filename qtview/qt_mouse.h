// SPDX-License-Identifier: GPL-2.0-or-later
// A Qt mouse event as the forms see it: button, held buttons and keys, position.
#pragma once

#include "forms/events.h"

#include <QMouseEvent>
#include <QPoint>
#include <Qt>

namespace vallorn::qtview {

inline forms::MouseButton buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return forms::MouseButton::Left;
    case Qt::RightButton:
        return forms::MouseButton::Right;
    case Qt::MiddleButton:
        return forms::MouseButton::Middle;
    default:
        return forms::MouseButton::None;
    }
}

// The event's buttons and keys at `at`, a point in the coordinates the
// receiving handler expects.
inline forms::MouseArgs mouseArgs(const QMouseEvent& event, QPoint at) {
    forms::MouseArgs args;
    args.button = buttonOf(event.button());
    args.left = event.buttons().testFlag(Qt::LeftButton);
    args.right = event.buttons().testFlag(Qt::RightButton);
    args.middle = event.buttons().testFlag(Qt::MiddleButton);
    args.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    args.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    args.alt = event.modifiers().testFlag(Qt::AltModifier);
    args.x = at.x();
    args.y = at.y();
    return args;
}

} // namespace vallorn::qtview
