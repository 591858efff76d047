// SPDX-License-Identifier: GPL-2.0-or-later
// How the computer player reports an error that ended its turn: the dialog
// names the error, and a fault that comes back turn after turn is shown to
// the player once per game; the debug memo gets it every time.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace vallorn::platform {
class Platform;
}
namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

// The dialog text: the computer player's notice that its turn was broken
// off, then the error's own text after a blank line (CP1252).
std::string computerTurnFaultText(std::string_view error);

// Shows the dialog unless `shown` (the faults of the running game already
// shown, by their text) holds `error`, and adds it there; adds the notice and
// the error's text to the debug memo in any case.
void reportComputerTurnFault(std::string_view error, std::set<std::string, std::less<>>& shown,
                             platform::Platform& platform, forms::Control& debugMemo);

} // namespace vallorn::game
