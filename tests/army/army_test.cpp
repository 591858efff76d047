// SPDX-License-Identifier: GPL-2.0-or-later
// Tests of the fight, the building rule, the movement-point restore and the
// step geometry over a small hand-made game: the cases a scenario cannot
// reach (damaged tables and levels, numbers beyond 32 bits).
#include "document/sections.h"
#include "game/rules/combat.h"
#include "game/rules/round_end.h"
#include "game/rules/step_rules.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vallorn::rules {
namespace {

// Runs the rules on a level and tables written as lines of text and reads the results back from
// the same lines. The fixture lays down a starting state, a test swaps whole sections or single
// lines, and the rule under test gets a context made for that call. Rules can remove entries and
// so move the lines behind them, which is why entries are looked up by key again after a call.
// Loops over cases reset the fixture for each case, so that no case sees what the one before it
// wrote.
void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

// One army entry of nine lines. Counted from the key line, the tests read the units at +3, the
// experience at +4, the movement points at +6 and the closing "#" at +8. The numbers are passed as
// text so that a case can put in padded, negative or unreadable ones.
std::vector<std::string> army(const std::string& key, const std::string& type, const std::string& owner,
                              const std::string& units, const std::string& experience = "0",
                              const std::string& points = "8") {
    return {key, type, owner, units, experience, "l", points, "?", "#"};
}

class ArmyTest : public ::testing::Test {
  protected:
    ArmyTest() { reset(); }

    // The tables and the level as at the start of a test.
    void reset() {
        messages.clear();
        tables.uniconf = LineStore({"0030", "0030", "goldmine.bmp", "manaquelle.bmp", "dorf.bmp", "stadt.bmp",
                                    "Gold", "Mana", "0", "10", "10", "50"});
        std::vector<std::string> units;
        // The four numbers are hit points, attack, defence and movement points of one unit: a
        // knight has 10, 5, 3 and 8. Type 006 has 0 hit points for the fight that must fail on it.
        append(units, {"[001]", "ritter.bmp", "Ritter", "1", "", "010 005 003 008", "", "20", "0", "-"});
        append(units, {"[004]", "bogen.bmp", "Bogen", "1", "", "008 003 003 006", "", "20", "0", "-"});
        append(units, {"[006]", "geist.bmp", "Geist", "1", "", "000 001 001 006", "", "20", "0", "-"});
        tables.figuresconfig = LineStore(units);
        // Three lines to a record, the size following the key. Type 4 covers three hexes; type 7
        // has size 2, which the building rule does not know, and type 8 is left out for the case
        // without a record.
        tables.objconfig = LineStore({"[1]", "1", "0", "[3]", "1", "0", "[4]", "3", "1", "[7]", "2", "0"});
        tables.armad = LineStore({"armad"});

        std::vector<std::string> doc{"[landscape]", "0150 0090 0030 0030"};
        for (int row = 0; row < 6; ++row)
            doc.push_back("ll   ll   ll   ll   ll   ");
        doc.push_back("##");
        // The index of the "[objects]" header. It stays right when objects or armies are replaced,
        // because those lines all lie behind it.
        objectsAt = static_cast<int>(doc.size());
        append(doc, {"[objects]", "##"});
        append(doc, {"[army]"});
        append(doc, army("[01-02]", "001", "1", "0010"));
        append(doc, army("[01-04]", "004", "2", "0004"));
        // Row and column are players: 1 and 3 are allied with each other, 2 with nobody else.
        append(doc, {"##", "[diplomacy]", "101000000", "010000000", "101000000", "##"});
        for (int p = 1; p <= 3; ++p) {
            doc.push_back("[p" + std::to_string(p) + "-points]");
            doc.insert(doc.end(), 12, "0");
            doc.push_back("##");
        }
        level = LevelDocument(doc);
    }

