// SPDX-License-Identifier: GPL-2.0-or-later
// Shortcut texts to key sequences.
#include "qtview/menu_shortcut.h"

#include "qtview/qt_text.h"

#include <QStringList>

namespace vallorn::qtview {

// Splits the text at plus signs, swaps German key names for Qt's and lets Qt parse the rejoined
// text, so "Strg + S" is read as "Ctrl+S" while "F2" passes unchanged.
QKeySequence toKeySequence(std::string_view shortcut) {
    if (shortcut.empty()) return {};
    // The German key names our shortcuts may use, and their Qt spelling.
    static const std::pair<const char*, const char*> kGermanNames[] = {
        {"Strg", "Ctrl"},      {"Umsch", "Shift"}, {"Entf", "Del"},      {"Einfg", "Ins"},
        {"Pos1", "Home"},      {"Ende", "End"},    {"Bild auf", "PgUp"}, {"Bild ab", "PgDown"},
        {"Eingabe", "Return"}, {"Esc", "Esc"},
    };
    QStringList parts = toQString(shortcut).split(QLatin1Char('+'));
    for (QString& part : parts) {
        part = part.trimmed();
        // Whole trimmed parts are compared, ignoring case: "bild AUF" becomes "PgUp".
        for (const auto& [german, qt] : kGermanNames)
            if (part.compare(QLatin1String(german), Qt::CaseInsensitive) == 0) part = QLatin1String(qt);
    }
    const QKeySequence sequence =
        QKeySequence::fromString(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
    // Emptiness is tested first because sequence[0] needs an entry; text Qt cannot read may still
    // give a sequence holding Key_unknown.
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) return {};
    return sequence;
}

} // namespace vallorn::qtview
