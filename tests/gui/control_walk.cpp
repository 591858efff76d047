// SPDX-License-Identifier: GPL-2.0-or-later
// The walk over the clickable controls of a state.
#include "control_walk.h"

#include "forms/control_kinds.h"
#include "forms/names.h"
#include "qtview/form_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vallorn::testing {

using forms::Control;
using forms::ControlKind;
using forms::Form;

// Builds the session in dependency order: scratch copy, program on that copy's path, view over the
// program. beforeStart runs after all three exist but before the view starts, so it may use any of
// them. Activation is awaited for up to 5 seconds; a timeout is recorded as a test failure, yet
// the session is still returned.
std::unique_ptr<WalkSession> startSession(const ProgramFactory& make,
                                          const std::function<void(WalkSession&)>& beforeStart) {
    auto session = std::make_unique<WalkSession>();
    session->scratch.emplace(std::vector<std::filesystem::path>{testsupport::builtGameData()});
    session->program = make({session->scratch->path().string()}, session->platform);
    session->view = std::make_unique<qtview::ProgramView>(*session->program, &session->platform);
    if (beforeStart) beforeStart(*session);
    session->view->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return session->view->activations() > 0; }, 5000));
    return session;
}

// The canceller is a 5 ms poll that runs for the whole life of the session. Its timeouts arrive
// only while an event loop is running, which is how it gets at a form while the code that showed
// it is still waiting.
WalkSession::WalkSession() : canceller_(std::make_unique<QTimer>()) {
    canceller_->setInterval(5);
    QObject::connect(canceller_.get(), &QTimer::timeout, [this] {
        // The timer starts in the constructor, before startSession has set program, so a tick may
        // find none.
        if (!program) return;
        bool cancelled = false;
        for (const auto& form : program->forms()) {
            // A form that already has a modal result is left alone, so a button's own answer is
            // not overwritten with mrCancel.
            if (!form->modal() || !form->visible() || form->modalResult() != forms::mrNone) continue;
            if (keepOpen && keepOpen(*form)) continue;
            form->setModalResult(forms::mrCancel);
            cancelled = true;
        }
        // One refresh after the loop serves all forms cancelled in this tick; view may still be
        // null while startSession is building it.
        if (cancelled && view) view->refresh();
    });
    canceller_->start();
}

// The timer goes first because its callback reads program and view. The view goes before the
// program it was built on, and the platform and scratch copy outlast both as members.
WalkSession::~WalkSession() {
    canceller_.reset();
    view.reset();
    program.reset();
}