    rules::RulesContext context() {
        // The callback holds the fixture's address, so a context must not outlive the test.
        // Messages gather in the order they are sent, which makes messages.back() the latest.
        return rules::RulesContext{
            level, tables, rules::Options{}, {}, [this](const std::string& s) { messages.push_back(s); }};
    }
    // Replaces the army entries.
    void setArmies(const std::vector<std::vector<std::string>>& entries) {
        std::vector<std::string> body;
        for (const auto& e : entries)
            append(body, e);
        setBody("[army]", std::move(body));
    }
    void setObjects(const std::vector<std::string>& body) { setBody("[objects]", body); }
    // Swaps the lines between a section's header and its "##" and keeps both, so the sections
    // behind it can still be found. The header must exist. Line numbers taken earlier for later
    // sections are no longer valid afterwards.
    void setBody(const char* header, std::vector<std::string> body) {
        const int first = level.FindSection(header) + 1;
        int end = first;
        // The single "#" that closes an entry does not end the section; only "##" or the end of
        // the document does.
        while (end < level.Count() && level.Get(end) != "##")
            ++end;
        level.DeleteLines(first, end - first);
        level.InsertLines(first, std::move(body));
    }
    // The line of the entry's key, or -1 when the army has no such entry, which is how the tests
    // see that a troop was destroyed.
    int key(const std::string& k) const { return level.FindEntry(level.FindSection("[army]"), k); }
    FightResult fightFor(const std::string& attacker, const std::string& defender) {
        return fight(context(), key(attacker), key(defender), 1, FightOrigin::TroopDialog);
    }

