// SPDX-License-Identifier: GPL-2.0-or-later
// Which widget shows which control (or which form's client area), so that
// mouse and key events reaching any widget find the control and form they
// belong to.
#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <unordered_map>

namespace vallorn::forms {
class Control;
class Form;
} // namespace vallorn::forms

namespace vallorn::qtview {

struct WidgetTarget {
    forms::Form* form = nullptr;
    forms::Control* control = nullptr; // nullptr: the form's client area
    QWidget* widget = nullptr;
};

class WidgetRegistry {
  public:
    void add(QWidget& widget, forms::Form& form, forms::Control* control);
    // The nearest registered widget at or above `object` (a widget's inner
    // parts, such as a list's viewport, belong to the widget).
    std::optional<WidgetTarget> find(const QObject* object) const;
    QWidget* widgetOf(const forms::Control& control) const;

  private:
    QHash<const QObject*, WidgetTarget> targets_;
    std::unordered_map<const forms::Control*, QPointer<QWidget>> widgets_;
};

} // namespace vallorn::qtview
