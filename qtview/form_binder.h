// SPDX-License-Identifier: GPL-2.0-or-later
// The binder of one form: turns the form's controls into widgets, menus and
// actions inside the form's window, brings them up to date with the controls
// and forwards what the user does with them (clicks, toggles, typed text,
// list choices, scroll positions, menu commands) to the program, which runs
// the operations through its dispatcher.
//
// Widgets are made, synced and connected by the adapter of their kind
// (control_adapter.h); the binder keeps them in the controls' stacking order
// and syncs a widget only when its control's revision moved. Controls created
// while the program runs get their widgets at the next refresh.
#pragma once

#include "forms/control.h"
#include "forms/events.h"
#include "qtview/control_adapter.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

namespace vallorn::forms {
class Form;
class Program;
} // namespace vallorn::forms

namespace vallorn::qtview {

class WidgetRegistry;

class FormBinder : private UserInput {
  public:
    FormBinder(forms::Program& program, forms::Form& form, QMainWindow& window, QWidget& client,
               WidgetRegistry& registry);
    ~FormBinder() override;
    FormBinder(const FormBinder&) = delete;
    FormBinder& operator=(const FormBinder&) = delete;

    // Creates what is missing, syncs what changed and restacks what was
    // brought to the front.
    void refresh();
    // Syncs the control's widget even when its revision did not move (the
    // user changed the widget and the operation kept the old state).
    void sync(const forms::Control& control);

    QWidget* widget(const forms::Control& control) const;
    QAction* action(const forms::Control& control) const;
    // The QMenu of a popup menu or of a menu item with sub-items.
    QMenu* menu(const forms::Control& control) const;
    // How many widgets and actions the binder has made (a refresh that finds
    // nothing new makes none).
    int createdCount() const { return created_; }
    // Runs after every piece of user input has been handled: a button's
    // modal result is set only after its Click, when no refresh follows.
    void setAfterInput(std::function<void()> afterInput) { afterInput_ = std::move(afterInput); }

  private:
    struct Bound;
    Bound& create(forms::Control& control);
    void createMenuEntry(Bound& bound);
    void syncBound(Bound& bound);
    void syncMenuEntry(Bound& bound);
    // Radio items of one parent and group index share an exclusive group,
    // which the menu draws as one choice.
    void syncRadioGroup(const forms::Control& control, QAction& action);
    void restack();
    void installMainMenu();
    QWidget* parentWidget(const forms::Control& control) const;
    Bound* find(const forms::Control& control) const;

    // UserInput, for the adapters' signal handlers.
    void fromUser(forms::Control& control, const std::function<void()>& change,
                  const std::function<void()>& run) override;
    void click(forms::Control& control) override;
    void changed(forms::Control& control) override;
    void fire(forms::Control& control, forms::Event event) override;

    forms::Program& program_;
    forms::Form& form_;
    QMainWindow& window_;
    QWidget& client_;
    WidgetRegistry& registry_;
    std::vector<std::unique_ptr<Bound>> bound_;
    std::unordered_map<const forms::Control*, Bound*> byControl_;
    // The exclusive action groups of radio menu items, by parent item and group index.
    std::map<std::pair<const forms::Control*, int>, QPointer<QActionGroup>> radioGroups_;
    std::function<void()> afterInput_;
    bool syncing_ = false;
    int created_ = 0;
};

} // namespace vallorn::qtview
