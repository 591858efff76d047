// SPDX-License-Identifier: GPL-2.0-or-later
// A program: its forms in creation order (the first is the main window), its
// command-line arguments, the platform it runs on and the dispatcher every
// event passes through. GameProgram (game/) and EditorProgram (editor/)
// derive from it; the Qt view and the script runner drive any program the
// same way, through the input functions below.
#pragma once

#include "document/level_document.h"
#include "forms/dispatcher.h"
#include "forms/form.h"
#include "forms/form_host.h"
#include "platform/platform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace vallorn::forms {

enum class MouseAction { Down, Up, Move, Click, DblClick };

class Program {
  public:
    Program(std::string name, std::vector<std::string> args, platform::Platform& platform);
    virtual ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::string>& args() const { return args_; }
    platform::Platform& platform() const { return platform_; }
    Dispatcher& dispatcher() { return dispatcher_; }

    const std::vector<std::unique_ptr<Form>>& forms() const { return forms_; }
    // The form of that name (ignoring case), nullptr when there is none.
    Form* findForm(std::string_view name) const;
    // The named form; std::out_of_range when there is none (a slip in the code).
    Form& form(std::string_view name) const;
    Form& mainForm() const;

    // The live level document (print doc), or nullptr when the program has none.
    virtual const LevelDocument* document() const { return nullptr; }

    FormHost* host() const { return host_; }
    void setHost(FormHost* host) { host_ = host; }
    bool terminated() const { return terminated_; }
    void terminate() { terminated_ = true; }

    // --- input from a user or a script; each event goes through the
    // dispatcher; each returns false when its operation ended with an error.
    // The main window's activation (FormActivate).
    bool activate();
    // A click as the user makes it: a check box toggles, a radio button or
    // check menu item becomes checked, a button with a modal result sets its
    // form's; then the Click handler runs. Nothing happens on a disabled
    // control or one inside a disabled or hidden parent.
    bool click(Control& control);
    // Mouse events for a control or (control == nullptr) the form's client
    // area. Click and DblClick run the whole sequence a real click produces
    // (down, click, up; then dblclick, down, up).
    bool mouse(Form& form, Control* control, MouseAction action, const MouseArgs& args);
    // A changed edit, list choice or scroll position: runs the Change handler
    // (edits, scroll bars) or the Click handler (lists, radio groups).
    bool changed(Control& control);
    // Every enabled timer of every form fires once.
    void fireTimers();
    // Closing a window from the window's frame (the player's close box,
    // Alt+F4): the form's close query learns that the player asks.
    bool requestClose(Form& form);
    // The window's client area became width x height (the player or the
    // window system resized it, or it went to or from full screen): the
    // form's size follows and its Resize handler runs. Nothing happens when
    // the size is the form's already.
    bool resize(Form& form, int width, int height);
    // The player's full-screen key (F11): runs the form's ToggleFullScreen
    // handler, when it has one.
    bool toggleFullScreen(Form& form);
    // Runs any operation through the dispatcher.
    bool runOperation(Form& form, std::string_view operation);
    // One event of a control (nullptr: the form), through the dispatcher.
    bool fire(Form& form, const Control* control, Event event, EventArgs& args);

    // --- loud wiring of clicks
    // A click on a control a user clicks to make something happen (see
    // KindTraits::clickable) must run an operation unless the click changes
    // the control by itself: a toggled or checked box, a speed button that
    // stays down, an auto-check menu item, a button that ends a modal form, a
    // menu item that opens its sub-items. A click that finds nothing to run is
    // a programming error (std::logic_error, reported by the dispatcher), as a
    // mistyped name is. A control that is clicked on purpose with nothing
    // behind it is marked here.
    void markNoAction(const Control& control);
    // Whether a user can reach the control: it and all its parents are
    // enabled and shown (menu items count as shown: their menu shows them).
    static bool usable(const Control& control);
    // Whether a click on the control must find an operation (as above).
    bool clickNeedsOperation(const Control& control) const;
    // How many events found an operation to run, from every input function
    // above (a test watches it rise).
    std::uint64_t operationsRun() const { return operationsRun_; }

  protected:
    // Forms are created by the program's constructor, in order.
    template <typename T, typename... A> T& createForm(A&&... a) {
        auto form = std::make_unique<T>(*this, std::forward<A>(a)...);
        checkNewForm(*form);
        T& ref = *form;
        forms_.push_back(std::move(form));
        return ref;
    }

  private:
    // std::logic_error when a form of that name (ignoring case) exists.
    void checkNewForm(const Form& form) const;
    bool dispatch(Form& form, const Control* control, Event event, EventArgs& args);
    // Fires the event inside a dispatched run and counts it when it has an
    // operation; returns whether one ran.
    bool fireCounted(Form& form, const Control* control, Event event, EventArgs& args);

    std::string name_;
    std::vector<std::string> args_;
    platform::Platform& platform_;
    Dispatcher dispatcher_;
    std::vector<std::unique_ptr<Form>> forms_;
    FormHost* host_ = nullptr;
    bool terminated_ = false;
    std::unordered_set<const Control*> noAction_;
    std::uint64_t operationsRun_ = 0;
};

} // namespace vallorn::forms
