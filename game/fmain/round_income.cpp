// SPDX-License-Identifier: GPL-2.0-or-later
// Income and the living players at the end of a round.
#include "game/fmain/round_income.h"

#include "game/fmain/panel_kit.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/rules/round_end.h"

namespace vallorn::game {

// Registers the two round-end operations under their names, each beside a hidden button, and
// forwards them to the round-end rules. Both operations capture this object, so it has to live as
// long as the form can run them. Each call asks for a new rules context, so the rules work with
// the options as the check boxes stand at that moment.
RoundIncome::RoundIncome(Tfmain& form) : form_(form) {
    addHiddenButton(form, "eresakt");
    addHiddenButton(form, "esplebt");
    form.addOperation("eresaktClick",
                      "round end: pays every player his buildings' gold, mana and research points and his "
                      "income per round; nothing is paid when a number is bad",
                      [this] { eresaktClick(); });
    form.addOperation("esplebtClick",
                      "marks the players still in the game (owning a building or a troop) in [game-options]",
                      [this] { esplebtClick(); });
}

void RoundIncome::eresaktClick() {
    rules::payRoundIncome(rulesContext(form_));
}

void RoundIncome::esplebtClick() {
    rules::markLivingPlayers(rulesContext(form_));
}

} // namespace vallorn::game
