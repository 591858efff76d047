// SPDX-License-Identifier: GPL-2.0-or-later
// The document's number readers that know their place: a good number reads
// as strToInt reads it, a bad one ends with a ConversionError naming the
// section, the entry key and the line below the header or key it was read at.
#include "document/sections.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vallorn::sections {
namespace {

const LevelDocument kLevel({"[landscape]",
                            "0180 0150 0030 0030",
                            "ll   ll   ",
                            "##",
                            "[winlevel]",
                            "1",
                            "abc",
                            "0",
                            "##",
                            "[player-2]",
                            "Spieler 2",
                            "600 Gold",
                            "00000100",
                            "##",
                            "[player-options]",
                            "zwei",
                            "1",
                            "##",
                            "[objects]",
                            "[01-02]",
                            "4",
                            "1",
                            "00x0",
                            "*",
                            "##",
                            "[army]",
                            "[19-34]",
                            "001",
                            "1",
                            "0005",
                            "0000",
                            "l",
                            "8",
                            "?",
                            "#",
                            "[05-08]",
                            "001",
                            "2",
                            "0005",
                            "0000",
                            "l",
                            "",
                            "?",
                            "#",
                            "##"});

// Turns both outcomes into one string, so that good and bad reads fit the same table. The "read "
// prefix keeps a returned number apart from a message. An exception of another type is not caught
// here and fails the test.
std::string failure(const std::function<std::int64_t()>& read) {
    try {
        return "read " + std::to_string(read());
    } catch (const ConversionError& e) {
        return e.what();
    }
}

// Finds the first line that equals the key exactly, brackets included. Its index is the position
// entryNumber takes.
int keyLine(std::string_view key) {
    for (int i = 0; i < kLevel.Count(); ++i)
        if (kLevel.Get(i) == key) return i;
    // A key that is absent gives -1, the same value the "no entry" case passes on purpose. A
    // mistyped key would thus show up as a message without section or entry.
    return -1;
}

TEST(PlacedNumbers, NameTheSectionEntryAndLineOfTheBadNumber) {
    // Both troops lie in [army] and are read at the same offset. Six lines below [19-34] stands
    // "8", while six lines below [05-08] stands an empty line, so only the second read fails and
    // its message must name the second key.
    const int firstTroop = keyLine("[19-34]");
    const int secondTroop = keyLine("[05-08]");
    const int town = keyLine("[01-02]");
    struct Case {
        const char* what;
        std::function<std::int64_t()> read;
        std::string expected;
    } const cases[] = {
        {"a good section line", [] { return sectionNumber(kLevel, kWinLevel, 1); }, "read 1"},
        {"a section line", [] { return sectionNumber(kLevel, kWinLevel, 2); },
         "In [winlevel], Zeile 2: 'abc' ist kein g\xFCltiger Integerwert"},
        {"the section's end", [] { return sectionNumber(kLevel, kWinLevel, 4); },
         "In [winlevel], Zeile 4: '##' ist kein g\xFCltiger Integerwert"},
        {"a missing section", [] { return sectionNumber(kLevel, kGameOptions, 1); },
         "In [game-options], Zeile 1: '' ist kein g\xFCltiger Integerwert"},
        {"a player's line", [] { return playerNumber(kLevel, 2, player::kGold); },
         "In [player-2], Zeile 2: '600 Gold' ist kein g\xFCltiger Integerwert"},
        {"a good player line", [] { return playerNumber(kLevel, 2, player::kGoldPerRound); }, "read 100"},
        {"the number of players", [] { return playersTakingPart(kLevel); },
         "In [player-options], Zeile 1: 'zwei' ist kein g\xFCltiger Integerwert"},
        {"a good troop line", [=] { return entryNumber(kLevel, firstTroop, army::kMovementPoints); },
         "read 8"},
        {"a troop's line", [=] { return entryNumber(kLevel, secondTroop, army::kMovementPoints); },
         "In [army], Eintrag [05-08], Zeile 6: '' ist kein g\xFCltiger Integerwert"},
        {"a building's line", [=] { return entryNumber(kLevel, town, object::kInhabitants); },
         "In [objects], Eintrag [01-02], Zeile 3: '00x0' ist kein g\xFCltiger Integerwert"},
        {"no entry", [] { return entryNumber(kLevel, -1, army::kOwner); },
         "'' ist kein g\xFCltiger Integerwert"},
    };
    // The case's description is added to a mismatch, since all cases share this one check.
    for (const Case& c : cases)
        EXPECT_EQ(failure(c.read), c.expected) << c.what;
}

// Needs a level of its own because the size line of the shared one is good.
TEST(PlacedNumbers, TheMapSizeLineNamesLandscapeLineOne) {
    LevelDocument level({"[landscape]", "0180 01x0 0030 0030", "##"});
    // The line holds four fields, and the message must quote just the bad second one, '01x0', not
    // the whole line.
    EXPECT_EQ(failure([&] { return mapDimensions(level).height; }),
              "In [landscape], Zeile 1: '01x0' ist kein g\xFCltiger Integerwert");
    // The second field, "0150", must be read as decimal 150; taken as octal it would be 104.
    EXPECT_EQ(mapDimensions(kLevel).height, 150);
}

} // namespace
} // namespace vallorn::sections
