// SPDX-License-Identifier: GPL-2.0-or-later
// What the script commands print, compare and set: the value of a target
// ("fmain.ok1", "fmain.ok1.visible", "fmain.currentPlayer", "doc") and a
// control's state set from a text.
#pragma once

#include "forms/program.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::forms {

// A value as CP1252 lines. Single values have one line; memos, lists, grids
// and the document have one line per line or item.
struct TargetValue {
    bool multiLine = false;
    std::vector<std::string> lines;
    // Single line, or the lines joined with "|" (what expect compares with).
    std::string joined() const;
};

// Resolves FORM.CONTROL, FORM.CONTROL.PROPERTY, FORM.STATE, FORM.PROPERTY or
// "doc" (section: one section of the document, header to "##").
// Throws std::invalid_argument naming what is unknown.
TargetValue readTarget(const Program& program, std::string_view target,
                       const std::optional<std::string>& section);

// The state a script's "set" gives a control: the text of edits, memos and
// labels; 1/0 for boxes, radio buttons and check menu items; a number for
// scroll positions and list indexes; a file name for a file list. No event
// runs. Throws std::invalid_argument for a value that does not fit.
void setControlValue(Control& control, std::string_view value);

// "select": chooses the first item equal to text (toggles it in a
// multi-selection list). Throws std::invalid_argument when there is none.
void selectItem(Control& control, std::string_view text);

// Form and control of "FORM.CONTROL"; throws std::invalid_argument.
Form& resolveForm(const Program& program, std::string_view formName);
Control& resolveControl(const Program& program, std::string_view target);

} // namespace vallorn::forms
