// SPDX-License-Identifier: GPL-2.0-or-later
// Income, living players, goals and the score over a small running game.
#include "data/game_tables.h"
#include "game/rules/round_end.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vallorn::rules {
namespace {

// Copies `lines` on to the end of `to`. A braced list serves as the second argument too, so whole
// sections and single entries are strung together in the same way.
void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

// Nine players with 100 gold (+10 a round), 50 mana (+5), 7 research points;
// objects and armies as each test lays them out.
class RoundEnd : public ::testing::Test {
  protected:
    // GoogleTest constructs the fixture anew for each test, so a table changed in one test does
    // not reach the next. Within a test, build() renews only the level and leaves the tables as
    // they are.
    RoundEnd() {
        tables.uniconf = LineStore({"0030", "0030", "m", "q", "d", "s", "Gold", "Mana", "", "10", "10", "50",
                                    "Erfuellt", "Offen", "100", "200", "50"});
        std::vector<std::string> extensions;
        // The three amounts are percentages on top of what the population yields, not fixed sums:
        // "20" turns 250 people into 300 before the gold divisor is applied.
        const auto extension = [&](const char* header, const char* gold, const char* mana,
                                   const char* research) {
            append(extensions, {header, "Name", "", "1", "000;000;000;", "0", "0", "0", gold, mana, "0",
                                research, "0", "0"});
        };
        extension("[001]", "20", "0", "0");
        extension("[002]", "0", "10", "25");
        extension("[003]", "-100", "0", "0");
        // A rate below -100 makes the sum negative, which is what tells truncation toward zero
        // from rounding down.
        extension("[004]", "-150", "0", "0");
        tables.citytec = LineStore(extensions);
        // The number in the header is the type an entry in "[objects]" names on its second line.
        // Type 1 brings its owner 50 gold a round, whatever the uniconf divisors are.
        tables.obset = LineStore({"[1]", "Mine", "m.bmp", "50", "0", "[2]", "Quelle", "q.bmp", "0", "30"});
        // Unit types 001 with 8 movement points and 004 with 6.
        tables.figuresconfig =
            LineStore({"[001]", "ritter.bmp", "Ritter", "1", "", "010 005 003 008", "", "20", "0", "-",
                       "[004]", "bogen.bmp",  "Bogen",  "1", "", "008 003 003 006", "", "20", "0", "-"});
        // Gives tests that never call build() themselves a complete level with nobody owning
        // anything.
        build({}, {});
    }

    // objects and armies: the bodies of "[objects]" and "[army]".
    void build(const std::vector<std::string>& objects, const std::vector<std::string>& armies,
               const std::vector<std::string>& winlevel = {"0", "0", "0", "0", "0", "000", "0", "0", "0",
                                                           "0"},
               const std::string& players = "2") {
        // The document is put together in full and replaces the old level at the end, so every
        // change a test made to the level is undone by the next call. Section positions found
        // earlier belong to the old document and have to be looked up again.
        std::vector<std::string> doc{"[winlevel]"};
        append(doc, winlevel);
        append(doc, {"##"});
        for (int n = 1; n <= 9; ++n)
            append(doc, {"[player-" + std::to_string(n) + "]", "P" + std::to_string(n), "00000100", "10",
                         "00000050", "5", "00007", "", "##"});
        append(doc, {"[player-options]", players, "1", "##", "[objects]"});
        append(doc, objects);
        append(doc, {"##", "[army]"});
        append(doc, armies);
        // The fourth line holds one digit per player, '1' for living. It starts with everyone
        // alive, so a test that finds zeros there knows they were written by the code under test.
        append(doc, {"##", "[game-options]", "000000000", "0", "1", "111111111", "##", "[diplomacy]"});
        // Row n is player n's view of the nine players. Each player names only himself, so no
        // alliance exists until a test writes other rows.
        for (int n = 0; n < 9; ++n) {
            std::string row(9, '0');
            row[static_cast<std::size_t>(n)] = '1';
            doc.push_back(row);
        }
        doc.push_back("##");
        // Twelve counters per player, all zero; the score test fills the first three.
        for (int n = 1; n <= 9; ++n) {
            append(doc, {"[p" + std::to_string(n) + "-points]"});
            for (int k = 0; k < 12; ++k)
                doc.push_back("0");
            doc.push_back("##");
        }
        level = LevelDocument(doc);
    }
    // One settlement entry. Owner and population are taken as text so that tests can pass leading
    // zeros or words that are no number. The "*" in front of the extension list belongs to the
    // value, and "#" ends the entry.
    static std::vector<std::string> town(const std::string& key, const std::string& owner,
                                         const std::string& people, const std::string& extensions,
                                         const std::string& type = "4") {
        return {key, type, owner, people, extensions, "#"};
    }
    // One troop of unit type 001 with 8 movement points left, which is the full amount of that
    // type. The points are the seventh line of the entry.
    static std::vector<std::string> troop(const std::string& key, const std::string& owner) {
        return {key, "001", owner, "0005", "0000", "l", "8", "?", "#"};
    }
    // The context works on the fixture's own level, which is why a test can call a rule with a
    // temporary context and then read the outcome through line(). The debug callback captures
    // `this`, so a context must not outlive the fixture.
    RulesContext context(bool debug = false) {
        Options options;
        options.debug = debug;
        return RulesContext{
            level, tables, options, [this](const std::string& s) { debugLines.push_back(s); }, {}};
    }
    std::string line(const std::string& header, int k) const { return level.SectionLine(header, k); }

