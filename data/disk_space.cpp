// SPDX-License-Identifier: GPL-2.0-or-later
// The two thresholds and their messages.
#include "data/disk_space.h"

#include "text/delphi.h"

namespace vallorn {

// Compares the free bytes with two limits, the larger first, so that each test needs only a lower
// bound, and builds the CP1252 message for the band found.
DiskSpaceDecision decideDiskSpace(std::int64_t freeBytes, std::string_view dataDirectory) {
    const std::string drive = text::copy(dataDirectory, 1, 1);
    if (freeBytes >= kDiskSpaceInfoLimit) return {};
    // Both limits belong to the better band: 16777216 bytes give None, 16777215 give Info, 204800
    // still Info and 204799 Warning.
    if (freeBytes >= kDiskSpaceWarningLimit)
        return {
            DiskSpaceNotice::Info,
            "Es ist weniger als 16 MB freier Speicher auf dem Laufwerk ,, " + drive +
                " \xB4\xB4verf\xFCgbar. Screenshots k\xF6nnen unter umst\xE4nden nicht gespeichert werden. "
                "F\xFCr Spielst\xE4nde ist jedoch (noch) genug Platz vorhanden."};
    return {
        DiskSpaceNotice::Warning,
        "Es ist weniger als 200 KB freier Speicher auf dem Laufwerk ,, " + drive +
            " \xB4\xB4verf\xFCgbar. Spielst\xE4nde k\xF6nnen unter umst\xE4nden nicht gespeichert werden. "
            "Autosave wird deaktiviert."};
}

} // namespace vallorn
