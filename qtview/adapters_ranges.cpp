// SPDX-License-Identifier: GPL-2.0-or-later
// Adapters of the controls with a position between a minimum and a maximum:
// scroll bars, track bars, progress bars and up-down arrows.
#include "qtview/adapter_families.h"
#include "qtview/control_widgets.h"

#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace vallorn::qtview {
namespace {

using forms::Control;
using forms::ControlKind;

// Keeps Qt's range widgets and the program's controls in step, both ways. On a sync, syncRange
// copies limits, position and orientation into a slider or progress bar where they differ; the
// up-down arrows take just the orientation. Input goes back through UserInput::fromUser, which
// sets the control's position and then reports the change. rangeAdapter hands out one shared
// adapter per kind.
template <typename Range> void syncRange(const Control& control, Range& range) {
    // A maximum below the minimum is raised to it: 5 and 2 give the range 5 to 5.
    const int max = std::max(control.min(), control.max());
    // The range goes first because setValue is held to the range in force: from 0..100 to 0..500
    // with position 300, a slider set in the other order would stop at 100.
    if (range.minimum() != control.min() || range.maximum() != max) range.setRange(control.min(), max);
    if (range.value() != control.position()) range.setValue(control.position());
    const Qt::Orientation orientation =
        control.orientation() == forms::Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical;
    if (range.orientation() != orientation) range.setOrientation(orientation);
}

// Scroll bars and track bars: the player moves them.
class SliderAdapter : public ControlAdapter {
  public:
    explicit SliderAdapter(bool scrollBar) : scrollBar_(scrollBar) {}
    QWidget* create(Control&, QWidget& parent) const override {
        if (scrollBar_) return new QScrollBar(&parent);
        return new QSlider(&parent);
    }
    void sync(const Control& control, QWidget& widget) const override {
        syncRange(control, static_cast<QAbstractSlider&>(widget));
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        Control* c = &control;
        UserInput* in = &input;
        auto* slider = static_cast<QAbstractSlider*>(&widget);
        // valueChanged also fires when sync moves the slider; fromUser drops those calls. The
        // handler keeps plain pointers, so the control and the binder must outlive the widget.
        QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [c, in](int value) {
            in->fromUser(
                *c, [c, value] { c->setPosition(value); }, [c, in] { in->changed(*c); });
        });
    }

  private:
    bool scrollBar_;
};

class ProgressAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override {
        auto* bar = new QProgressBar(&parent);
        bar->setTextVisible(false);
        return bar;
    }
    void sync(const Control& control, QWidget& widget) const override {
        syncRange(control, static_cast<QProgressBar&>(widget));
    }
};

class UpDownAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override { return new UpDownArrows(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        static_cast<UpDownArrows&>(widget).setHorizontal(control.orientation() ==
                                                         forms::Orientation::Horizontal);
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        Control* c = &control;
        UserInput* in = &input;
        static_cast<UpDownArrows&>(widget).onStep([c, in](int step) {
            // The position is read when the step is applied, so a held arrow counts on from the
            // current value: 7, 6, 5.
            in->fromUser(
                *c, [c, step] { c->setPosition(c->position() + step); }, [c, in] { in->changed(*c); });
        });
    }
};

} // namespace

const ControlAdapter* rangeAdapter(ControlKind kind) {
    // Built at the first call and shared by the controls of a kind, so an adapter must keep no
    // state of a single widget.
    static const SliderAdapter scrollBar(true);
    static const SliderAdapter trackBar(false);
    static const ProgressAdapter progress;
    static const UpDownAdapter upDown;
    switch (kind) {
    case ControlKind::ScrollBar:
        return &scrollBar;
    case ControlKind::TrackBar:
        return &trackBar;
    case ControlKind::ProgressBar:
        return &progress;
    case ControlKind::UpDown:
        return &upDown;
    default:
        return nullptr;
    }
}

} // namespace vallorn::qtview
