// SPDX-License-Identifier: GPL-2.0-or-later
// Adapters of the controls the player clicks: push, picture and speed
// buttons, check boxes, radio buttons and radio groups.
#include "forms/control_kinds.h"
#include "qtview/adapter_families.h"
#include "qtview/control_widgets.h"
#include "qtview/qt_text.h"

#include <QCheckBox>
#include <QRadioButton>

namespace vallorn::qtview {
namespace {

using forms::Control;
using forms::ControlKind;

// Shows clickable controls as Qt buttons and passes their clicks to UserInput. Push and check
// buttons share connectClicked, which gives no storing function and only calls click, while a
// radio group first has its new index to store. The checked state belongs to the control: Qt may
// toggle a button on a click, and sync then sets the button to what the control says. Qt does not
// emit clicked for setChecked, so a sync does not come back as a click.
void connectClicked(Control& control, QAbstractButton& button, UserInput& input) {
    Control* c = &control;
    UserInput* in = &input;
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [c, in] { in->fromUser(*c, {}, [c, in] { in->click(*c); }); });
}

// Push, picture and speed buttons: the picture is the glyph; a speed button
// with a group index stays down while checked.
class PushButtonAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override { return new PictureButton(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        auto& button = static_cast<PictureButton&>(widget);
        const QString text = toQString(control.caption());
        if (button.text() != text) button.setText(text);
        // Handed over on every sync together with its revision, without a comparison here.
        button.setPicture(control.picture(), control.revision());
        // Both conditions are needed: a button of a grouping kind with group index 0 remains a
        // plain push button, with index 3 it can stay down.
        const bool checkable =
            forms::traitsOf(control).click == forms::ClickEffect::CheckInGroup && control.groupIndex() != 0;
        // Must come before setChecked, which Qt ignores on a button that is not checkable.
        if (button.isCheckable() != checkable) button.setCheckable(checkable);
        if (checkable && button.isChecked() != control.checked()) button.setChecked(control.checked());
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        connectClicked(control, static_cast<QAbstractButton&>(widget), input);
    }
    PaletteRoles roles() const override { return {QPalette::Button, QPalette::ButtonText, false, false}; }
};

// Check boxes and radio buttons. The controls uncheck their radio siblings
// themselves; Qt must not do it a second way.
class CheckButtonAdapter : public ControlAdapter {
  public:
    // Fixed for the adapter's lifetime, so buttonAdapter keeps one object for check boxes and
    // another for radio buttons.
    explicit CheckButtonAdapter(bool radio) : radio_(radio) {}
    QWidget* create(Control&, QWidget& parent) const override {
        if (!radio_) return new QCheckBox(&parent);
        auto* radio = new QRadioButton(&parent);
        // With auto-exclusion on, Qt would also refuse to uncheck the checked button of a group,
        // and sync could not clear it.
        radio->setAutoExclusive(false);
        return radio;
    }
    void sync(const Control& control, QWidget& widget) const override {
        auto& button = static_cast<QAbstractButton&>(widget);
        const QString text = toQString(control.caption());
        if (button.text() != text) button.setText(text);
        // Without auto-exclusion, a click on a checked radio button unchecks it in Qt; if the
        // control is still checked, this line sets it again.
        if (button.isChecked() != control.checked()) button.setChecked(control.checked());
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        connectClicked(control, static_cast<QAbstractButton&>(widget), input);
    }

  private:
    bool radio_;
};

class RadioGroupAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override { return new RadioGroupBox(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        auto& group = static_cast<RadioGroupBox&>(widget);
        const QString title = toQString(control.caption());
        if (group.title() != title) group.setTitle(title);
        // The texts are converted anew on every sync and passed on as a whole list.
        std::vector<QString> texts;
        texts.reserve(control.items().size());
        for (const std::string& item : control.items())
            texts.push_back(toQString(item));
        group.setItems(texts, control.columns());
        // Follows setItems so that the index refers to the new items.
        group.setItemIndex(control.itemIndex());
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        Control* c = &control;
        UserInput* in = &input;
        // The handler keeps bare pointers, so the control and the input must live as long as the
        // group can report clicks.
        static_cast<RadioGroupBox&>(widget).onItemClicked([c, in](int index) {
            // The first function stores the clicked index in the control, the second reports the
            // change.
            in->fromUser(
                *c, [c, index] { c->setItemIndex(index); }, [c, in] { in->changed(*c); });
        });
    }
};

} // namespace

// Three button kinds share one adapter, whose sync tells them apart by their traits and group
// index. The objects are static, so the returned pointers stay valid and the caller does not own
// them.
const ControlAdapter* buttonAdapter(ControlKind kind) {
    static const PushButtonAdapter push;
    static const CheckButtonAdapter checkBox(false);
    static const CheckButtonAdapter radioButton(true);
    static const RadioGroupAdapter radioGroup;
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::PictureButton:
    case ControlKind::SpeedButton:
        return &push;
    case ControlKind::CheckBox:
        return &checkBox;
    case ControlKind::RadioButton:
        return &radioButton;
    case ControlKind::RadioGroup:
        return &radioGroup;
    default:
        return nullptr;
    }
}

} // namespace vallorn::qtview
