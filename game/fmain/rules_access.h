// The rule helpers' view of the running game window: its level document and
// tables, the options as the check boxes hold them now, the debug memo mdebug
// (while cdebug is checked) and the message line lmess.
#pragma once

#include "game/rules/rules_context.h"

namespace vallorn::game {

class Tfmain;

rules::RulesContext rulesContext(Tfmain& form);

// The options panel's check boxes as values, read now.
rules::Options currentOptions(Tfmain& form);

} // namespace vallorn::game
