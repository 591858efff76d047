// SPDX-License-Identifier: GPL-2.0-or-later
// What a form asks of whoever shows it (the Qt view or the script runner):
// a modal loop and an immediate repaint. A program without a host runs modal
// forms to an immediate mrCancel and never paints.
#pragma once

namespace vallorn::forms {

class Form;

class FormHost {
  public:
    virtual ~FormHost() = default;
    // Handles events until form.modalResult() is not mrNone or the form is
    // hidden. The form is already visible when this is called.
    virtual void runModal(Form& form) = 0;
    // Paints the form now, in the middle of an operation.
    virtual void repaint(Form& form) = 0;
};

} // namespace vallorn::forms
