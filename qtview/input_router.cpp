// SPDX-License-Identifier: GPL-2.0-or-later
// Mouse and key events to the forms' operations.
#include "qtview/input_router.h"

#include "forms/control_kinds.h"
#include "forms/form.h"
#include "forms/program.h"
#include "qtview/map_canvas.h"
#include "qtview/qt_mouse.h"
#include "qtview/qt_text.h"
#include "qtview/widget_registry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace vallorn::qtview {

using forms::Control;
using forms::Event;

namespace {
// Controls that do nothing with the mouse themselves: their mouse events are
// theirs alone and never reach the control or form below; a left click on
// them is their Click.
bool passive(const Control* control) {
    return control == nullptr || forms::traitsOf(*control).passive;
}

} // namespace

InputRouter::InputRouter(forms::Program& program, const WidgetRegistry& registry)
    : program_(program), registry_(registry) {}

bool InputRouter::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    QWidget& receiver = *static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return mouse(receiver, *static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
        return key(receiver, *static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool InputRouter::mouse(QWidget& receiver, QMouseEvent& event) {
    // The map canvas hands its events to the form itself.
    for (const QWidget* w = &receiver; w != nullptr && !w->isWindow(); w = w->parentWidget())
        if (dynamic_cast<const MapCanvas*>(w) != nullptr) return false;
    const std::optional<WidgetTarget> target = registry_.find(&receiver);
    if (!target) return false;
    forms::Form& form = *target->form;
    Control* control = target->control;
    const bool isPassive = passive(control);
    const QPoint at = receiver.mapTo(target->widget, event.position().toPoint());
    const forms::MouseArgs args = mouseArgs(event, at);

    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (args.button == forms::MouseButton::Left) {
            pressedControl_ = control;
            pressedForm_ = &form;
        }
        if (form.handlerFor(control, Event::MouseDown))
            program_.mouse(form, control, forms::MouseAction::Down, args);
        return isPassive;
    case QEvent::MouseButtonRelease: {
        const bool clicked = args.button == forms::MouseButton::Left && pressedForm_ == &form &&
                             pressedControl_ == control && target->widget->rect().contains(at);
        if (args.button == forms::MouseButton::Left) pressedControl_ = nullptr, pressedForm_ = nullptr;
        // Click comes before MouseUp. Buttons and boxes
        // click through their own widgets.
        if (clicked && isPassive && form.handlerFor(control, Event::Click)) {
            if (control != nullptr)
                program_.click(*control);
            else {
                forms::EventArgs click;
                program_.fire(form, nullptr, Event::Click, click);
            }
        }
        if (form.handlerFor(control, Event::MouseUp))
            program_.mouse(form, control, forms::MouseAction::Up, args);
        return isPassive;
    }
    case QEvent::MouseButtonDblClick: {
        // Qt sends this in place of the second press.
        if (form.handlerFor(control, Event::DblClick)) {
            forms::EventArgs dbl;
            dbl.mouse = args;
            program_.fire(form, control, Event::DblClick, dbl);
        }
        if (args.button == forms::MouseButton::Left) {
            pressedControl_ = control;
            pressedForm_ = &form;
        }
        if (form.handlerFor(control, Event::MouseDown)) {
            forms::MouseArgs second = args;
            second.doubleClick = true;
            program_.mouse(form, control, forms::MouseAction::Down, second);
        }
        return isPassive;
    }
    case QEvent::MouseMove:
        if (form.handlerFor(control, Event::MouseMove))
            program_.mouse(form, control, forms::MouseAction::Move, args);
        return isPassive;
    default:
        return false;
    }
}

bool InputRouter::key(QWidget& receiver, QKeyEvent& event) {
    // A key the focus widget ignored travels on to its parents: handle it once.
    if (&receiver != QApplication::focusWidget() || event.text().isEmpty()) return false;
    const std::optional<WidgetTarget> target = registry_.find(&receiver);
    if (!target) return false;
    forms::Form& form = *target->form;
    Control* control = target->control;
    const bool formWants = form.handlerFor(nullptr, Event::KeyPress).has_value();
    const bool controlWants = control != nullptr && form.handlerFor(control, Event::KeyPress).has_value();
    if (!formWants && !controlWants) return false;

    const std::string typed = toCp1252(event.text().left(1));
    forms::EventArgs args;
    args.key = typed.empty() ? '\0' : typed.front();
    const char original = args.key;
    // The form sees every key first, so its key handler can change or swallow it.
    if (formWants) program_.fire(form, nullptr, Event::KeyPress, args);
    if (controlWants && args.key != '\0') program_.fire(form, control, Event::KeyPress, args);
    if (args.key == '\0') return true;
    if (args.key == original) return false;
    // The handler typed another character in place of the key.
    const QString replacement = toQString(std::string(1, args.key));
    if (auto* edit = qobject_cast<QLineEdit*>(&receiver)) {
        edit->insert(replacement);
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&receiver)) {
        memo->insertPlainText(replacement);
        return true;
    }
    return false;
}

} // namespace vallorn::qtview
