// SPDX-License-Identifier: GPL-2.0-or-later
// One adapter per kind of control (or family of kinds): the Qt widget it
// makes, how the widget is brought up to date with the control, and which of
// the widget's signals become input for the program. The binder looks the
// adapter up in one table by kind and knows nothing of the kinds itself; a
// new kind adds its adapter in the file of its family (adapters_*.cpp).
#pragma once

#include "forms/control.h"
#include "forms/events.h"

#include <QPalette>

#include <functional>

class QWidget;

namespace vallorn::qtview {

// What an adapter's signal handlers call: the binder, which knows the program.
class UserInput {
  public:
    virtual ~UserInput() = default;
    // `change` puts the widget's new state into the control, then `run`
    // dispatches; afterwards the control's widget is synced. Does nothing
    // while the binder syncs (a widget reporting its own update).
    virtual void fromUser(forms::Control& control, const std::function<void()>& change,
                          const std::function<void()>& run) = 0;
    // The program's click: the control's own state first, then its Click.
    virtual void click(forms::Control& control) = 0;
    // The program's reaction to a changed value (Change, or Click for a choice).
    virtual void changed(forms::Control& control) = 0;
    // One event of the control, through the dispatcher.
    virtual void fire(forms::Control& control, forms::Event event) = 0;
};

// Which palette roles a control's colour and font colour set, and whether
// its background is painted at all.
struct PaletteRoles {
    QPalette::ColorRole background = QPalette::Window;
    QPalette::ColorRole foreground = QPalette::WindowText;
    // Fills the background with the control's colour (unless transparent).
    bool fills = true;
    // Without a font of its own the control keeps the application's plain
    // font instead of its parent's (typed and listed text).
    bool plainFont = false;
};

class ControlAdapter {
  public:
    virtual ~ControlAdapter() = default;
    // The widget of the control, a child of `parent` (the parent control's widget).
    virtual QWidget* create(forms::Control& control, QWidget& parent) const = 0;
    // The values of the control's kind; every setter compares first, so a
    // sync that finds nothing changed leaves the widget alone.
    virtual void sync(const forms::Control& control, QWidget& widget) const = 0;
    // Connects the widget's signals to the program through `input`.
    virtual void connect(forms::Control&, QWidget&, UserInput&) const {}
    virtual PaletteRoles roles() const { return {}; }
};

// The adapter of a kind; nullptr for kinds that have no widget (timers, menus).
const ControlAdapter* adapterFor(forms::ControlKind kind);

} // namespace vallorn::qtview
