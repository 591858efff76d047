// SPDX-License-Identifier: GPL-2.0-or-later
// Real timers for the forms' timer controls: each enabled timer control with
// a positive interval runs a QTimer with that interval, whose timeout runs the
// control's Timer event through the dispatcher. Timers of forms that are never
// shown run too: the game's hidden forms keep their timers going.
#pragma once

#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>

namespace vallorn::forms {
class Control;
class Form;
class Program;
} // namespace vallorn::forms

namespace vallorn::qtview {

class TimerDriver {
  public:
    explicit TimerDriver(forms::Program& program) : program_(program) {}
    // Starts, stops or re-times the form's timers when the form changed.
    void sync(forms::Form& form);
    // The QTimer of a timer control, nullptr before the first sync.
    QTimer* timer(const forms::Control& control) const;

  private:
    forms::Program& program_;
    std::map<const forms::Control*, std::unique_ptr<QTimer>> timers_;
    std::map<const forms::Form*, std::uint64_t> seen_;
};

} // namespace vallorn::qtview