    GameTables tables;
    LevelDocument level;
    int objectsAt = 0;
    std::vector<std::string> messages;
};

TEST_F(ArmyTest, KnightsBeatArchersAndTheBattleIsCounted) {
    // Ten knights strike with 50 against 32 hit points, so no archer is left. The archers' 12
    // still count: 88 of 100 hit points remain, and 8.8 knights become 9.
    const FightResult result = fightFor("[01-02]", "[01-04]");
    EXPECT_EQ(result.outcome, FightOutcome::AttackerWon);
    EXPECT_EQ(level.Get(key("[01-02]") + 3), "9");
    EXPECT_EQ(level.Get(key("[01-02]") + 4), "10");
    EXPECT_EQ(key("[01-04]"), -1);
    EXPECT_EQ(level.SectionLine("[p1-points]", 1), "1");
    EXPECT_EQ(level.SectionLine("[p1-points]", 2), "1");
    EXPECT_EQ(level.SectionLine("[p2-points]", 3), "1");
    EXPECT_EQ(messages.back(), "Sie haben die Schlacht gewonnen; +10 Erfahrung");
}

// Every fight that cannot be fought ends with an error and leaves the level
// exactly as it was, also when the error comes after the first writes.
TEST_F(ArmyTest, AFightThatFailsLeavesTheLevelAsItWas) {
    // A uniconfLine of -1 leaves the table as it is; other values name the line to overwrite.
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> armies;
        int uniconfLine;
        std::string uniconfValue;
        std::string pointsLine; // damaged battle count of player 2, "" for none
    };
    // In the experience case the start value still fits, but the 10 gained by a win would pass the
    // 64-bit limit of 9223372036854775807.
    const std::vector<Case> cases = {
        {"defender type without record",
         {army("[01-02]", "001", "1", "10"), army("[01-04]", "009", "2", "4")},
         -1,
         "",
         ""},
        {"attacker type without record",
         {army("[01-02]", "009", "1", "10"), army("[01-04]", "004", "2", "4")},
         -1,
         "",
         ""},
        {"defender without hit points",
         {army("[01-02]", "001", "1", "10"), army("[01-04]", "006", "2", "4")},
         -1,
         "",
         ""},
        {"attack divisor 0",
         {army("[01-02]", "001", "1", "10"), army("[01-04]", "004", "2", "4")},
         9,
         "0",
         ""},
        {"defence divisor 0",
         {army("[01-02]", "001", "1", "10"), army("[01-04]", "004", "2", "4")},
         10,
         "0",
         ""},
        {"size not a number",
         {army("[01-02]", "001", "1", "zehn"), army("[01-04]", "004", "2", "4")},
         -1,
         "",
         ""},
        {"experience beyond 64 bits after the win",
         {army("[01-02]", "001", "1", "10", "9223372036854775800"), army("[01-04]", "004", "2", "4")},
         -1,
         "",
         ""},
        {"battle count not a number",
         {army("[01-02]", "001", "1", "10"), army("[01-04]", "004", "2", "4")},
         -1,
         "",
         "viele"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        setArmies(c.armies);
        const GameTables saved = tables;
        if (c.uniconfLine >= 0) tables.uniconf.Put(c.uniconfLine, c.uniconfValue);
        if (!c.pointsLine.empty()) level.SetSectionLine("[p2-points]", 1, c.pointsLine);
        // Taken after the damage has been put in, since the level must come out with that damage
        // unchanged.
        const std::vector<std::string> before = level.lines().toVector();
        EXPECT_THROW(fightFor("[01-02]", "[01-04]"), VallornError);
        EXPECT_EQ(level.lines(), before);
        tables = saved;
    }
}

TEST_F(ArmyTest, TroopsBeyondThirtyTwoBitsFightIn64Bits) {
    setArmies({army("[01-02]", "001", "1", "3000000000"), army("[01-04]", "004", "2", "4000000000")});
    // 15e9 attack against 32e9 hit points: 17e9 left, 2.125e9 archers;
    // 12e9 defence against 30e9 hit points: 18e9 left, 1.8e9 knights.
    EXPECT_EQ(fightFor("[01-02]", "[01-04]").outcome, FightOutcome::BothSurvived);
    // Both remaining counts fit into 32 bits again, so they come out right only if the larger
    // products before them were not cut off.
    EXPECT_EQ(level.Get(key("[01-02]") + 3), "1800000000");
    EXPECT_EQ(level.Get(key("[01-04]") + 3), "2125000000");
}

// The fight receives both line numbers beforehand, and removing the earlier entry moves the later
// one up by nine lines. Both orders are run because a removal by stale numbers would hit the wrong
// lines in one of them.
TEST_F(ArmyTest, BothDestroyedRemovesBothEntriesWhicheverStandsFirst) {
    for (const bool defenderFirst : {false, true}) {
        SCOPED_TRACE(defenderFirst);
        // One knight with 30 experience (attack 5 + 15) against two with 30
        // experience (20 hit points, defence 6 + 18): nobody survives.
        std::vector<std::vector<std::string>> armies{army("[01-02]", "001", "1", "1", "30"),
                                                     army("[05-05]", "001", "2", "1"),
                                                     army("[01-04]", "001", "2", "2", "30")};
        if (defenderFirst) std::swap(armies[0], armies[2]);
        reset();
        setArmies(armies);
        EXPECT_EQ(fightFor("[01-02]", "[01-04]").outcome, FightOutcome::BothDestroyed);
        EXPECT_EQ(key("[01-02]"), -1);
        EXPECT_EQ(key("[01-04]"), -1);
        // The bystander's entry lies between the two in either order, so a removal that takes too
        // many lines or shifted ones would damage it.
        EXPECT_NE(key("[05-05]"), -1);
        EXPECT_EQ(level.Get(key("[05-05]") + 8), "#");
    }
}

TEST_F(ArmyTest, BuildingRule) {
    // An empty owner skips the owner check, for the case without objects.
    struct Case {
        const char* what;
        std::vector<std::string> objects;
        std::vector<std::vector<std::string>> armies;
        std::int64_t tx, ty;
        bool moveAllowed, allied;
        std::string owner; // owner line of the first object afterwards
        std::string message;
    };
    const std::string done = "Bewegung ausgef\xFChrt";
    // The literal is split because the "b" after \xFC is itself a hexadecimal digit and would be
    // read as part of the escape.
    const std::string taken = "Geb\xE4ude \xFC"
                              "bernommen";
    // Odd rows lie half a hex to the right. The upper-right neighbour of [02-04] is therefore
    // (2,3), with the same column, while that of [02-05] is (3,4).
    const std::vector<Case> cases = {
        {"nothing there", {}, {}, 2, 2, true, false, "", done},
        {"own mine", {"[02-02]", "1", "1", "#"}, {}, 2, 2, true, false, "1", done},
        {"foreign mine", {"[02-02]", "1", "2", "#"}, {}, 2, 2, true, false, "1", taken},
        {"allied village", {"[02-02]", "3", "3", "0000200", "*", "#"}, {}, 2, 2, false, true, "3", ""},
        {"mine on the hex below", {"[02-04]", "1", "2", "#"}, {}, 2, 2, true, false, "2", ""},
        {"city whose upper-right hex holds a troop",
         {"[02-04]", "4", "2", "0000200", "*", "#"},
         {army("[02-03]", "001", "2", "1")},
         2,
         2,
         false,
         false,
         "2",
         ""},
        {"unguarded city from its upper-right hex, odd row",
         {"[02-05]", "4", "2", "0000200", "*", "#"},
         {},
         3,
         4,
         true,
         false,
         "1",
         taken},
        {"building of unknown size", {"[02-02]", "7", "2", "#"}, {}, 2, 2, false, false, "2", ""},
        {"building of a type without record", {"[02-02]", "8", "2", "#"}, {}, 2, 2, false, false, "2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        setObjects(c.objects);
        setArmies(c.armies);
        messages.clear();
        const BuildingDecision d = buildingRule(context(), c.tx, c.ty, 1);
        EXPECT_EQ(d.moveAllowed, c.moveAllowed);
        EXPECT_EQ(d.alliedBuilding, c.allied);
        if (!c.owner.empty()) {
            // Behind the header come the object's key, its type and then its owner, hence +3.
            EXPECT_EQ(level.Get(objectsAt + 3), c.owner);
        }
        EXPECT_EQ(messages.empty() ? "" : messages.back(), c.message);
    }
}

TEST_F(ArmyTest, MovementPointsComeBackWithTheBonusForUnmovedTroops) {
    setArmies({army("[00-00]", "004", "1", "1", "0", "6"), army("[00-02]", "004", "1", "1", "0", "4"),
               army("[00-04]", "004", "1", "1", "0", "9"), army("[00-06]", "001", "2", "1", "0", "-3"),
               army("[00-08]", "001", "2", "1", "0", "08")});
    // A troop with its full points or more gets one and a half times the full number: 6 of 6
    // becomes 9 and 08 of 8 becomes 12. The 9 of an archer stays 9, so the bonus does not pile up
    // over rounds. Below the full number, even at -3, the troop gets just the full points, written
    // with leading zeros.
    rules::restoreMovementPoints(context());
    EXPECT_EQ(level.Get(key("[00-00]") + 6), "9");
    EXPECT_EQ(level.Get(key("[00-02]") + 6), "006");
    EXPECT_EQ(level.Get(key("[00-04]") + 6), "9");
    EXPECT_EQ(level.Get(key("[00-06]") + 6), "008");
    EXPECT_EQ(level.Get(key("[00-08]") + 6), "12");

    // Type 009 has no record to take points from, and the restore fails instead of assuming a
    // number.
    setArmies({army("[00-00]", "009", "1", "1")});
    EXPECT_THROW(rules::restoreMovementPoints(context()), ConversionError);
}

TEST(StepTurn, NeighboursAndFacings) {
    struct Case {
        std::int64_t sx, sy, tx, ty;
        StepTurn turn;
    };
    // A step of one row is diagonal and a step of two rows is straight. From even row 4 the
    // diagonals keep the column or lower it by one; from odd row 5 they keep it or raise it. So
    // (6,5) is no neighbour of (5,4), but (6,4) is one of (5,5). Left and right are sides of the
    // map, the same for steps up and down.
    const Case cases[] = {
        {5, 4, 5, 5, StepTurn::Right},         {5, 4, 4, 5, StepTurn::Left},
        {5, 4, 5, 3, StepTurn::Right},         {5, 4, 4, 3, StepTurn::Left},
        {5, 4, 5, 6, StepTurn::Straight},      {5, 4, 5, 2, StepTurn::Straight},
        {5, 4, 6, 5, StepTurn::NotANeighbour}, {5, 5, 5, 6, StepTurn::Left},
        {5, 5, 6, 4, StepTurn::Right},         {5, 5, 4, 6, StepTurn::NotANeighbour},
        {5, 4, 5, 4, StepTurn::NotANeighbour}, {5, 4, 5, 8, StepTurn::NotANeighbour},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepTurn(c.sx, c.sy, c.tx, c.ty), c.turn)
            << c.sx << "," << c.sy << " -> " << c.tx << "," << c.ty;
}

TEST_F(ArmyTest, OnlyHexesOfTheMapAreOnIt) {
    // The level has five columns and six rows, so (4,5) is the last hex, and (5,0) and (0,6) are
    // the first ones beyond each edge.
    const sections::MapDimensions map = sections::mapDimensions(level);
    EXPECT_TRUE(sections::onMap(map, {0, 0}));
    EXPECT_TRUE(sections::onMap(map, {4, 5}));
    EXPECT_FALSE(sections::onMap(map, {-1, 0}));
    EXPECT_FALSE(sections::onMap(map, {0, -1}));
    EXPECT_FALSE(sections::onMap(map, {5, 0}));
    EXPECT_FALSE(sections::onMap(map, {0, 6}));
}

} // namespace
} // namespace vallorn::rules
