// SPDX-License-Identifier: GPL-2.0-or-later
// The table readers that know their place: a number that does not convert
// names the table's file, the record whose header stands above the line and
// the line below that header; in a table without records, the line index.
#include "data/map_tables.h"
#include "data/startup_files.h"
#include "data/table_lookup.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vallorn {
namespace {

// Reads numbers from small hand-made tables and compares the outcome as text. A read that works
// becomes "read" and the number, a ConversionError becomes its message, so one expected string
// serves both kinds of case. Another type of exception is not caught here and fails the test.
std::string failure(const std::function<std::int64_t()>& read) {
    try {
        return "read " + std::to_string(read());
    } catch (const ConversionError& e) {
        return e.what();
    }
}

TEST(PlacedTables, NameTheFileRecordAndLine) {
    const LineStore units(
        {"[001]", "ritter.bmp", "Ritter", "1", "Ein Ritter", "010 005 004 006", "000", "50",   "0", "#",
         "[099]", "speer.bmp",  "Speer",  "1", "Ein Speer",  "010 0x5 004 006", "000", "viel", "0", "#"});
    // With no bracketed header above it, "sieben" is reported by its plain index, 2. Index 40 lies
    // past the end: it reads as empty text and the message names no line.
    const LineStore uniconf({"30", "30", "sieben"});
    struct Case {
        const char* what;
        std::function<std::int64_t()> read;
        std::string expected;
    } const cases[] = {
        {"a good record line", [&] { return numberAt(units, 7, "figures\\config.dat"); }, "read 50"},
        {"a record line", [&] { return numberAt(units, 17, "figures\\config.dat"); },
         "In figures\\config.dat, Eintrag [099], Zeile 7: 'viel' ist kein g\xFCltiger Integerwert"},
        {"a table without records", [&] { return numberAt(uniconf, 2, "data\\uniconf.dat"); },
         "In data\\uniconf.dat, Zeile 2: 'sieben' ist kein g\xFCltiger Integerwert"},
        {"a line past the table", [&] { return numberAt(uniconf, 40, "data\\uniconf.dat"); },
         "In data\\uniconf.dat: '' ist kein g\xFCltiger Integerwert"},
        {"a unit's stats", [&] { return unitStats(units, "099").attack; },
         "In figures\\config.dat, Eintrag [099], Zeile 5: '0x5' ist kein g\xFCltiger Integerwert"},
        {"the stats of a type without a record", [&] { return unitStats(units, "042").attack; },
         "In figures\\config.dat, Eintrag [042], Zeile 5: '' ist kein g\xFCltiger Integerwert"},
        {"good stats", [&] { return unitStats(units, "001").speed; }, "read 6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure(c.read), c.expected) << c.what;
}

TEST(PlacedTables, FileNamesAreShownWithoutTheLeadingBackslash) {
    EXPECT_EQ(shownFileName(tablefile::kFiguresConfig), "figures\\config.dat");
    EXPECT_EQ(shownFileName("levels"), "levels");
}

} // namespace
} // namespace vallorn
