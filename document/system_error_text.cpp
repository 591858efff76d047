// SPDX-License-Identifier: GPL-2.0-or-later
// The German reasons of system errors.
#include "document/system_error_text.h"

#include <cerrno>

namespace vallorn {

// The number comes in as an argument and errno is not read here, so a caller must take errno
// before another call can overwrite it. Umlauts and sharp s are written as single-byte Latin-1
// escapes, not UTF-8, so whatever shows or joins these texts has to expect that encoding.
std::string systemErrorText(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return "nicht gefunden";
    case EACCES:
    case EPERM:
        return "keine Berechtigung";
    case ENOSPC:
        return "der Datentr\xE4ger ist voll";
    case EDQUOT:
        return "das Speicherkontingent ist ersch\xF6pft";
    case EFBIG:
        return "die Datei wird zu gro\xDF";
    case EISDIR:
        return "ist ein Verzeichnis";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Verzeichnis";
    case ENOTEMPTY:
        return "das Verzeichnis ist nicht leer";
    case EROFS:
        return "der Datentr\xE4ger ist schreibgesch\xFCtzt";
    case ENAMETOOLONG:
        return "der Name ist zu lang";
    case ELOOP:
        return "zu viele symbolische Verkn\xFCpfungen";
    case EEXIST:
        return "die Datei existiert bereits";
    case EXDEV:
        return "Quelle und Ziel liegen auf verschiedenen Datentr\xE4gern";
    case EMLINK:
        return "zu viele Verkn\xFCpfungen";
    case EIO:
        return "Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE:
        return "zu viele offene Dateien";
    case EBUSY:
    case ETXTBSY:
        return "die Datei ist in Benutzung";
    case EINVAL:
        return "ung\xFCltiges Argument";
    case ENOMEM:
        return "nicht genug Arbeitsspeicher";
    case EAGAIN:
        // The literal is split because a hex escape takes in every hex digit that follows:
        // unsplit, \xFC and the "be" after it would be read as \xFCbe, a value too large for a
        // char. "Zeit\xFC" below is split for the same reason.
        return "die Datei ist vor\xFC"
               "bergehend nicht verf\xFC"
               "gbar";
    case EINTR:
        return "der Vorgang wurde unterbrochen";
    case EBADF:
        return "ung\xFCltige Dateikennung";
    case ENXIO:
    case ENODEV:
        return "das Ger\xE4t ist nicht vorhanden";
    case ESTALE:
        return "die Datei auf dem Netzlaufwerk ist nicht mehr g\xFCltig";
    case EOVERFLOW:
        return "der Wert ist zu gro\xDF";
    case ENOTSUP:
        return "der Vorgang wird vom Dateisystem nicht unterst\xFCtzt";
    case ENOLCK:
        return "keine Sperre verf\xFCgbar";
    case ETIMEDOUT:
        return "Zeit\xFC"
               "berschreitung";
    case EFAULT:
        return "ung\xFCltige Adresse";
    // Zero lands here too and gives "Systemfehler 0", so the result is not empty even when no
    // error was set.
    default:
        return "Systemfehler " + std::to_string(errorNumber);
    }
}

} // namespace vallorn
