// SPDX-License-Identifier: GPL-2.0-or-later
// Widget to control lookups for input forwarding.
#include "qtview/widget_registry.h"

namespace vallorn::qtview {

void WidgetRegistry::add(QWidget& widget, forms::Form& form, forms::Control* control) {
    targets_.insert(&widget, WidgetTarget{&form, control, &widget});
    if (control != nullptr) widgets_[control] = &widget;
    // Forget the widget when it goes, so a new one at the same address is not mistaken for it.
    QObject::connect(&widget, &QObject::destroyed,
                     [this, key = static_cast<const QObject*>(&widget)] { targets_.remove(key); });
}

std::optional<WidgetTarget> WidgetRegistry::find(const QObject* object) const {
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        const auto it = targets_.constFind(o);
        if (it != targets_.constEnd()) return *it;
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
    }
    return std::nullopt;
}

QWidget* WidgetRegistry::widgetOf(const forms::Control& control) const {
    const auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second.data();
}

} // namespace vallorn::qtview
