// SPDX-License-Identifier: GPL-2.0-or-later
// The adapter families: each answers the kinds it shows and nullptr for the
// others. control_adapter.cpp asks them in turn.
#pragma once

#include "qtview/control_adapter.h"

namespace vallorn::qtview {

// Group boxes, panels, labels, page controls, tab sheets, images.
const ControlAdapter* boxAdapter(forms::ControlKind kind);
// Push, picture and speed buttons, check boxes, radio buttons, radio groups.
const ControlAdapter* buttonAdapter(forms::ControlKind kind);
// Edits, mask edits, memos.
const ControlAdapter* textAdapter(forms::ControlKind kind);
// List boxes, file lists, combo boxes, string grids.
const ControlAdapter* listAdapter(forms::ControlKind kind);
// Scroll bars, track bars, progress bars, up-downs.
const ControlAdapter* rangeAdapter(forms::ControlKind kind);

// The palette roles of controls whose text the player types or picks from:
// the base colours, the plain font.
PaletteRoles textBoxRoles();

} // namespace vallorn::qtview
