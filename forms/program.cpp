// SPDX-License-Identifier: GPL-2.0-or-later
// Programs: their forms, and user input turned into dispatched operations.
#include "forms/program.h"

#include "forms/control_kinds.h"

#include <stdexcept>

namespace vallorn::forms {
// What a user can reach: enabled and shown, with all parents. Menu items are
// reached through their menu, which is never "shown" itself. The form may be
// hidden: the game's other forms are never shown, yet their buttons work.
bool Program::usable(const Control& control) {
    for (const Control* c = &control; c != nullptr; c = c->parent()) {
        // A kind with the menu trait is excused from the visibility test only. A disabled menu
        // still blocks its items, and one hidden parent of another kind blocks everything inside
        // it.
        if (!c->enabled() || (!c->visible() && !traitsOf(*c).menu)) return false;
    }
    return true;
}

Program::Program(std::string name, std::vector<std::string> args, platform::Platform& platform)
    : name_(std::move(name)), args_(std::move(args)), platform_(platform), dispatcher_(platform) {}

Program::~Program() = default;

// A linear search in creation order. The pointer stays owned by forms_; since the list holds
// unique_ptrs, adding further forms does not move the form it points to.
Form* Program::findForm(std::string_view name) const {
    for (const auto& form : forms_)
        if (sameName(form->name(), name)) return form.get();
    return nullptr;
}

Form& Program::form(std::string_view name) const {
    Form* found = findForm(name);
    if (found == nullptr) throw std::out_of_range("no form " + std::string(name) + " in " + name_);
    return *found;
}

// createForm calls this after constructing the form but before adding it, so a throw destroys the
// new form and leaves forms_ as it was. It keeps names unique, which lets findForm stop at the
// first match.
void Program::checkNewForm(const Form& form) const {
    if (findForm(form.name()) != nullptr)
        throw std::logic_error("form " + form.name() + " exists twice in " + name_);
}

Form& Program::mainForm() const {
    if (forms_.empty()) throw std::logic_error("program " + name_ + " has no forms");
    return *forms_.front();
}

// Counting comes before the call, so an operation that throws is counted too. The result is the
// form's own answer, which click uses to find out that nothing ran.
bool Program::fireCounted(Form& form, const Control* control, Event event, EventArgs& args) {
    if (form.handlerFor(control, event)) ++operationsRun_;
    return form.fire(control, event, args);
}

// The result of fireCounted is dropped on purpose: an event without a handler is no error here.
// Only click looks at it.
bool Program::dispatch(Form& form, const Control* control, Event event, EventArgs& args) {
    return dispatcher_.run([&] { fireCounted(form, control, event, args); });
}

// Unlike click and mouse, this does not ask whether the control is usable; a caller that cares
// must check first.
bool Program::fire(Form& form, const Control* control, Event event, EventArgs& args) {
    return dispatch(form, control, event, args);
}

// The mark is kept by address, not by name, so it holds for this one control object and must be
// set after the control exists.
void Program::markNoAction(const Control& control) {
    noAction_.insert(&control);
}

// Works by exclusion: each early false is a click that is marked or has an effect of its own. What
// is left needs a Click operation unless the control handles the press or the release.
bool Program::clickNeedsOperation(const Control& control) const {
    if (!traitsOf(control).clickable || noAction_.count(&control) != 0) return false;
    const Form& form = control.form();
    if (control.modalResult() != mrNone) return false;
    switch (traitsOf(control).click) {
    case ClickEffect::Toggle:
    case ClickEffect::Check:
        return false;
    case ClickEffect::CheckInGroup:
        // Group 0 falls through to the handler test, because click leaves such a button's checked
        // state alone and the click would otherwise do nothing.
        if (control.groupIndex() != 0) return false;
        break;
    case ClickEffect::MenuCheck:
        // Separators (caption "-") and items with sub-items have nothing to run either, so they
        // are excused along with auto-check items.
        if (control.autoCheck() || control.caption() == "-" || !form.children(&control).empty()) return false;
        break;
    case ClickEffect::None:
        break;
    }
    // Buttons that work with the mouse's press and release instead.
    return !form.handlerFor(&control, Event::MouseDown) && !form.handlerFor(&control, Event::MouseUp);
}

bool Program::activate() {
    Form& main = mainForm();
    EventArgs args;
    return dispatch(main, nullptr, Event::Activate, args);
}

bool Program::click(Control& control) {
    Form& form = control.form();
    // An ignored click counts as success, since no operation failed.
    if (!usable(control)) return true;
    // The control's own state changes before the handler runs, so the handler already sees the new
    // value.
    switch (traitsOf(control).click) {
    case ClickEffect::Toggle:
        control.setChecked(!control.checked());
        break;
    case ClickEffect::Check:
        control.setChecked(true);
        break;
    case ClickEffect::CheckInGroup:
        if (control.groupIndex() != 0) control.setChecked(true);
        break;
    case ClickEffect::MenuCheck:
        // A radio item ends up checked even when it was checked before; an ordinary item flips, so
        // a checked one gives false || !true and is cleared.
        if (control.autoCheck()) control.setChecked(control.radioItem() || !control.checked());
        break;
    case ClickEffect::None:
        break;
    }
    EventArgs args;
    // Decided before the handler runs, so that a handler which changes the caption, the group or
    // the sub-items cannot alter the verdict on this click.
    const bool needsOperation = clickNeedsOperation(control);
    const bool ok = dispatcher_.run([&] {
        if (!fireCounted(form, &control, Event::Click, args) && needsOperation)
            throw std::logic_error("a click on " + form.name() + "." + control.name() + " runs no operation");
    });
    // Done after the handler and outside the run, so a dialog button still ends its form when the
    // operation failed. The control's result is read again here, so a change made by the handler
    // counts.
    if (control.modalResult() != mrNone && form.modal()) form.setModalResult(control.modalResult());
    return ok;
}

bool Program::mouse(Form& form, Control* control, MouseAction action, const MouseArgs& args) {
    if (control != nullptr && !usable(*control)) return true;
    EventArgs event;
    event.mouse = args;
    switch (action) {
    case MouseAction::Down:
        return dispatch(form, control, Event::MouseDown, event);
    case MouseAction::Up:
        return dispatch(form, control, Event::MouseUp, event);
    case MouseAction::Move:
        // A move presses nothing, so the button is cleared; the flags for held buttons stay, which
        // lets a handler recognise a drag.
        event.mouse.button = MouseButton::None;
        return dispatch(form, control, Event::MouseMove, event);
    case MouseAction::Click:
    case MouseAction::DblClick: {
        // In this sequence the call stands before "&& ok", so a failed step does not stop the
        // later ones; the result is true only if all of them succeeded.
        bool ok = dispatch(form, control, Event::MouseDown, event);
        EventArgs clickArgs = event;
        if (control != nullptr)
            ok = click(*control) && ok;
        else
            ok = dispatch(form, nullptr, Event::Click, clickArgs) && ok;
        EventArgs up = event;
        // The released button is no longer held, but others are. A left click with the right
        // button down too gives left = false and right = true.
        up.mouse.left = up.mouse.left && up.mouse.button != MouseButton::Left;
        up.mouse.right = up.mouse.right && up.mouse.button != MouseButton::Right;
        up.mouse.middle = up.mouse.middle && up.mouse.button != MouseButton::Middle;
        ok = dispatch(form, control, Event::MouseUp, up) && ok;
        if (action == MouseAction::Click) return ok;
        EventArgs dbl = event;
        ok = dispatch(form, control, Event::DblClick, dbl) && ok;
        EventArgs secondDown = event;
        // The second press differs from the first by this flag. No second Click is fired: DblClick
        // takes its place.
        secondDown.mouse.doubleClick = true;
        ok = dispatch(form, control, Event::MouseDown, secondDown) && ok;
        EventArgs secondUp = up;
        return dispatch(form, control, Event::MouseUp, secondUp) && ok;
    }
    }
    return true;
}

bool Program::changed(Control& control) {
    EventArgs args;
    // The event goes straight to dispatch, not through click, so the choice neither toggles the
    // control nor demands an operation.
    const Event event = traitsOf(control).choiceFiresClick ? Event::Click : Event::Change;
    bool ok = dispatch(control.form(), &control, event, args);
    // An up-down's step is also its Click (UpDown1Click), after the Change.
    if (control.kind() == ControlKind::UpDown) {
        EventArgs click;
        ok = dispatch(control.form(), &control, Event::Click, click) && ok;
    }
    return ok;
}

void Program::fireTimers() {
    // Collect first: a timer's operation may start or stop other timers.
    std::vector<Control*> due;
    for (const auto& form : forms_)
        for (const auto& control : form->controls())
            if (traitsOf(*control).timer && control->enabled()) due.push_back(control.get());
    // The list is fixed by now: a timer stopped by an earlier one still fires in this round, and
    // one started meanwhile waits for the next.
    for (Control* timer : due) {
        EventArgs args;
        dispatch(timer->form(), timer, Event::Timer, args);
    }
}

bool Program::requestClose(Form& form) {
    // The result tells whether the close ran without an error, not whether the window is gone.
    return dispatcher_.run([&] { form.close(CloseRequest::Player); });
}

bool Program::resize(Form& form, int width, int height) {
    if (width == form.width() && height == form.height()) return true;
    // The new size is set before the event, so the Resize handler reads the new width and height.
    // The position stays.
    form.setBounds(form.left(), form.top(), width, height);
    EventArgs args;
    return dispatch(form, nullptr, Event::Resize, args);
}

bool Program::toggleFullScreen(Form& form) {
    EventArgs args;
    return dispatch(form, nullptr, Event::ToggleFullScreen, args);
}

bool Program::runOperation(Form& form, std::string_view operation) {
    return dispatcher_.run([&] {
        // An unknown name is not counted but still goes to form.call, inside the run, so that any
        // error it raises passes through the dispatcher.
        if (form.hasOperation(operation)) ++operationsRun_;
        form.call(operation);
    });
}

} // namespace vallorn::forms
