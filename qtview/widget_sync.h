// SPDX-License-Identifier: GPL-2.0-or-later
// Bringing one widget up to date with what every control has: geometry,
// visibility, colours, font (the values of each kind are its adapter's).
// Every setter compares first, so a sync that finds nothing changed leaves
// the widget (and the user's cursor, selection and scroll position) alone.
#pragma once

#include "forms/control.h"
#include "qtview/control_adapter.h"

#include <QRect>

class QWidget;

namespace vallorn::qtview {

// Where the control lies in its parent widget: its bounds, or the parent's
// client area for aligned controls.
QRect controlGeometry(const forms::Control& control);

// The properties every widget shares; `roles` are those of the control's adapter.
void syncCommon(const forms::Control& control, QWidget& widget, const PaletteRoles& roles);

// An edit mask of our controls ("!99/99/0000;1;_": "9" a digit, "0" a
// required digit, "L"/"l" letters, "A"/"a" letters or digits) in Qt's
// notation ("99/99/9999;_" with optional positions as Qt writes them).
QString toQtInputMask(std::string_view editMask);

} // namespace vallorn::qtview
