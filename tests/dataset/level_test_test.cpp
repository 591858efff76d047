// SPDX-License-Identifier: GPL-2.0-or-later
// The level test on a valid level (the bundled duel) and on copies of it with
// one fault each: which messages it adds and where it leaves the flag.
#include "dataset_support.h"

#include "leveltest/level_test.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <gtest/gtest.h>

namespace vallorn::dataset_test {
namespace {

// Each test edits the level in memory, runs the level test on it and compares the messages word
// for word, often with the flag the run writes back into the level. The fixture loads tables and
// level anew before each test, and tests with several independent cases call SetUp() again in
// between. findings() takes off the opening and closing lines, so tests of a run that stops early
// compare run() as a whole.
const std::string startLine = "Starte Test. Fehler werden in dieser Liste angezeigt.";

// Holds its own copies of the tables and the level, so a test may change both without touching the
// files or another test.
class LevelTestTest : public ::testing::Test {
  protected:
    // Also called by hand within a test, where it discards all edits made so far to level and
    // tables.
    void SetUp() override {
#ifdef VALLORN_DATASET_PICTURES
        // The built set has the tiles and figures the test looks for.
        tables_ = LevelTestTables::load(builtData());
#else
        // Without the pictures only the tables are checked.
        tables_ = LevelTestTables::load(sourceData());
        // Must come after the load, because the assignment replaces the whole object and would
        // bring the root back.
        tables_.dataRoot.clear();
#endif
        // The level comes from the source tree in both builds, so VALLORN_DATASET can change the
        // tables here but not the level.
        level_.LoadFromFile(sourceData() / "levels" / "duell.lev");
    }

    // Changes level_ as well: the run writes its verdict to the line that flag() reads, so flag()
    // tells of the latest run.
    std::vector<std::string> run() { return runLevelTest(level_, tables_); }
    std::string flag() const { return level_.SectionLine("[valid-level]", 1); }

    // The findings between the framing lines.
    std::vector<std::string> findings() {
        // Only for runs that reach the closing line: cutting off both ends needs at least two
        // messages. A run that ends early has to be compared through run().
        auto messages = run();
        EXPECT_EQ(messages.front(), startLine);
        EXPECT_EQ(messages.back().rfind("Test beendet.", 0), 0u);
        return {messages.begin() + 1, messages.end() - 1};
    }

    // Returning false from the callback ends the walk after the first entry. Without an entry the
    // result is -1.
    int firstEntry(const char* header) const {
        int first = -1;
        level_.ForEachEntry(level_.FindSection(header), [&](int key) {
            first = key;
            return false;
        });
        return first;
    }

    // The type stands on the line below the key. The walk goes on while nothing is found, so the
    // first match wins; callers use the result as an index unchecked, so the level must have such
    // an entry.
    int entryOfType(const char* header, const std::string& type) const {
        int found = -1;
        level_.ForEachEntry(level_.FindSection(header), [&](int key) {
            if (level_.Get(key + 1) == type) found = key;
            return found < 0;
        });
        return found;
    }

    // Writes a two-character terrain code into the grid cell of a key "[xx-yy]". Below the header
    // comes the size line, then row 0, hence the + 2. Cells are five characters wide, and odd rows
    // are shifted by one cell: "[03-02]" starts at character 15 of its row, "[03-01]" at character
    // 20. A code of another length would shift the rest of the row.
    void setTerrain(const std::string& key, const std::string& code) {
        const auto x = text::strToInt(key.substr(1, 2)), y = text::strToInt(key.substr(4, 2));
        const int row = level_.FindSection("[landscape]") + 2 + static_cast<int>(y);
        std::string line = level_.Get(row);
        line.replace(static_cast<std::size_t>(5 * (y % 2 == 0 ? x : x + 1)), 2, code);
        level_.Put(row, line);
    }

