// SPDX-License-Identifier: GPL-2.0-or-later
// German texts for the system's error numbers, for the messages the programs
// show when a file cannot be read, written or a folder made.
#pragma once

#include <string>

namespace vallorn {

// A short German reason ("keine Berechtigung", "der Datentr\xE4ger ist voll",
// ...) for every error a file operation of ours can meet; any other number
// gives "Systemfehler N". Never the system's own (English) text.
std::string systemErrorText(int errorNumber);

} // namespace vallorn