namespace {

// The search starts at the parent, so a control does not count as inside itself. Roots are
// compared by address, so both must come from the same form object.
bool inside(const Control& control, const Control* root) {
    for (const Control* c = control.parent(); c != nullptr; c = c->parent())
        if (c == root) return true;
    return false;
}

// A menu item a user can choose: a leaf, no separator, shown through an
// enabled and visible chain of items up to the form's main menu or to a
// popup menu of a control that is shown.
bool menuItemReachable(WalkSession& session, const Form& form, const Control& item) {
    if (item.caption() == "-" || !form.children(&item).empty()) return false;
    // Used without a null check: reachableClicks has already found this window and seen that it is
    // visible.
    qtview::FormWindow* window = session.view->window(form);
    const Control* c = &item;
    // Each level is checked both in Qt's action and in the form's own control. For an item Open
    // under File under a main menu, the loop tests Open, then File, and stops with c on the menu
    // itself.
    for (; c != nullptr && c->kind() == ControlKind::MenuItem; c = c->parent()) {
        const QAction* action = window->binder().action(*c);
        if (action == nullptr || !action->isEnabled() || !action->isVisible() || !c->visible()) return false;
    }
    if (c == nullptr) return false;
    // A main menu counts only if the form names it as its current menu.
    if (c->kind() == ControlKind::MainMenu) return forms::sameName(form.menu(), c->name());
    // One showing owner is enough for a popup menu, since several controls may name the same one.
    for (const auto& owner : form.controls()) {
        if (!forms::sameName(owner->popupMenu(), c->name()) || !form.showing(*owner)) continue;
        const QWidget* widget = window->binder().widget(*owner);
        if (widget != nullptr && widget->isVisible()) return true;
    }
    return false;
}

// Splits at the first dot: "main.Button3" gives form "main" and control "Button3". The pointer
// belongs to this session's program, so it has to be looked up again after the session is
// replaced.
Control* controlNamed(WalkSession& session, const std::string& name) {
    const std::size_t dot = name.find('.');
    Form* form = session.program->findForm(name.substr(0, dot));
    return form == nullptr ? nullptr : form->find(name.substr(dot + 1));
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// Takes a snapshot of the moment, in the order of the roots and then of each form's controls. A
// root whose form, window or panel is absent or hidden adds nothing and is no failure. Roots that
// overlap list a shared control twice.
std::vector<std::string> reachableClicks(WalkSession& session, const std::vector<WalkRoot>& roots) {
    std::vector<std::string> names;
    if (session.program->terminated()) return names;
    for (const WalkRoot& root : roots) {
        Form* form = session.program->findForm(root.form);
        if (form == nullptr) continue;
        qtview::FormWindow* window = session.view->window(*form);
        if (window == nullptr || !window->isVisible()) continue;
        // Null here means either the whole form or a panel that was not found; the next line tells
        // the two apart by root.inside.
        const Control* within = root.inside.empty() ? nullptr : form->find(root.inside);
        if (!root.inside.empty() && (within == nullptr || !form->showing(*within))) continue;
        for (const auto& owned : form->controls()) {
            const Control& control = *owned;
            if (!forms::traitsOf(control).clickable || !forms::Program::usable(control)) continue;
            if (within != nullptr && !inside(control, within)) continue;
            if (forms::traitsOf(control).menu) {
                if (!menuItemReachable(session, *form, control)) continue;
            } else {
                const QWidget* widget = window->binder().widget(control);
                if (widget == nullptr || !widget->isVisible()) continue;
            }
            names.push_back(form->name() + "." + control.name());
        }
    }
    return names;
}

// Judges a click by comparing the program before and after it. The control is read again after the
// click, so it must survive whatever the click runs.
bool clickThroughView(WalkSession& session, Control& control, const std::string& where) {
    forms::Program& program = *session.program;
    qtview::FormWindow* window = session.view->window(control.form());
    const std::string name = where + ": " + control.form().name() + "." + control.name();
    if (window == nullptr) {
        ADD_FAILURE() << name << " has no window";
        return false;
    }
    // These three values must be taken before the click, which can change all of them.
    const bool needsOperation = program.clickNeedsOperation(control);
    const bool checkedBefore = control.checked();
    const std::uint64_t before = program.operationsRun();
    if (forms::traitsOf(control).menu) {
        QAction* action = window->binder().action(control);
        if (action == nullptr) {
            ADD_FAILURE() << name << " has no menu action";
            return false;
        }
        action->trigger();
    } else {
        QWidget* widget = window->binder().widget(control);
        if (widget == nullptr) {
            ADD_FAILURE() << name << " has no widget";
            return false;
        }
        // A check box or radio button reacts on its box and caption only.
        const bool box =
            qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr;
        // A box 200 wide and 20 high is clicked at (6, 10), a button of that size at (100, 10).
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(box ? 6 : widget->width() / 2, widget->height() / 2));
    }
    const bool ran = program.operationsRun() > before;
    // What a click changes by itself: a box, a radio button or a stay-down
    // button that was down already stays so.
    const bool staysChecked = checkedBefore && forms::traitsOf(control).click != forms::ClickEffect::Toggle &&
                              forms::traitsOf(control).click != forms::ClickEffect::None;
    // A modal result counts as a change because a button that only closes its form runs no
    // operation.
    const bool changedItself =
        control.checked() != checkedBefore || staysChecked || control.modalResult() != forms::mrNone;
    // If an operation is needed, a changed check mark alone does not pass.
    if (needsOperation && !ran) {
        ADD_FAILURE() << name << " ran no operation";
        return false;
    }
    if (!ran && !changedItself) {
        ADD_FAILURE() << name << " did nothing";
        return false;
    }
    return true;
}

// Pages count from 0. The last assertion catches a tab that ignored the click, such as a disabled
// one. A failed ASSERT leaves only this function, so the caller runs on.
void clickTab(WalkSession& session, Form& form, std::string_view pageControl, int page) {
    auto* tabs = dynamic_cast<QTabWidget*>(session.view->widget(form, pageControl));
    ASSERT_NE(tabs, nullptr) << pageControl;
    QTabBar* bar = tabs->tabBar();
    ASSERT_LT(page, bar->count()) << pageControl;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    ASSERT_EQ(tabs->currentIndex(), page) << pageControl;
}

namespace {

// Opens the chain of modal forms and runs atLast in the last one, then
// lets every modal form of the chain be cancelled.
void throughModalChain(WalkSession& session, const WalkState& state,
                       const std::function<void(Form&)>& atLast) {
    bool done = false;
    // Until done is set, the canceller spares the forms named in the chain and still cancels any
    // other modal form. Afterwards it cancels them all.
    session.keepOpen = [&](const Form& form) {
        if (done) return false;
        return std::any_of(state.modal.begin(), state.modal.end(),
                           [&](const ModalStep& step) { return forms::sameName(step.form, form.name()); });
    };
    // Owns the poll timers, so one whose form never appeared dies with this call and cannot fire
    // into locals that are gone.
    QObject scope;
    std::function<void(std::size_t)> arm = [&](std::size_t level) {
        auto* poll = new QTimer(&scope);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [&, level, poll] {
            Form* form = session.program->findForm(state.modal[level].form);
            if (form == nullptr || !form->modal() || !form->visible()) return;
            // Stopped before prepare and the clicks, since these may run an event loop in which
            // the same poll would fire again.
            poll->stop();
            if (state.modal[level].prepare) state.modal[level].prepare(session, *form);
            if (level + 1 < state.modal.size()) {
                // The next level is armed before the opener is clicked, because that click may not
                // return until the form it opens has closed. With two steps, level 0 arms level 1
                // and clicks; level 1 then runs atLast from inside that click.
                arm(level + 1);
                if (Control* opener = form->find(state.modal[level].opener))
                    clickThroughView(session, *opener, state.name);
                else
                    ADD_FAILURE() << state.name << ": no control " << state.modal[level].opener;
            } else {
                atLast(*form);
                // Set only after atLast, so the form is not cancelled while it is being walked.
                done = true;
            }
        });
        poll->start();
    };
    arm(0);
    state.openModal(session);
    done = true;
    // The lambda refers to the local done, so it must be gone before this function returns.
    session.keepOpen = {};
}

} // namespace

