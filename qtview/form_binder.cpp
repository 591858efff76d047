// SPDX-License-Identifier: GPL-2.0-or-later
// Controls to widgets through their adapters, widget input to operations.
#include "qtview/form_binder.h"

#include "forms/control_kinds.h"
#include "forms/form.h"
#include "forms/program.h"
#include "qtview/menu_shortcut.h"
#include "qtview/qt_text.h"
#include "qtview/widget_registry.h"
#include "qtview/widget_sync.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace vallorn::qtview {

using forms::Control;
using forms::ControlKind;

// Ties one form to its Qt window in both directions. refresh makes widgets and menu entries for
// controls added since the last pass, copies changed controls into them, then restacks and
// installs the main menu. Input comes back through fromUser, which updates the control, runs the
// program and syncs that control again. syncing_ is set while widgets are written, so their own
// signals are not taken for input. A parent has to come before its children in the form's list, as
// a child looks its parent up when it is made.
struct FormBinder::Bound {
    Control* control = nullptr;
    const ControlAdapter* adapter = nullptr;
    QPointer<QWidget> widget;
    QPointer<QAction> action;
    QPointer<QMenu> menu;
    QPointer<QMenuBar> bar;
    std::uint64_t revision = 0;
    std::uint64_t stackOrder = 0; // the control's stacking when the widget was last restacked
    // Forces the first sync even when the control's revision is still 0.
    bool seen = false;
    bool popupConnected = false;
};

namespace {
// The radio items of one menu with one group index are one exclusive choice,
// drawn with radio marks; the form keeps which one is checked.
void joinRadioGroup(QMenu& menu, QAction& action, int groupIndex) {
    const char* key = "vallornRadioGroup";
    action.setProperty(key, groupIndex);
    for (QAction* sibling : menu.actions()) {
        if (sibling == &action || sibling->actionGroup() == nullptr) continue;
        if (sibling->property(key).toInt() != groupIndex) continue;
        sibling->actionGroup()->addAction(&action);
        return;
    }
    auto* group = new QActionGroup(&menu);
    group->setExclusive(true);
    group->addAction(&action);
}

// Restores a flag on every way out of a scope.
class FlagScope {
  public:
    // The old value is kept so that scopes nest: one that ends inside another leaves the flag set.
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
    bool old_;
};
} // namespace

FormBinder::FormBinder(forms::Program& program, forms::Form& form, QMainWindow& window, QWidget& client,
                       WidgetRegistry& registry)
    : program_(program), form_(form), window_(window), client_(client), registry_(registry) {
    registry_.add(client_, form_, nullptr);
    // Without tracking Qt sends moves only while a button is held, so it is turned on where the
    // form has a handler for them.
    if (form_.handlerFor(nullptr, forms::Event::MouseMove)) client_.setMouseTracking(true);
}

// Defined here because destroying the list of Bound needs the complete type.
FormBinder::~FormBinder() = default;

void FormBinder::refresh() {
    FlagScope scope(syncing_);
    const auto& controls = form_.controls();
    // bound_ runs parallel to the form's list, so its size is the index of the first new control:
    // with 10 bound and 12 controls, 10 and 11 are made.
    for (std::size_t i = bound_.size(); i < controls.size(); ++i)
        create(*controls[i]);
    for (const auto& bound : bound_) {
        // An aligned control's place depends on the space around it, so it is synced at each
        // refresh even when its revision has not moved.
        const bool aligned = bound->control->align() != forms::Align::None && bound->widget;
        if (!bound->seen || bound->revision != bound->control->revision() || aligned) syncBound(*bound);
    }
    restack();
    installMainMenu();
}

void FormBinder::sync(const Control& control) {
    if (Bound* bound = find(control)) {
        FlagScope scope(syncing_);
        syncBound(*bound);
    }
}

FormBinder::Bound* FormBinder::find(const Control& control) const {
    const auto it = byControl_.find(&control);
    return it == byControl_.end() ? nullptr : it->second;
}

QWidget* FormBinder::widget(const Control& control) const {
    const Bound* bound = find(control);
    return bound ? bound->widget.data() : nullptr;
}

