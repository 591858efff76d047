// SPDX-License-Identifier: GPL-2.0-or-later
// Timer controls driven by QTimers.
#include "qtview/timer_driver.h"

#include "forms/control_kinds.h"

#include "forms/form.h"
#include "forms/program.h"

namespace vallorn::qtview {

// Matches real QTimers to a form's timer controls and turns their timeouts into Timer events run
// by the program's dispatcher. The form's revision gates the work: while it stands still, sync
// returns at once, so a changed interval or enabled state takes effect only at a sync after the
// revision has moved. Timers are made at first sight of a control and kept, stopped or running,
// for later syncs.
void TimerDriver::sync(forms::Form& form) {
    const auto seen = seen_.find(&form);
    if (seen != seen_.end() && seen->second == form.revision()) return;
    seen_[&form] = form.revision();
    for (const auto& owned : form.controls()) {
        forms::Control& control = *owned;
        if (!forms::traitsOf(control).timer) continue;
        std::unique_ptr<QTimer>& timer = timers_[&control];
        if (!timer) {
            timer = std::make_unique<QTimer>();
            forms::Program* program = &program_;
            forms::Control* c = &control;
            QObject::connect(timer.get(), &QTimer::timeout, [program, c] {
                // A timer switched off while its timeout was queued stays silent.
                if (!c->enabled()) return;
                program->dispatcher().run([c] { c->form().fire(c, forms::Event::Timer); });
            });
        }
        const bool active = control.enabled() && control.interval() > 0;
        if (!active) {
            if (timer->isActive()) timer->stop();
        } else if (!timer->isActive() || timer->interval() != control.interval()) {
            // Starting a running QTimer begins its countdown anew, so an unchanged one is left
            // alone; otherwise frequent form changes could put off its timeout again and again.
            timer->start(control.interval());
        }
    }
}

QTimer* TimerDriver::timer(const forms::Control& control) const {
    const auto it = timers_.find(&control);
    return it == timers_.end() ? nullptr : it->second.get();
}

} // namespace vallorn::qtview
