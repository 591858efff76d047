// Binding the rule helpers to the game window's controls.
#include "game/fmain/rules_access.h"

#include "game/fmain/tfmain.h"

namespace vallorn::game {

rules::RulesContext rulesContext(Tfmain& form) {
    GameContext& context = form.context();
    return rules::RulesContext{
        context.level,
        context.tables,
        form.control("cdebug").checked(),
        [&form](const std::string& line) { form.control("mdebug").addLine(line); },
        [&form](const std::string& text) { form.control("lmess").setCaption(text); },
    };
}

} // namespace vallorn::game