QAction* FormBinder::action(const Control& control) const {
    const Bound* bound = find(control);
    return bound ? bound->action.data() : nullptr;
}

QMenu* FormBinder::menu(const Control& control) const {
    const Bound* bound = find(control);
    return bound ? bound->menu.data() : nullptr;
}

QWidget* FormBinder::parentWidget(const Control& control) const {
    const Control* parent = control.parent();
    if (parent == nullptr) return &client_;
    const Bound* bound = find(*parent);
    if (bound == nullptr || !bound->widget) return &client_;
    return bound->widget.data();
}

FormBinder::Bound& FormBinder::create(Control& control) {
    auto owned = std::make_unique<Bound>();
    Bound& bound = *owned;
    bound.control = &control;
    bound.stackOrder = control.stackOrder(); // a new widget lies above its siblings, as a new control does
    // Recorded even when no widget follows, or refresh would lose its place in the list. The heap
    // object stays put while bound_ grows, so the pointer in byControl_ holds.
    bound_.push_back(std::move(owned));
    byControl_[&control] = &bound;
    if (forms::traitsOf(control).menu) {
        createMenuEntry(bound);
        return bound;
    }
    bound.adapter = adapterFor(control.kind());
    if (bound.adapter == nullptr) return bound; // never shown (a timer)
    bound.widget = bound.adapter->create(control, *parentWidget(control));
    ++created_;
    registry_.add(*bound.widget, form_, &control);
    bound.adapter->connect(control, *bound.widget, *this);
    if (form_.handlerFor(&control, forms::Event::MouseMove)) bound.widget->setMouseTracking(true);
    return bound;
}

void FormBinder::restack() {
    // Raising only what moved keeps the order of the rest: controls restacked to 7 and 9 are
    // raised in that order, and 9 ends on top.
    std::vector<Bound*> moved;
    for (const auto& bound : bound_)
        if (bound->widget && bound->stackOrder != bound->control->stackOrder()) moved.push_back(bound.get());
    // Raised in the order the controls were brought to the front, so the last one ends on top.
    std::sort(moved.begin(), moved.end(), [](const Bound* a, const Bound* b) {
        return a->control->stackOrder() < b->control->stackOrder();
    });
    for (Bound* bound : moved) {
        bound->widget->raise();
        bound->stackOrder = bound->control->stackOrder();
    }
}

void FormBinder::fromUser(Control& control, const std::function<void()>& change,
                          const std::function<void()>& run) {
    // Widgets report their own changes while the binder syncs them; those are not the user's.
    if (syncing_) return;
    // The program's handler may read the control, so the new state goes in first. Menu items have
    // no state to bring and pass an empty change.
    if (change) change();
    run();
    // The handler may have altered or refused the value; this brings the widget back to what the
    // control holds. The control must therefore still exist after run.
    sync(control);
    if (afterInput_) afterInput_();
}

void FormBinder::click(Control& control) {
    program_.click(control);
}

void FormBinder::changed(Control& control) {
    program_.changed(control);
}

void FormBinder::fire(Control& control, forms::Event event) {
    forms::EventArgs args;
    program_.fire(control.form(), &control, event, args);
}

void FormBinder::syncBound(Bound& bound) {
    const Control& control = *bound.control;
    bound.seen = true;
    // Noted before the widget is written, so a change made during the sync shows up as a new
    // revision at the next refresh.
    bound.revision = control.revision();
    if (forms::traitsOf(control).menu) {
        syncMenuEntry(bound);
        return;
    }
    if (!bound.widget) return;
    syncCommon(control, *bound.widget, bound.adapter->roles());
    bound.adapter->sync(control, *bound.widget);
    if (!control.popupMenu().empty() && !bound.popupConnected) {
        bound.popupConnected = true;
        QWidget* widget = bound.widget.data();
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                         [this, c = bound.control, widget](const QPoint& at) {
                             // Looked up by name at each request, so a popup assigned later is
                             // followed without connecting again.
                             const Control* popup = form_.find(c->popupMenu());
                             QMenu* menu = popup ? this->menu(*popup) : nullptr;
                             if (menu != nullptr) menu->exec(widget->mapToGlobal(at));
                         });
    }
}