    GameTables tables;
    LevelDocument level;
    // Collects what the rules report through the callback, in order.
    std::vector<std::string> debugLines;
};

// Traced for "*004;": 300 × -150 div 100 is -450, plus 300 is -150, and -150 div 100 gives -1;
// rounding down would give -2. For "*001;001;" the rates add up first: 500 × 40 div 100 + 500 is
// 700, so 7 gold instead of 6.
TEST_F(RoundEnd, SettlementYieldsTruncateTowardZeroAndCountAnExtensionTwice) {
    const struct {
        const char* people;
        const char* extensions;
        std::int64_t gold, mana, research;
    } cases[] = {
        {"0000250", "*001;", 3, 1, 5}, // (250 × 20 div 100 + 250) div 100
        {"0000500", "*001;", 6, 2, 10}, {"0000500", "*001;001;", 7, 2, 10}, // listed twice: 40 %
        {"0000300", "*003;", 0, 1, 6},                                      // -100 %: no gold
        {"0000300", "*004;", -1, 1, 6},                                     // -150 %: (-450 + 300) div 100
        {"0000099", "*", 0, 0, 1},                                          // fewer people than the divisor
        {"0000100", "*002;", 1, 0, 2},
    };
    for (const auto& c : cases) {
        build(town("[01-01]", "1", c.people, c.extensions), {});
        // The sections are looked up after build(), because they are positions in the document
        // just made. Element 0 is player 1, the owner of the town.
        const auto income = buildingIncome(context(), GameSections::find(level));
        EXPECT_EQ(income[0].gold, c.gold) << c.people << c.extensions;
        EXPECT_EQ(income[0].mana, c.mana) << c.people << c.extensions;
        EXPECT_EQ(income[0].research, c.research) << c.people << c.extensions;
    }
}

TEST_F(RoundEnd, IncomeIsPaidToEveryPlayerByOwnerNumber) {
    std::vector<std::string> objects = town("[01-01]", "03", "0000250", "*001;");
    // Mines and sources have a shorter entry than settlements: key, type, owner, "#". The walk
    // therefore has to find the end of an entry by its "#" and not by a fixed length. Type 7 has
    // no record in the table above, and its owner, player 1, gets just his fixed income.
    append(objects, {"[02-02]", "1", "2", "#", "[03-03]", "1", "2", "#", "[04-04]", "2", "12", "#"});
    append(objects, {"[05-05]", "2", "0", "#", "[06-06]", "7", "1", "#"});
    build(objects, {});
    payRoundIncome(context(true));
    // Player 3 ("03"): 100 + 3 + 10 gold, 50 + 1 + 5 mana, 7 + 5 research.
    EXPECT_EQ(line("[player-3]", 2), "113");
    EXPECT_EQ(line("[player-3]", 4), "56");
    EXPECT_EQ(line("[player-3]", 6), "12");
    // Two gold mines of player 2; the mana sources of owners 12 and 0 pay nobody.
    EXPECT_EQ(line("[player-2]", 2), "210");
    EXPECT_EQ(line("[player-2]", 4), "55");
    for (const char* player : {"[player-1]", "[player-9]"}) {
        EXPECT_EQ(line(player, 2), "110") << player;
        EXPECT_EQ(line(player, 4), "55") << player;
        // Nothing was earned here, yet the stored "00007" has become "7": the research points are
        // written back for a player without settlements as well.
        EXPECT_EQ(line(player, 6), "7") << player;
    }
    EXPECT_EQ(debugLines, (std::vector<std::string>{
                              "Werte der Erweiterung [001] werden addiert",
                              "Berechnungen der Resourcen und Tecpunkte erfolgreich, nun anzeigen gop: 20"}));
}

// Payment is all or nothing. Several faults sit with player 9, the last one, so code that wrote
// each player's new stock as it went would already have paid players 1 to 8 when the error came
// up, and the comparison of the documents would show it.
TEST_F(RoundEnd, ABadNumberOrADivisorOfZeroPaysNobody) {
    struct Fault {
        const char* what;
        int uniconfLine;
        const char* uniconfValue;
        const char* section;
        int sectionLine;
        const char* value;
    };
    const Fault faults[] = {
        {"gold divisor 0", 14, "0", nullptr, 0, nullptr},
        {"research divisor 0", 16, "0", nullptr, 0, nullptr},
        {"last player's stock", 0, nullptr, "[player-9]", 2, "viel"},
        {"last player's income", 0, nullptr, "[player-9]", 5, ""},
        {"population", 0, nullptr, "[objects]", 4, "x"},
        {"owner", 0, nullptr, "[objects]", 3, "eins"},
        {"stock past 64 bits", 0, nullptr, "[player-9]", 2, "9223372036854775807"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        build(town("[01-01]", "1", "0000250", "*001;"), {});
        // build() does not touch the tables, so the changed divisor has to be put back by hand or
        // it would spoil the faults that follow.
        const GameTables saved = tables;
        if (fault.uniconfValue) tables.uniconf.Put(fault.uniconfLine, fault.uniconfValue);
        if (fault.section) level.SetSectionLine(fault.section, fault.sectionLine, fault.value);
        // Taken after the fault is planted, so the comparison covers what payRoundIncome() does
        // and not the planting.
        const LevelDocument before = level;
        EXPECT_THROW(payRoundIncome(context()), VallornError);
        EXPECT_EQ(level.lines(), before.lines());
        tables = saved;
    }
}

// Marking the living needs no player sections and copes with the absent "[objects]". Paying needs
// the stocks of all nine players, so it fails, and player 1, whose section is complete, must keep
// his 1 gold.
TEST_F(RoundEnd, MissingOrUnendedSectionsCountAsEmpty) {
    // "[army]" is the last section and has no end: the walk stops at the document's end.
    LevelDocument doc({"[player-1]", "A", "1", "2", "3",  "4",      "5",       "",    "##", "[game-options]",
                       "0",          "0", "1", "1", "##", "[army]", "[01-01]", "001", "1",  "0005"});
    level = doc;
    EXPECT_EQ(markLivingPlayers(context()), "100000000");
    EXPECT_EQ(line("[game-options]", 4), "100000000");
    EXPECT_THROW(payRoundIncome(context()), ConversionError); // players 2 to 9 have no section
    EXPECT_EQ(level.lines()[2], "1");
}

// Owners "03" and "005" count as 3 and 5, while 12 and 0 belong to no player. Digit n of the
// result stands for player n, hence "001010000".
TEST_F(RoundEnd, LivingPlayersOwnABuildingOrATroopComparedAsNumbers) {
    std::vector<std::string> objects = town("[01-01]", "03", "0000010", "*");
    append(objects, {"[02-02]", "1", "12", "#"});
    std::vector<std::string> armies = troop("[03-03]", "5");
    append(armies, troop("[04-04]", "005"));
    append(armies, troop("[05-05]", "0"));
    build(objects, armies);
    // A mask that is too short must not matter: the line is replaced as a whole and not edited
    // digit by digit.
    level.SetSectionLine("[game-options]", 4, "1");
    EXPECT_EQ(markLivingPlayers(context()), "001010000");
    EXPECT_EQ(line("[game-options]", 4), "001010000");
    // Owning something again brings a player back.
    append(armies, troop("[06-06]", "9"));
    build(objects, armies);
    EXPECT_EQ(markLivingPlayers(context()), "001010001");
}

// The single walk has to match the two steps in failure too: the same error text and the same
// half-changed document. Since the two steps restore all troops before looking at any owner, the
// single walk may not stop at a bad owner but has to finish restoring first.
TEST_F(RoundEnd, OneArmyWalkRestoresPointsAndMarksTheLivingAsTheTwoStepsDo) {
    const auto troopOf = [](const std::string& key, const std::string& type, const std::string& owner,
                            const std::string& points) {
        return std::vector<std::string>{key, type, owner, "0005", "0000", "l", points, "?", "#"};
    };
    struct Case {
        const char* what;
        std::vector<std::string> objects;
        std::vector<std::vector<std::string>> troops;
    };
    const Case cases[] = {
        {"rested, moved, beyond their points, out of range owners",
         town("[01-01]", "2", "0000010", "*"),
         {troopOf("[02-02]", "001", "3", "8"), troopOf("[03-03]", "004", "03", "6"),
          troopOf("[04-04]", "001", "12", "2"), troopOf("[05-05]", "004", "7", "9"),
          troopOf("[06-06]", "001", "0", "8")}},
        {"a troop's owner no number: every troop restored first",
         {},
         {troopOf("[02-02]", "001", "x", "8"), troopOf("[03-03]", "004", "y", "6"),
          troopOf("[04-04]", "001", "1", "2")}},
        {"a building's owner no number comes before a troop's",
         town("[01-01]", "b", "0000010", "*"),
         {troopOf("[02-02]", "001", "x", "8"), troopOf("[03-03]", "004", "1", "6")}},
        {"points no number after a bad owner",
         {},
         {troopOf("[02-02]", "001", "x", "8"), troopOf("[03-03]", "004", "1", "six")}},
        {"an unknown unit type", {}, {troopOf("[02-02]", "009", "1", "8")}},
        {"no troops", town("[01-01]", "9", "0000010", "*"), {}},
    };
    // What a step leaves: its result or error, and the document.
    const auto outcome = [this](const std::function<std::string()>& step) {
        std::string told;
        try {
            told = step();
        } catch (const VallornError& e) {
            told = std::string("error: ") + e.what();
        }
        return std::make_pair(told, level.lines().toVector());
    };
    for (const Case& c : cases) {
        std::vector<std::string> armies;
        for (const auto& t : c.troops)
            append(armies, t);
        build(c.objects, armies);
        const auto apart = outcome([this] {
            restoreMovementPoints(context());
            return markLivingPlayers(context());
        });
        // The first run changed the level, so the second needs a fresh one to start from the same
        // state.
        build(c.objects, armies);
        const auto together = outcome(
            [this] { return restoreMovementPointsAndMarkLiving(context(), GameSections::find(level)); });
        EXPECT_EQ(together, apart) << c.what;
    }
    build(town("[01-01]", "2", "0000010", "*"),
          troopOf("[02-02]", "001", "3", "8")); // the first case's effect, spelt out
    EXPECT_EQ(restoreMovementPointsAndMarkLiving(context(), GameSections::find(level)), "011000000");
    EXPECT_EQ(line("[army]", 7), "12");
    EXPECT_EQ(line("[game-options]", 4), "011000000");
}

// Leading zeros, a leading blank and a plus sign are accepted. A number outside 1 to 9 gives 0,
// meaning no player, whereas text that is no number throws, as does an empty line or trailing
// letters.
TEST_F(RoundEnd, EntryOwnerIsOneDigitOrAnyNumberFromOneToNine) {
    struct Case {
        const char* owner;
        int expected;
    };
    for (const Case& c : {Case{"3", 3}, Case{"9", 9}, Case{"0", 0}, Case{"03", 3}, Case{" 7", 7},
                          Case{"+4", 4}, Case{"10", 0}, Case{"-1", 0}}) {
        build(town("[01-01]", c.owner, "0000010", "*"), {});
        // The position passed is the key line of the entry, one below the section header; the
        // owner stands two lines further down.
        EXPECT_EQ(entryOwner(level, level.FindSection("[objects]") + 1), c.expected) << c.owner;
    }
    for (const char* bad : {"x", "", "3a"}) {
        build(town("[01-01]", bad, "0000010", "*"), {});
        EXPECT_THROW(entryOwner(level, level.FindSection("[objects]") + 1), ConversionError) << bad;
    }
}

// "[army]" occurs twice and the first counts. "[player-colors]" must not pass for a numbered
// player section. Arrays are indexed from 0, so players[2] is player 3. Count() is one past the
// last line, so a missing section looks like one at the end of the document with no lines in it.
TEST(GameSectionsFound, EachHeaderAtItsFirstLineAndMissingOnesAtTheEnd) {
    const LevelDocument level({"[army]", "##", "[player-colors]", "255", "##", "[player-3]", "##",
                               "[p9-points]", "##", "[army]", "##"});
    const GameSections s = GameSections::find(level);
    EXPECT_EQ(s.army, 0);
    EXPECT_EQ(s.playerColors, 2);
    EXPECT_EQ(s.players[2], 5);
    EXPECT_EQ(s.points[8], 7);
    for (const int missing :
         {s.objects, s.gameOptions, s.diplomacy, s.winLevel, s.playerOptions, s.players[0], s.points[0]})
        EXPECT_EQ(missing, level.Count());
}

// There are four groups: gold, mana, technology, and a player group made of survivors and
// alliance. A goal that is not set counts as met, so count() is 4 without any goals. In the player
// group one of the two suffices when both are set, as the last two cases show.
TEST_F(RoundEnd, GoalGroupsPerPlayer) {
    struct Case {
        const char* what;
        // Five pairs of flag and value, in the order gold, mana, technology, survivors, alliance.
        std::vector<std::string> winlevel;
        const char* alive;
        const char* players;
        std::vector<std::string> diplomacy; // rows 1 to 3
        std::array<bool, 3> met;            // players 1 to 3 meet all goals
        std::array<int, 3> count;
    };
    const std::vector<std::string> allies{"111000000", "111000000", "111000000"};
    const std::vector<std::string> alone{"100000000", "010000000", "001000000"};
    // An alliance must be named from both sides and with every living player. With rows "111",
    // "111", "011", player 3 does not name player 1, so both of them fail, while player 2 is named
    // by and names both others. The survivors goal looks only at how many live, so it is met for
    // dead players as well.
    const Case cases[] = {
        {"no goal at all",
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
         "111000000",
         "3",
         alone,
         {true, true, true},
         {4, 4, 4}},
        {"gold 150: player 2 has 150",
         {"1", "150", "0", "0", "0", "0", "0", "0", "0", "0"},
         "111000000",
         "3",
         alone,
         {false, true, false},
         {3, 4, 3}},
        {"a flag other than 1 sets nothing",
         {"2", "150", "x", "99", "y", "009", "0", "0", "0", "0"},
         "111000000",
         "3",
         alone,
         {true, true, true},
         {4, 4, 4}},
        {"mana 60",
         {"0", "0", "1", "60", "0", "0", "0", "0", "0", "0"},
         "111000000",
         "3",
         alone,
         {false, false, true},
         {3, 3, 4}},
        {"technology 003",
         {"0", "0", "0", "0", "1", "003", "0", "0", "0", "0"},
         "111000000",
         "3",
         alone,
         {true, false, false},
         {4, 3, 3}},
        {"survivors at most 1 of 3",
         {"0", "0", "0", "0", "0", "0", "1", "1", "0", "0"},
         "111000000",
         "3",
         alone,
         {false, false, false},
         {3, 3, 3}},
        {"survivors at most 1, one left",
         {"0", "0", "0", "0", "0", "0", "1", "1", "0", "0"},
         "010000000",
         "3",
         alone,
         {true, true, true},
         {4, 4, 4}},
        {"alliance of all three",
         {"0", "0", "0", "0", "0", "0", "0", "0", "1", "0"},
         "111000000",
         "3",
         allies,
         {true, true, true},
         {4, 4, 4}},
        {"alliance: player 3 does not name player 1",
         {"0", "0", "0", "0", "0", "0", "0", "0", "1", "0"},
         "111000000",
         "3",
         {"111000000", "111000000", "011000000"},
         {false, true, false},
         {3, 4, 3}},
        {"alliance: a dead player need not be allied",
         {"0", "0", "0", "0", "0", "0", "0", "0", "1", "0"},
         "110000000",
         "3",
         {"110000000", "110000000", "001000000"},
         {true, true, false},
         {4, 4, 3}},
        {"alliance with one player never",
         {"0", "0", "0", "0", "0", "0", "0", "0", "1", "0"},
         "100000000",
         "1",
         alone,
         {false, false, false},
         {3, 3, 3}},
        {"survivors unmet, alliance met",
         {"0", "0", "0", "0", "0", "0", "1", "1", "1", "0"},
         "110000000",
         "3",
         {"110000000", "110000000", "001000000"},
         {true, true, false},
         {4, 4, 3}},
        {"survivors met, alliance unmet",
         {"0", "0", "0", "0", "0", "0", "1", "2", "1", "0"},
         "110000000",
         "3",
         {"110000000", "110000000", "001000000"},
         {true, true, true},
         {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build({}, {}, c.winlevel, c.players);
        // Each resource goal gets exactly one player who can meet it: player 2 has the gold,
        // player 3 the mana and player 1 the technology 003.
        level.SetSectionLine("[player-2]", 2, "150");
        level.SetSectionLine("[player-3]", 4, "60");
        level.SetSectionLine("[player-1]", 7, "001;003;");
        for (int row = 0; row < 3; ++row)
            level.SetSectionLine("[diplomacy]", row + 1, c.diplomacy[static_cast<std::size_t>(row)]);
        const RulesContext ctx = context();
        const GameSections sections = GameSections::find(level);
        // Who lives is handed in from the case and not read from the level, whose own mask still
        // says that all nine do.
        const GoalCheck goals(ctx, sections, WinConditions::read(level, sections), c.alive);
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(goals.allMet(p), c.met[static_cast<std::size_t>(p - 1)]) << "player " << p;
            EXPECT_EQ(goals.count(p), c.count[static_cast<std::size_t>(p - 1)]) << "player " << p;
        }
    }
}

TEST_F(RoundEnd, ScoreOfTheWorkedExample) {
    // Player 1: 100 gold, 50 mana, 3 technologies, one city of 300, 4 battles
    // (3 won, 1 lost) and two goal groups met (gold and technology goals
    // unmet, no player goal). Player 2 owns nothing.
    build(town("[01-01]", "1", "0000300", "*"), {}, {"1", "500", "0", "0", "1", "009", "0", "0", "0", "0"});
    // Three entries for the technology count, none of them the 009 the goal asks for.
    level.SetSectionLine("[player-1]", 7, "001;002;003;");
    level.SetSectionLine("[p1-points]", 1, "4");
    level.SetSectionLine("[p1-points]", 2, "3");
    level.SetSectionLine("[p1-points]", 3, "1");
    level.SetSectionLine("[p2-points]", 3, "2");
    const auto rows = gameStatistics(context());
    // Living gives 5000, the 300 people 600, two goal groups 2500, gold 2 × 100 and mana 3 × 50,
    // together 8450. The remaining 159 come from the technologies and the battles.
    EXPECT_EQ(rows[0].score, 8609);
    EXPECT_EQ(rows[0].goals, 2);
    EXPECT_TRUE(rows[0].alive);
    EXPECT_EQ(rows[0].population, 300);
    EXPECT_EQ(rows[0].technologies, 3);
    // Dead, two goals, 100 gold, 50 mana, two battles lost: 2500 + 200 + 150 - 2.
    EXPECT_FALSE(rows[1].alive);
    EXPECT_EQ(rows[1].score, 2848);
    // gameStatistics() also writes the living players back: build() had set all nine digits to
    // '1'.
    EXPECT_EQ(line("[game-options]", 4), "100000000");
    // All four groups: 5000 + 10000 more.
    build(town("[01-01]", "1", "0000300", "*"), {});
    // The rebuilt level has no technologies and no battles, so those parts drop out. Four groups
    // at 1250 each make 5000, and meeting all of them adds the 10000; the total is 20950.
    EXPECT_EQ(gameStatistics(context())[0].score, 5000 + 600 + 5000 + 10000 + 200 + 150);
}

} // namespace
} // namespace vallorn::rules
