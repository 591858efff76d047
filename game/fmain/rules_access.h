// SPDX-License-Identifier: GPL-2.0-or-later
// The rule helpers' view of the running game window: its level document and
// tables, the options as the check boxes hold them now, the debug memo mdebug
// (while cdebug is checked) and the message line lmess.
#pragma once

#include "data/options_file.h"
#include "forms/control.h"
#include "game/rules/rules_context.h"

#include <array>

namespace vallorn::game {

class Tfmain;

// Both through the window's RulesBinding: the computer player calls them many
// times a turn, and a look-up by name costs more than the rest of a small
// operation.
rules::RulesContext rulesContext(Tfmain& form);

// The options panel's check boxes as values, read now.
rules::Options currentOptions(Tfmain& form);

// rulesContext with the check boxes, mdebug and lmess looked up once; Tfmain
// makes one (rulesBinding) for every caller. Make it
// after the options panel and the game screen exist.
class RulesBinding {
  public:
    explicit RulesBinding(Tfmain& form);
    rules::RulesContext context() const;
    rules::Options options() const;

  private:
    Tfmain& form_;
    std::array<const forms::Control*, kOptionCount> boxes_{};
    const forms::Control* debugBox_ = nullptr;
    forms::Control* debugMemo_ = nullptr;
    forms::Control* message_ = nullptr;
};

} // namespace vallorn::game
