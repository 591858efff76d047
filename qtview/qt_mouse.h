// The mouse button of a Qt event as the forms name it.
#pragma once

#include "forms/events.h"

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

} // namespace vallorn::qtview
