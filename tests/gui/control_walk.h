// SPDX-License-Identifier: GPL-2.0-or-later
// Walking every control a user can click in a state of a program, through
// the Qt widget or menu action the user touches, and checking that each click
// runs an operation (or, for a box, a stay-down button, an auto-check item or
// a button that ends a modal form, changes the control itself).
//
// A state is reached from a fresh program by the user's own clicks. A click
// that leaves the state (hides the panel, ends the program) makes the walk
// start the next control from a fresh program. Dialogs a click opens answer
// themselves (the test platform cancels or says no); a form a click shows
// modally is cancelled at once, unless the walk goes into it: then the walk
// clicks its way down the chain of modal forms and clicks the control there.
#pragma once

#include "forms/program.h"
#include "qtview/program_view.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QTimer;

namespace vallorn::testing {

// One running program in its view. While the session lives, a form shown
// modally is cancelled at once unless keepOpen says otherwise.
struct WalkSession {
    WalkSession();
    ~WalkSession();
    WalkSession(const WalkSession&) = delete;
    WalkSession& operator=(const WalkSession&) = delete;

    TestPlatform platform;
    std::optional<testsupport::ScratchData> scratch;
    std::unique_ptr<forms::Program> program;
    std::unique_ptr<qtview::ProgramView> view;
    std::function<bool(const forms::Form&)> keepOpen;

  private:
    std::unique_ptr<QTimer> canceller_;
};

// The part of a program a state walks: the controls of a form, or only those
// inside one of its controls (a panel of the game window).
struct WalkRoot {
    std::string form;
    std::string inside; // "" for the whole form
};

// One step down into a modal form: once `form` is shown modally, the walk
// clicks `opener` in it ("" at the last step: the form walked).
struct ModalStep {
    std::string form;
    std::string opener;
    // Runs first, once the form is shown (the user picks a page of it).
    std::function<void(WalkSession&, forms::Form&)> prepare = {};
};

// Shows the page of the form's page control as a user does: a click on its tab.
void clickTab(WalkSession& session, forms::Form& form, std::string_view pageControl, int page);

struct WalkState {
    std::string name;
    // Brings a fresh session to the state, by the user's clicks.
    std::function<void(WalkSession&)> reach;
    std::vector<WalkRoot> roots;
    // For a modal form: the click (through the view) that opens the first
    // modal form, and the chain of modal forms down to the walked one.
    std::function<void(WalkSession&)> openModal;
    std::vector<ModalStep> modal;
};

using SessionFactory = std::function<std::unique_ptr<WalkSession>()>;

// A session of the program `make` creates (arguments: the data directory) on
// a scratch copy of the built data set, its view started and activated;
// `beforeStart` prepares the view first (the game attaches its map canvas).
using ProgramFactory =
    std::function<std::unique_ptr<forms::Program>(std::vector<std::string>, platform::Platform&)>;
std::unique_ptr<WalkSession> startSession(const ProgramFactory& make,
                                          const std::function<void(WalkSession&)>& beforeStart = {});

// The clickable controls of the roots a user can reach now, as "form.control".
std::vector<std::string> reachableClicks(WalkSession& session, const std::vector<WalkRoot>& roots);

// Clicks the control through its widget or action, as a user does; false
// (with a test failure) when it has neither or the click did nothing.
bool clickThroughView(WalkSession& session, forms::Control& control, const std::string& where);

// Walks the state: every reachable clickable control is clicked once.
// Returns the names clicked.
std::vector<std::string> walkState(const SessionFactory& fresh, const WalkState& state);

} // namespace vallorn::testing
