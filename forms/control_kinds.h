// SPDX-License-Identifier: GPL-2.0-or-later
// What each kind of control is, in one table: how a click changes it, which
// event a changed choice fires, what a script reads from it and writes into
// it, whether it is a menu entry or a timer, whether the mouse is its own.
// The program's input functions, the script values and the Qt view all ask
// this table instead of listing kinds, so a new kind is one new row.
#pragma once

#include "forms/control.h"

#include <cstddef>
#include <string_view>

namespace vallorn::forms {

// How many kinds there are (the last one is MenuItem).
inline constexpr std::size_t kControlKindCount = static_cast<std::size_t>(ControlKind::MenuItem) + 1;

// What a click does to the control's own state before its Click runs.
enum class ClickEffect {
    None,
    Toggle,       // a check box
    Check,        // a radio button
    CheckInGroup, // a speed button with a group index stays down
    MenuCheck,    // a menu item: an auto-check item toggles, a radio item becomes checked
};

// The value a script's "set FORM.CONTROL VALUE" writes, and what "itemindex" reads.
enum class ScriptValue {
    Text,       // caption or text
    Checked,    // "1" or "0"
    Position,   // a number within min..max
    ActivePage, // the index of the shown tab sheet
    ItemIndex,  // the chosen item, -1 for none
    FileName,   // the chosen file, by name
};

// What a script reads as the control's content, and what "count" counts.
enum class Content {
    Text,  // one line: the caption or text
    Lines, // the memo lines
    Items, // the list items, one "i: text" line each, " *" after a selected one
    Cells, // the grid rows, cells joined by " | "
};

struct KindTraits {
    ControlKind kind;
    std::string_view name; // "GroupBox", "Label", ... (script listings)
    bool menu;             // a menu or menu item: reached through its menu, never shown itself
    bool timer;            // never shown; its enabled state runs the Timer event
    ClickEffect click;     // what a click changes before Click runs
    bool choiceFiresClick; // a new choice of item fires Click, not Change
    ScriptValue value;     // what a script writes
    Content content;       // what a script reads
    bool passive;          // does nothing with the mouse itself: a left click is its Click
    bool growsWithText;    // with autoSize, the control takes the size of its text
    bool placedByParent;   // its parent control (a page control) places and shows it
    // A user clicks it to make something happen: its click runs an operation
    // or changes the control itself (Program::clickNeedsOperation); labels,
    // boxes, pictures and lists are not clicked that way.
    bool clickable;
};

// The row of a kind; every kind has one.
const KindTraits& traitsOf(ControlKind kind);
inline const KindTraits& traitsOf(const Control& control) {
    return traitsOf(control.kind());
}

} // namespace vallorn::forms