std::vector<std::string> walkState(const SessionFactory& fresh, const WalkState& state) {
    std::vector<std::string> clicked;
    if (state.modal.empty()) {
        std::unique_ptr<WalkSession> session = fresh();
        state.reach(*session);
        // Names are kept rather than pointers, because the session may be replaced during the
        // loop.
        const std::vector<std::string> names = reachableClicks(*session, state.roots);
        for (const std::string& name : names) {
            // A fresh session is made only if an earlier click left the state: if clicking A hid
            // the panel, B is missing here and the state is reached again.
            if (!contains(reachableClicks(*session, state.roots), name)) {
                session = fresh();
                state.reach(*session);
            }
            Control* control = controlNamed(*session, name);
            if (control == nullptr || !contains(reachableClicks(*session, state.roots), name)) {
                ADD_FAILURE() << state.name << ": " << name << " cannot be reached again";
                continue;
            }
            // The result is not needed: a failed click has already recorded its failure, and the
            // walk goes on to the next control.
            clickThroughView(*session, *control, state.name);
            clicked.push_back(name);
        }
        return clicked;
    }
    const std::string walked = state.modal.back().form;
    std::vector<std::string> names;
    {
        // This first pass clicks nothing in the last form; it only collects the names, and its
        // session ends with the block.
        std::unique_ptr<WalkSession> session = fresh();
        state.reach(*session);
        throughModalChain(*session, state, [&](Form& form) {
            names = reachableClicks(*session, {{form.name(), ""}});
        });
    }
    for (const std::string& name : names) {
        // Each name needs its own session, since the chain of modal forms is cancelled after every
        // visit.
        std::unique_ptr<WalkSession> session = fresh();
        state.reach(*session);
        bool reached = false;
        throughModalChain(*session, state, [&](Form& form) {
            Control* control = controlNamed(*session, name);
            // Returning early leaves reached false, which is reported after the chain has closed.
            // A last form that never appeared is reported the same way.
            if (control == nullptr || !contains(reachableClicks(*session, {{form.name(), ""}}), name)) return;
            reached = true;
            clickThroughView(*session, *control, state.name);
        });
        EXPECT_TRUE(reached) << state.name << ": " << name << " cannot be reached again";
        clicked.push_back(name);
    }
    return clicked;
}

} // namespace vallorn::testing
