// SPDX-License-Identifier: GPL-2.0-or-later
// What every platform does alike.
#include "platform/platform.h"

namespace vallorn::platform {

// Wraps a message in the internal error text and shows it through the subclass's showMessage.
std::string internalErrorText(std::string_view message) {
    return "Interner Fehler: " + std::string(message) +
           "\r\nDas ist ein Fehler im Programm, nicht in den Spieldaten. Die letzte Aktion wurde "
           "abgebrochen, das Spiel l\xE4uft weiter.";
}

void Platform::showInternalError(std::string_view message) {
    showMessage(MessageKind::Error, internalErrorText(message));
}

} // namespace vallorn::platform