void FormBinder::createMenuEntry(Bound& bound) {
    Control& control = *bound.control;
    switch (control.kind()) {
    case ControlKind::MainMenu:
        bound.bar = new QMenuBar(&window_);
        // Stays hidden until installMainMenu finds it to be the form's chosen menu.
        bound.bar->hide();
        break;
    case ControlKind::PopupMenu:
        bound.menu = new QMenu(&window_);
        break;
    case ControlKind::MenuItem: {
        auto* action = new QAction(&window_);
        bound.action = action;
        Control* c = &control;
        // triggered comes from a click or a shortcut, not from setChecked, so syncing the check
        // mark does not run the program.
        QObject::connect(action, &QAction::triggered, action,
                         [this, c] { fromUser(*c, {}, [this, c] { click(*c); }); });
        // Shortcut keys work in every window of the program, wherever the item sits.
        action->setShortcutContext(Qt::ApplicationShortcut);
        // Shortcuts work just for actions attached to a widget; the window holds each one, even an
        // item in a popup that is not open.
        window_.addAction(action);
        Bound* parent = control.parent() ? find(*control.parent()) : nullptr;
        if (parent == nullptr) break;
        if (parent->bar) {
            parent->bar->addAction(action);
        } else if (parent->menu) {
            parent->menu->addAction(action);
        } else if (parent->action) {
            // An item becomes a submenu with its first child; the next child finds parent->menu
            // and takes the branch above.
            parent->menu = new QMenu(&window_);
            parent->action->setMenu(parent->menu.data());
            parent->menu->addAction(action);
        }
        if (control.radioItem() && parent->menu) joinRadioGroup(*parent->menu, *action, control.groupIndex());
        break;
    }
    default:
        break;
    }
    ++created_;
}

void FormBinder::syncMenuEntry(Bound& bound) {
    if (!bound.action) return;
    const Control& control = *bound.control;
    QAction& action = *bound.action;
    const bool separator = control.caption() == "-";
    if (action.isSeparator() != separator) action.setSeparator(separator);
    const QString text = toQString(control.caption());
    if (action.text() != text) action.setText(text);
    if (action.isEnabled() != control.enabled()) action.setEnabled(control.enabled());
    if (action.isVisible() != control.visible()) action.setVisible(control.visible());
    // A checked item must be checkable even without autoCheck, and this is set before the check,
    // which a QAction shows just when checkable.
    const bool checkable = control.autoCheck() || control.checked();
    if (action.isCheckable() != checkable) action.setCheckable(checkable);
    if (action.isChecked() != control.checked()) action.setChecked(control.checked());
    const QKeySequence shortcut = toKeySequence(control.shortcut());
    if (action.shortcut() != shortcut) action.setShortcut(shortcut);
    syncRadioGroup(control, action);
}

void FormBinder::syncRadioGroup(const Control& control, QAction& action) {
    QActionGroup* group = nullptr;
    if (control.radioItem()) {
        // The key holds the parent too, so index 1 in two menus makes two separate choices.
        QPointer<QActionGroup>& slot = radioGroups_[{control.parent(), control.groupIndex()}];
        if (!slot) {
            slot = new QActionGroup(&window_);
            slot->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        }
        group = slot.data();
    }
    // An item that is no longer a radio item has a null group here and just leaves its old one;
    // one whose index changed moves over.
    if (action.actionGroup() == group) return;
    if (action.actionGroup() != nullptr) action.actionGroup()->removeAction(&action);
    if (group != nullptr) group->addAction(&action);
}

void FormBinder::installMainMenu() {
    if (form_.menu().empty()) return;
    const Control* menuControl = form_.find(form_.menu());
    const Bound* bound = menuControl ? find(*menuControl) : nullptr;
    if (bound == nullptr || !bound->bar) return;
    // Compared first so that a refresh does not install the same bar again.
    if (window_.menuWidget() != bound->bar.data()) {
        window_.setMenuBar(bound->bar.data());
        bound->bar->show();
    }
}

} // namespace vallorn::qtview
