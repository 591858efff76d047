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

} // namespace vallorn::game
