// SPDX-License-Identifier: GPL-2.0-or-later
// Mouse and key events to the forms: watches every event of the application
// and hands mouse presses, releases, moves and double clicks, and typed
// characters, to the operations the forms bound to them (MouseDown, MouseUp,
// MouseMove, DblClick, Click of pictures, labels and panels, KeyPress), with
// positions relative to the control (or the form's client area), the buttons
// and the Shift and Ctrl keys held.
#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace vallorn::forms {
class Control;
class Form;
class Program;
} // namespace vallorn::forms

namespace vallorn::qtview {

class WidgetRegistry;

class InputRouter : public QObject {
  public:
    InputRouter(forms::Program& program, const WidgetRegistry& registry);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool mouse(QWidget& receiver, QMouseEvent& event);
    bool key(QWidget& receiver, QKeyEvent& event);

    forms::Program& program_;
    const WidgetRegistry& registry_;
    // Where the left button went down: a release there is a Click.
    forms::Control* pressedControl_ = nullptr;
    forms::Form* pressedForm_ = nullptr;
};

} // namespace vallorn::qtview
