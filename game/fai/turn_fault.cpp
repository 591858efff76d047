// SPDX-License-Identifier: GPL-2.0-or-later
// The report of an error that ended a computer turn.
#include "game/fai/turn_fault.h"

#include "forms/control.h"
#include "platform/platform.h"

namespace vallorn::game {

std::string computerTurnFaultText(std::string_view error) {
    return "Im KI Modus ist ein unbekannter Fehler aufgetreten. KI Zug wurde abgebrochen. Spiel sollte "
           "jedoch normal weiterlaufen k\xF6nnen :-(\r\n\r\n" +
           std::string(error);
}

void reportComputerTurnFault(std::string_view error, std::set<std::string, std::less<>>& shown,
                             platform::Platform& platform, forms::Control& debugMemo) {
    // A fault in the data comes back every turn of that player; one dialog
    // tells the player, the next ones would only hold up the game.
    if (shown.insert(std::string(error)).second)
        platform.showMessage(platform::MessageKind::Error, computerTurnFaultText(error));
    debugMemo.addLine("Unbekannter interner KI Fehler, KI Zug wurde Abgebrochen");
    debugMemo.addLine("KI Fehler: " + std::string(error));
}

} // namespace vallorn::game
