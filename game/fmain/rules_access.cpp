// Binding the rule helpers to the game window's controls.
#include "game/fmain/rules_access.h"

#include "game/fmain/tfmain.h"

namespace vallorn::game {

rules::Options currentOptions(Tfmain& form) {
    OptionStates states{};
    for (std::size_t i = 0; i < kOptionCount; ++i)
        states[i] = form.control(kOptionBoxes[i].name).checked();
    return rules::Options::fromStates(states, form.control(kDebugOptionBox.name).checked());
}

rules::RulesContext rulesContext(Tfmain& form) {
    GameContext& context = form.context();
    return rules::RulesContext{
        context.level,
        context.tables,
        currentOptions(form),
        [&form](const std::string& line) { form.control("mdebug").addLine(line); },
        [&form](const std::string& text) { form.control("lmess").setCaption(text); },
    };
}

RulesBinding::RulesBinding(Tfmain& form)
    : form_(form), debugBox_(&form.control(kDebugOptionBox.name)), debugMemo_(&form.control("mdebug")),
      message_(&form.control("lmess")) {
    for (std::size_t i = 0; i < kOptionCount; ++i)
        boxes_[i] = &form.control(kOptionBoxes[i].name);
}

rules::RulesContext RulesBinding::context() const {
    OptionStates states{};
    for (std::size_t i = 0; i < kOptionCount; ++i)
        states[i] = boxes_[i]->checked();
    GameContext& context = form_.context();
    forms::Control* memo = debugMemo_;
    forms::Control* message = message_;
    return rules::RulesContext{
        context.level,
        context.tables,
        rules::Options::fromStates(states, debugBox_->checked()),
        [memo](const std::string& line) { memo->addLine(line); },
        [message](const std::string& text) { message->setCaption(text); },
    };
}

} // namespace vallorn::game
