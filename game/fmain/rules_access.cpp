// SPDX-License-Identifier: GPL-2.0-or-later
// Binding the rule helpers to the game window's controls.
#include "game/fmain/rules_access.h"

#include "game/fmain/tfmain.h"

namespace vallorn::game {

// Gives the rule helpers their view of the game window through the window's one RulesBinding,
// which keeps the controls it looked up at construction but reads the check boxes anew on each
// call.
rules::Options currentOptions(Tfmain& form) {
    return form.rulesBinding().options();
}

rules::RulesContext rulesContext(Tfmain& form) {
    return form.rulesBinding().context();
}

RulesBinding::RulesBinding(Tfmain& form)
    : form_(form), debugBox_(&form.control(kDebugOptionBox.name)), debugMemo_(&form.control("mdebug")),
      message_(&form.control("lmess")) {
    for (std::size_t i = 0; i < kOptionCount; ++i)
        boxes_[i] = &form.control(kOptionBoxes[i].name);
}

rules::Options RulesBinding::options() const {
    OptionStates states{};
    for (std::size_t i = 0; i < kOptionCount; ++i)
        states[i] = boxes_[i]->checked();
    return rules::Options::fromStates(states, debugBox_->checked());
}

rules::RulesContext RulesBinding::context() const {
    // The callbacks capture these pointer copies rather than this, so they depend on the controls
    // and not on the binding. The memo callback writes without testing the debug option, so
    // callers test it first.
    forms::Control* memo = debugMemo_;
    forms::Control* message = message_;
    return rules::RulesContext{
        form_.context().level,
        form_.context().tables,
        options(),
        [memo](const std::string& line) { memo->addLine(line); },
        [message](const std::string& text) { message->setCaption(text); },
    };
}

} // namespace vallorn::game
