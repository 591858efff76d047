// Bringing one widget up to date with its control: geometry, visibility,
// colours, font and the values of its kind. Every setter compares first, so a
// sync that finds nothing changed leaves the widget (and the user's cursor,
// selection and scroll position) alone.
#pragma once

#include "forms/control.h"

#include <QRect>

class QWidget;

namespace vallorn::qtview {

// Where the control lies in its parent widget: its bounds, or the parent's
// client area for aligned controls.
QRect controlGeometry(const forms::Control& control);

// The properties every widget shares.
void syncCommon(const forms::Control& control, QWidget& widget);
// The values of the control's kind.
void syncKind(const forms::Control& control, QWidget& widget);

// "9" a digit, "0" a required digit, "L"/"l" letters, "A"/"a" letters or
// digits, as the window library wrote masks ("!99/99/0000;1;_"), in Qt's
// notation ("99/99/9999;_" with optional positions as Qt writes them).
QString toQtInputMask(std::string_view editMask);

} // namespace vallorn::qtview