    LevelTestTables tables_;
    LevelDocument level_;
};

TEST_F(LevelTestTest, AValidLevelGetsOnlyTheFramingLinesAndTheFlagY) {
    // Starting from "n" shows that the "y" below is written by this run and was not already in the
    // file.
    level_.SetSectionLine("[valid-level]", 1, "n");
    const auto messages = run();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(
        messages[1],
        "Test beendet. Falls diese Liste keine weiteren Meldungen enth\xE4lt, ist das Level fehlerfrei.");
    EXPECT_EQ(flag(), "y");
}

TEST_F(LevelTestTest, AShortDocumentStopsAfterItsMessage) {
    // Cutting from the end keeps the upper sections in place. The run stops without a closing
    // line, so the whole list is compared.
    while (level_.Count() > 125)
        level_.Delete(level_.Count() - 1);
    EXPECT_EQ(run(), (std::vector<std::string>{
                         startLine, "Datei ist fehlerhaft oder es wurde kein neues Level erstellt."}));
}

TEST_F(LevelTestTest, MissingSectionsAreListedAndStopTheTest) {
    // One blank behind the bracket is enough to make the header unknown, as headers are compared
    // as whole lines.
    level_.Put(level_.FindSection("[army]"), "[army] ");
    level_.Put(level_.FindSection("[ai-settings]"), "[ai]");
    EXPECT_EQ(run(), (std::vector<std::string>{
                         startLine, "Folgende Abschnitte fehlen in der Datei , [army], [ai-settings]",
                         "Solange nicht alle Abschnitte vorhanden sind, wird der Test hier abgebrochen"}));
    EXPECT_EQ(flag(), "e");
}

TEST_F(LevelTestTest, OnlyTheLaterSectionsMissingIsNoFinding) {
    // With [army] present, these two may be absent and the test still runs to its end. In the test
    // above, [ai-settings] is listed only because [army] is missing too.
    level_.Put(level_.FindSection("[develop-disallow]"), "[gone]");
    level_.Put(level_.FindSection("[ai-settings]"), "[gone too]");
    EXPECT_TRUE(findings().empty());
}

TEST_F(LevelTestTest, OlderAndNewerVersionsAreReported) {
    const std::pair<std::string, std::string> cases[] = {
        {"001", "Das Level wurden mit einem veralteten Konstruktor erstellt."},
        {"003", "Das Level wurden mit einem neuerem Konstruktor als den, den sie gerade benutzen erstellt."}};
    for (const auto& [version, message] : cases) {
        // Each round overwrites the same line, so the level needs no reload between the versions.
        level_.SetSectionLine("[level-info]", 2, version);
        EXPECT_EQ(findings(), std::vector<std::string>{message}) << version;
        EXPECT_EQ(flag(), "e");
    }
}

// The copy goes in line by line from the ninth to the first, always at first + 9, so each line
// pushes the earlier ones down and the order comes out right. The source lines lie above that
// point and do not move.
TEST_F(LevelTestTest, TroopsOnForbiddenTerrainAndDoubledTroopsAreReported) {
    const int first = firstEntry("[army]");
    const std::string key = level_.Get(first);
    setTerrain(key, "t1");
    // A copy of the troop on the same hex, inserted below the first one.
    for (int k = 8; k >= 0; --k)
        level_.Insert(first + 9, level_.Get(first + k));
    // The shared position is reported once, but the terrain once for each of the two troops.
    EXPECT_EQ(findings(), (std::vector<std::string>{
                              "An Position " + key + " befindet sich mehr als eine Truppe",
                              "Die Einheit " + key + " darf sich nicht auf Gel\xE4nde Typ [ t1 ] befinden",
                              "Die Einheit " + key + " darf sich nicht auf Gel\xE4nde Typ [ t1 ] befinden"}));
}

TEST_F(LevelTestTest, ATroopOutsideTheGridIsAFindingWhateverItsType) {
    // The game would start such a level with an invisible troop, so the test
    // reports the key instead of reading a terrain for it.
    const int key = firstEntry("[army]");
    // Exactly one finding is expected for either type, so no terrain or position message may
    // follow the one about the grid.
    for (const char* type : {"001", "011"}) {
        level_.Put(key, "[99-99]");
        level_.Put(key + 1, type);
        // The literal is split after \xDF because the "e" that follows is a hex digit and would be
        // read as part of the escape.
        EXPECT_EQ(findings(), std::vector<std::string>{"Die Einheit [99-99] liegt au\xDF"
                                                       "erhalb des Spielfeldes"})
            << type;
        EXPECT_EQ(flag(), "e");
    }
}

TEST_F(LevelTestTest, AMovementClassOutsideTheTableAllowsNoTerrain) {
    // The unit table is the test's own copy; a class far beyond any record line.
    const int unit = find(tables_.figuresconfig, "[" + level_.Get(firstEntry("[army]") + 1) + "]");
    // Values at the ends of the 64-bit range, where computing a line index from the class without
    // a range check would overflow.
    for (const std::string movementClass : {"9223372036854775807", "-9223372036854775807"}) {
        // The movement class is the fourth line of a unit record, three below the header.
        tables_.figuresconfig.Put(unit + 3, movementClass);
        const auto messages = findings();
        ASSERT_FALSE(messages.empty()) << movementClass;
        // Only the start is compared, since the rest names a troop and a terrain that depend on
        // the level.
        EXPECT_EQ(messages.front().rfind("Die Einheit ", 0), 0u) << movementClass;
    }
}

// The test ends at the troop, naming it and its type, without the closing line.
TEST_F(LevelTestTest, AnUnknownUnitTypeEndsTheTestNamingTheTroop) {
    const int key = firstEntry("[army]");
    // The type has no record in figures/config.dat, so the run cannot go on to terrain or
    // buildings.
    level_.Put(key + 1, "777");
    EXPECT_EQ(run(), (std::vector<std::string>{startLine, "Die Einheit " + level_.Get(key) +
                                                              " hat den Typ [777], den es in "
                                                              "figures\\config.dat nicht gibt"}));
    EXPECT_EQ(flag(), "e");
    // Two lines, but no pass: the closing line is missing.
    EXPECT_FALSE(levelTestPassed(run()));
}

TEST_F(LevelTestTest, BuildingsOnWaterOverlapsAndCitiesAtTheTopAreReported) {
    const int mine = entryOfType("[objects]", "1");
    const std::string mineKey = level_.Get(mine);
    setTerrain(mineKey, "t1");
    EXPECT_EQ(findings(), std::vector<std::string>{"Das Geb\xE4ude " + mineKey +
                                                   " darf sich nicht auf Gel\xE4nde Typ [ t1 ] befinden"});

    // A village on the hex above a city is that city's extra hex.
    SetUp();
    const int city = entryOfType("[objects]", "4");
    const std::string cityKey = level_.Get(city);
    const auto x = text::strToInt(cityKey.substr(1, 2)), y = text::strToInt(cityKey.substr(4, 2));
    const int village = entryOfType("[objects]", "3");
    // Rows are staggered, so the hex straight above has the same x and a y lower by 2: above
    // [05-10] lies [05-08].
    const std::string above = LevelDocument::CellKey(x, y - 2);
    level_.Put(village, above);
    EXPECT_EQ(findings(),
              std::vector<std::string>{"An Position " + above + " befindet sich mehr als ein Geb\xE4ude"});

    SetUp();
    // The hex above would be in row -1, outside the grid. The move may cause further findings, so
    // only the first is compared.
    level_.Put(entryOfType("[objects]", "4"), "[03-01]");
    const auto messages = findings();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "Ein Teil des Objektes [03-01] liegt au\xDF"
                                "erhalb des Spielfeldes");
}

TEST_F(LevelTestTest, ACityWithTooMuchWaterIsReported) {
    const int city = entryOfType("[objects]", "4");
    const std::string key = level_.Get(city);
    const auto x = text::strToInt(key.substr(1, 2)), y = text::strToInt(key.substr(4, 2));
    // Besides its own hex a city covers the one straight above and one between them in row y - 1.
    // For [05-11] these are [05-09] and [06-10].
    setTerrain(LevelDocument::CellKey(x, y - 2), "f1");
    EXPECT_TRUE(findings().empty()) << "one hex of a city may be water";
    // The first water hex is still there, so this one makes two. A SetUp() in between would bring
    // the count back to one.
    setTerrain(LevelDocument::CellKey(y % 2 == 0 ? x : x + 1, y - 1), "f1");
    EXPECT_EQ(findings(),
              std::vector<std::string>{"Das Geb\xE4ude " + key +
                                       " darf sich maximal mit 1 Stellen auf Wasser befinden, es sind "
                                       "jedoch 2 Stellen"});
}

TEST_F(LevelTestTest, WinConditionsMustMeanSomething) {
    struct Case {
        // Line number within [winlevel] and the value to put there.
        std::vector<std::pair<int, std::string>> lines;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{{7, "0"}}, {"Es wurde keine Gewinnbedingung definiert -> Endlos Spiel"}},
        {{{1, "1"}, {2, "00000000"}},
         {"Resource 1 ist als Gewinnbedingung festgelegt, die Menge betr\xE4gt jedoch 0"}},
        {{{3, "1"}, {4, "00000000"}},
         {"Resource 2 ist als Gewinnbedingung festgelegt, die Menge betr\xE4gt jedoch 0"}},
        {{{5, "1"}, {6, "099"}},
         {"Die als Gewinnbedingung definierte Technologie existiert \xFC"
          "berhaupt nicht"}},
        {{{5, "1"}, {6, "018"}}, {}},
        {{{1, "1"}, {2, "00000100"}, {7, "0"}}, {}},
    };
    for (const auto& c : cases) {
        // Drops the lines of the case before, which would otherwise add their own findings.
        SetUp();
        for (const auto& [line, value] : c.lines)
            level_.SetSectionLine("[winlevel]", line, value);
        EXPECT_EQ(findings(), c.expected);
    }
    SetUp();
    level_.SetSectionLine("[player-options]", 1, "1");
    // Player 2's troops and buildings follow as owned by a player the level lacks.
    const std::vector<std::string> found = findings();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "Nur ein Spieler im Level. B\xFCndnissieg bz. das Vernichten von "
                             "Gegnern als Gewinnbedingung ist sinnlos");
    // Starts at 1, because entry 0 is the message about the win condition checked above.
    for (std::size_t i = 1; i < found.size(); ++i)
        EXPECT_NE(found[i].find(" geh\xF6rt Spieler 2, der Level hat nur 1 Spieler"), std::string::npos) << found[i];
    // Without this, a list with only the first message would pass, as the loop would have nothing
    // to compare.
    EXPECT_GT(found.size(), 1u);
}

TEST_F(LevelTestTest, PlayersWithoutAnythingAreReported) {
    // The duel has property for players 1 and 2 only, so a third player is the single one without
    // any.
    level_.SetSectionLine("[player-options]", 1, "3");
    EXPECT_EQ(findings(), std::vector<std::string>{"Spieler 3 hat weder Einheiten noch Geb\xE4ude"});
}

} // namespace
} // namespace vallorn::dataset_test
