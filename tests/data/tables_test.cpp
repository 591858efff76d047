// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/startup_files.h"
#include "data/table_lookup.h"
#include "text/errors.h"

#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace vallorn;

namespace {

// Exercises the functions that read the game's data tables, both on the "minimal" fixture and on
// small tables built in place to isolate one edge. The fixture is loaded once, and all tests of
// the suite read that one copy through a const reference; a test that needs altered data changes
// its own copy, so no test depends on the order they run in. Record searches return a line index,
// to which a field offset is added for reading. A failed one returns the line count, where reading
// gives empty text and converting that to a number throws, which explains several expected errors.
class Tables : public ::testing::Test {
  protected:
    // GoogleTest calls this once before the suite's first test, without a fixture object, and then
    // builds a new object for each test. The tables therefore have to be static to be shared.
    static void SetUpTestSuite() {
        tables_ = new GameTables;
        // Reading from the fixture itself: only the tables step, which creates nothing.
        loadTables(*tables_, testsupport::fixturePath("minimal"));
    }
    // Runs after the suite's last test. Clearing the pointer leaves nothing dangling should the
    // suite be set up again in the same process, as with repeated runs.
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    // Dereferences without a check, so it may be used only between suite setup and teardown.
    static const GameTables& t() { return *tables_; }

  private:
    static GameTables* tables_;
};
GameTables* Tables::tables_ = nullptr;

} // namespace

TEST_F(Tables, RecordsByHeaderAndByName) {
    EXPECT_EQ(findRecord(t().citytec, "002"), 14);
    EXPECT_EQ(findRecord(t().citytec, "009"), t().citytec.Count());
    EXPECT_EQ(t().citytec.Get(findRecord(t().citytec, "009") + 1), "");
    EXPECT_EQ(findLine(t().figuresconfig, "Greif"), 22);
    EXPECT_EQ(findRecord(LineStore({"[001] ", "[001]"}), "001"), 1); // whole-line, exact
    // Header-shaped values, keys that read like a position, and a table
    // changed after it was searched: always the first equal line.
    LineStore table({"x", "[01", "[001]x", "[07-12]", "[]", "[001]", "[001]"});
    // The table has seven lines, so 7 means not found. "[01" lacks its closing bracket and
    // "[001]x" has a character too many, so neither counts as a header; "001" is first matched at
    // 5, not at its repetition at 6.
    for (const auto& [key, line] : std::vector<std::pair<std::string, int>>{
             {"001", 5}, {"07-12", 3}, {"", 4}, {"01", 7}, {"00", 7}, {"001]", 7}})
        EXPECT_EQ(findRecord(table, key), line) << key;
    table.Insert(0, "[001]");
    EXPECT_EQ(findRecord(table, "001"), 0);
    EXPECT_EQ(findRecord(table, "07-12"), 4);
}

TEST_F(Tables, Technologies) {
    EXPECT_EQ(technologyCount(t().tecno), 3);
    LineStore withTrailer = t().tecno;
    withTrailer.Add("004"); // a 22nd line defines no technology
    EXPECT_EQ(technologyCount(withTrailer), 3);

    const Technology magic = technologyAt(t().tecno, 1);
    EXPECT_EQ(magic.number, "002");
    EXPECT_EQ(magic.name, "Magie");
    EXPECT_EQ(magic.costPoints(), 150);
    // This technology asks for 001, which an empty list of researched numbers cannot supply.
    EXPECT_FALSE(magic.researchableWith(""));
    EXPECT_TRUE(magic.researchableWith("001;"));
    EXPECT_TRUE(technologyAt(t().tecno, 0).researchableWith("")); // "0", "000", "0": none
    // One of two requirements is not enough: 001 alone fails, 002 and 001 together succeed.
    EXPECT_FALSE(technologyAt(t().tecno, 2).researchableWith("001;"));
    EXPECT_TRUE(technologyAt(t().tecno, 2).researchableWith("002;001;"));
    // Valid indexes are 0 to 2; one past them gives a technology with empty fields instead of
    // throwing.
    EXPECT_EQ(technologyAt(t().tecno, 3).number, "");

    EXPECT_EQ(technologyIndexByNumber(t().tecno, "003"), 2);

    // The literal is split after \xD6 because a hex escape takes every hex digit that follows, and
    // the two letters f of "ffnet" would become part of it.
    EXPECT_EQ(technologyDescription(t().technodc, "002"),
              (std::vector<std::string>{"\xD6"
                                        "ffnet die Schule der Magie.",
                                        "Voraussetzung: Bergbau."}));
    EXPECT_TRUE(technologyDescription(t().technodc, "003").empty());
    // A description at the end of the table needs no closing marker: it runs to the last line.
    EXPECT_EQ(technologyDescription(LineStore({"#005", "offen"}), "005"), std::vector<std::string>{"offen"});
}

TEST_F(Tables, CityExtensionsAndRequirements) {
    EXPECT_EQ(extensionRecords(t().citytec), (std::vector<int>{0, 14}));
    EXPECT_EQ(extensionNumber("[012]"), "012");
    EXPECT_FALSE(isExtensionHeader("[12]"));
    // There are always three slots, so a text with two numbers leaves the last one empty.
    EXPECT_EQ(requirementSlots("002;000;"), (std::array<std::string_view, 3>{"002", "000", ""}));

    struct Case {
        const char* slot;
        const char* extensions;
        const char* researched;
        bool met;
    };
    // "000" asks for nothing and is met by empty lists, but an empty slot is not met. "002" may
    // come from either list, the city's extensions or the researched technologies. "01;" occurs as
    // text inside "001;" and must still fail, so a plain substring search would not do.
    for (const Case c :
         {Case{"000", "*", "", true}, Case{"002", "*", "001;002;", true}, Case{"002", "*001;002;", "", true},
          Case{"002", "*001;", "001;", false}, Case{"", "*", "", false}, Case{"01;", "*", "001;", false}})
        EXPECT_EQ(requirementMet(c.slot, c.extensions, c.researched), c.met) << c.slot << " " << c.extensions;
}

// Percentages are applied before the division, which cuts towards zero: 250 inhabitants with one
// Markt give 250 * 120 / (100 * 100) = 3 gold, while dividing first would leave 2. An extension
// listed twice counts twice: 1000 * 140 / 10000 = 14. For -100 inhabitants mana is -100 / 200, cut
// to 0 and not rounded down to -1.
TEST_F(Tables, SettlementOutput) {
    struct Case {
        std::int64_t population;
        const char* extensions;
        SettlementOutput expected;
    };
    // Markt: +20 % gold; Bibliothek: +10 % mana, +25 % research; divisors 100, 200, 50.
    for (const Case c : {Case{250, "*001;", {3, 1, 5}}, Case{250, "*", {2, 1, 5}},
                         Case{250, "*001;001;", {3, 1, 5}}, Case{1000, "*001;001;", {14, 5, 20}},
                         Case{1000, "*002;001;", {12, 5, 25}}, Case{10000, "*002;", {100, 55, 250}},
                         Case{0, "*001;", {0, 0, 0}}, Case{-100, "*001;", {-1, 0, -2}}}) {
        // One reckoner is asked twice, so that an answer relying on anything it kept from the
        // first call is held against the plain function's result too.
        const SettlementReckoner reckon(t().citytec, t().uniconf);
        for (const SettlementOutput out :
             {settlementOutput(t().citytec, t().uniconf, c.population, c.extensions),
              reckon(c.population, c.extensions), reckon(c.population, c.extensions)}) {
            EXPECT_EQ(out.gold, c.expected.gold) << c.population << c.extensions;
            EXPECT_EQ(out.mana, c.expected.mana) << c.population << c.extensions;
            EXPECT_EQ(out.research, c.expected.research) << c.population << c.extensions;
        }
    }
}

TEST_F(Tables, TheExtensionIndexFindsWhatTheRecordSearchFinds) {
    LineStore citytec = t().citytec;
    citytec.Add("[001]"); // a repeated header: the first counts
    citytec.Add("[a]b]");
    citytec.Add("[]");
    // Built after the lines were added, so that the index and the record search see the same
    // table.
    const ExtensionIndex index(citytec);
    // "007", "a", "[001]" and "01" have no header line, and the index must give the same not-found
    // answer as the search. The empty number is found, because "[]" is a line of the table.
    for (const char* number : {"001", "002", "007", "", "a]b", "a", "[001]", "01"})
        EXPECT_EQ(index.find(number), findRecord(citytec, number)) << number;
    for (int twice = 0; twice < 2; ++twice) { // read, then kept
        EXPECT_EQ(index.percentages("001"), (std::array<std::int64_t, 3>{20, 0, 0}));
        EXPECT_EQ(index.percentages("002"), (std::array<std::int64_t, 3>{0, 10, 25}));
        // The second round shows that a failed lookup is not kept as a usable result: it throws
        // again.
        EXPECT_THROW(index.percentages("007"), ConversionError);
    }
}

TEST_F(Tables, SettlementOutputFailures) {
    LineStore zeroDivisor = t().uniconf;
    zeroDivisor.Put(uniconf::kInhabitantsPerMana, "0");
    LineStore badResearchDivisor = t().uniconf;
    badResearchDivisor.Put(uniconf::kInhabitantsPerResearchPoint, "x");
    const LineStore noTable;
    // The tables are held by reference, so each one used below has to be a named object that
    // outlives the array.
    const struct {
        const LineStore& uniconf;
        std::int64_t population;
        const char* extensions;
        const char* error;
    } cases[] = {
        {zeroDivisor, 250, "*", "uniconf.dat Zeile 15"},
        {t().uniconf, 250, "*007;", "ist kein g\xFCltiger Integerwert"}, // no such record
        {noTable, 250, "*", "'' ist kein g\xFCltiger Integerwert"},
        {badResearchDivisor, 250, "*001;", "'x' ist kein g\xFCltiger Integerwert"},
        // the product does not fit 64 bits
        {t().uniconf, std::numeric_limits<std::int64_t>::max() / 10, "*001;", "des g\xFCltigen Bereichs"},
    };
    // Many settlements reckoned in a row fail as the first one alone does.
    for (const auto& c : cases) {
        // Stays empty if nothing is thrown, and the search for the expected message below then
        // fails the test.
        std::string alone;
        try {
            settlementOutput(t().citytec, c.uniconf, c.population, c.extensions);
        } catch (const VallornError& e) {
            alone = e.what();
        }
        EXPECT_NE(alone.find(c.error), std::string::npos) << alone;
        // Stands outside the try block on purpose for the checks: construction must succeed even
        // with an unusable table, and the error is due only when a settlement is reckoned.
        const SettlementReckoner reckon(t().citytec, c.uniconf);
        // The second call must fail with the same message, so a first failure may not leave the
        // reckoner in a state that answers differently.
        for (int time = 0; time < 2; ++time) {
            try {
                reckon(c.population, c.extensions);
                ADD_FAILURE() << c.error;
            } catch (const VallornError& e) {
                EXPECT_EQ(e.what(), alone);
            }
        }
    }
    // 3,000,000,000 inhabitants exceed 32 bits; 3,000,000,000 * 120 / 10000 = 36,000,000.
    EXPECT_EQ(settlementOutput(t().citytec, t().uniconf, 3'000'000'000, "*001;").gold, 36'000'000);
}

TEST_F(Tables, ArmySizeWords) {
    struct Case {
        std::int64_t count;
        const char* word;
        std::int64_t minimum;
    };
    // Thresholds 1, 5, 20, 100, 10000.
    for (const Case c : {Case{0, "ein paar", 0}, Case{1, "einige", 1}, Case{4, "einige", 1},
                         Case{5, "viele", 5}, Case{99, "eine Horde", 20}, Case{100, "eine Legion", 100},
                         Case{10000, "eine Legion", 10000}, Case{50000, "eine Legion", 10000}}) {
        // The highest threshold not above the count decides: 99 still belongs to 20, 100 starts
        // the next step. Below the first threshold the word is "ein paar" and the minimum 0.
        const ArmySizeWord w = armySizeWord(t().mengen, c.count);
        EXPECT_EQ(w.word, c.word) << c.count;
        EXPECT_EQ(w.minimum, c.minimum) << c.count;
    }
    // "viele" stands where a threshold is expected and cannot be converted.
    EXPECT_THROW(armySizeWord(LineStore({"1", "wenige", "viele", "x"}), 3), ConversionError);
    // An odd last line is a threshold without its word and does not count.
    EXPECT_EQ(armySizeWord(LineStore({"1", "wenige", "50"}), 3).word, "wenige");
    // The unpaired "x" would throw if it were read as a number, so this shows that it is not even
    // converted.
    EXPECT_EQ(armySizeWord(LineStore({"1", "wenige", "x"}), 3).minimum, 1);
}

// The bonus is cut towards zero: 7 + 7 * 3 / 10 = 9, 7 + 7 * 3 / 4 = 12, and for -7 it is -21 / 4
// = -5, giving -12.
TEST(ExperienceBonus, ValuePlusValueTimesExperienceOverTheDivisor) {
    // Line 9 divides the attack, line 10 the defence.
    const LineStore uniconf({"0030", "0030", "a", "b", "c", "d", "Gold", "Mana", "", "10", "4", "x"});
    struct Case {
        int line;
        std::int64_t value;
        std::int64_t experience;
        std::int64_t result;
    };
    for (const Case& c : {Case{uniconf::kAttackExperienceDivisor, 50, 0, 50},
                          Case{uniconf::kAttackExperienceDivisor, 50, 20, 150},
                          Case{uniconf::kAttackExperienceDivisor, 7, 3, 9},
                          Case{uniconf::kDefenceExperienceDivisor, 7, 3, 12},
                          Case{uniconf::kDefenceExperienceDivisor, -7, 3, -12}})
        EXPECT_EQ(withExperience(uniconf, c.line, c.value, c.experience), c.result)
            << c.value << " " << c.line;
    // Line indexes start at 0, so 11 is the final "x", which is no number.
    EXPECT_THROW(withExperience(uniconf, 11, 1, 1), ConversionError);
    EXPECT_THROW(withExperience(LineStore({"0", "0", "", "", "", "", "", "", "", "0"}), 9, 1, 1), DataError);
    // The product would be 2 to the power of 80, far beyond 64 bits, and has to be reported
    // instead of wrapping.
    EXPECT_THROW(withExperience(uniconf, 9, std::int64_t{1} << 40, std::int64_t{1} << 40), DataError);
}

TEST_F(Tables, UniconfLines) {
    EXPECT_EQ(buildingFigure(t().uniconf, 1), "goldmine.bmp");
    EXPECT_EQ(buildingFigure(t().uniconf, 4), "stadt.bmp");
    // Building kinds run from 1 to 4. Outside that range the reader throws, instead of returning
    // whatever line the computed index hits.
    EXPECT_THROW(buildingFigure(t().uniconf, 5), DataError);
    EXPECT_THROW(buildingFigure(t().uniconf, 0), DataError);
    EXPECT_EQ(numberAt(t().uniconf, uniconf::kStartGold), 1000);
    EXPECT_THROW(numberAt(t().uniconf, uniconf::kResource1Name), ConversionError);
    EXPECT_EQ(t().obset.Get(findBuildingSettings(t().obset, 2) + objsettings::kName), "Mana Quelle");
    EXPECT_EQ(numberAt(t().obset, findBuildingSettings(t().obset, 1) + objsettings::kGoldProduction), 50);
}

TEST_F(Tables, Terrain) {
    const int water = findTerrain(t().landconfig, "wa");
    EXPECT_EQ(water, 6);
    EXPECT_EQ(terrainRecordCount(t().landconfig), 4);
    EXPECT_EQ(terrainWalkingSpeed(t().landconfig, water), 4);
    EXPECT_FALSE(terrainAllowsClass(t().landconfig, water, kLandClass));
    EXPECT_TRUE(terrainAllowsClass(t().landconfig, water, kWaterClass));
    EXPECT_TRUE(terrainAllowsClass(t().landconfig, water, kAirClass));
    // Only classes 1 to 3 stand anywhere, even where the line another class
    // would read (the walking speed, the unused line, the next record's
    // header) says "1".
    const LineStore allOnes({"[aa]", "1", "1", "1", "1", "1", "1"});
    for (const std::int64_t movementClass : {kLandClass, kWaterClass, kAirClass})
        EXPECT_TRUE(terrainAllowsClass(allOnes, 0, movementClass)) << movementClass;
    for (const std::int64_t movementClass : {0, 4, 5})
        EXPECT_FALSE(terrainAllowsClass(allOnes, 0, movementClass)) << movementClass;
    EXPECT_TRUE(isWaterTerrain(t().landconfig, water));
    EXPECT_FALSE(isWaterTerrain(t().landconfig, findTerrain(t().landconfig, "mo")));
    // The same terrain accepts or refuses depending on the last argument, while "mo" refuses even
    // with true.
    EXPECT_TRUE(terrainAllowsBuilding(t().landconfig, water, true));
    EXPECT_FALSE(terrainAllowsBuilding(t().landconfig, water, false));
    EXPECT_FALSE(terrainAllowsBuilding(t().landconfig, findTerrain(t().landconfig, "mo"), true));

    const int unknown = findTerrain(t().landconfig, "zz");
    EXPECT_EQ(unknown, t().landconfig.Count());
    // Empty text is not "1", so an unknown terrain admits no class, not even the one that crosses
    // water; the walking speed needs a number and throws.
    EXPECT_FALSE(terrainAllowsClass(t().landconfig, unknown, kAirClass));
    EXPECT_THROW(terrainWalkingSpeed(t().landconfig, unknown), ConversionError);
}

TEST_F(Tables, Palette) {
    EXPECT_EQ(paletteCode("wf Wald"), "wf");
    // All blanks between code and name are dropped, but those inside the name stay.
    EXPECT_EQ(paletteName("wf   Dichter Wald"), "Dichter Wald");
    EXPECT_EQ(paletteCode("w"), "w");
    EXPECT_EQ(paletteName("w"), "");
    EXPECT_EQ(findPaletteLine(t().landindex, "mo"), 2);
    EXPECT_EQ(findPaletteLine(t().landindex, "zz"), 4);
}

TEST_F(Tables, Units) {
    const int greif = findUnit(t().figuresconfig, "003");
    EXPECT_EQ(greif, 20);
    EXPECT_EQ(unitRecordCount(t().figuresconfig), 3);
    const std::string& figure = t().figuresconfig.Get(greif + unit::kFigure);
    EXPECT_EQ(rightFacingFigure(figure), "greif-r.bmp");
    EXPECT_EQ(bigFigure(figure), "big-greif.bmp");
    // The last four characters are replaced, as in "greif.bmp" to "greif-r.bmp"; a shorter name
    // leaves an empty stem.
    EXPECT_EQ(rightFacingFigure("ab"), "-r.bmp");
    EXPECT_EQ(t().figuresconfig.Get(greif + unit::kMovementClass), "3");

    const UnitStats s = parseUnitStats("005 003 002 008");
    // The fields are hit points, attack, defence and speed, read as decimal despite the leading
    // zeros: 005 is 5, and 4 * 5 = 20.
    EXPECT_EQ(4 * s.hitPoints, 20);
    EXPECT_EQ(4 * s.attack, 12);
    EXPECT_EQ(4 * s.defence, 8);
    EXPECT_EQ(s.speed, 8);
    EXPECT_EQ(unitStats(t().figuresconfig, "003").speed, 12);
    EXPECT_THROW(parseUnitStats("005 003 002"), ConversionError);
    EXPECT_THROW(parseUnitStats("005 0x3 002 008"), ConversionError);
    EXPECT_THROW(unitStats(t().figuresconfig, "009"), ConversionError);

    const UnitType boat = unitTypeAt(t().figuresconfig, findUnit(t().figuresconfig, "002"));
    EXPECT_EQ(boat.type, "002");
    EXPECT_EQ(boat.name, "Kriegsschiff");
    EXPECT_EQ(boat.movementClass, "2");
    EXPECT_EQ(boat.rightFigure(), "boot-r.bmp");
    EXPECT_EQ(boat.bigPicture(), "big-boot.bmp");
    EXPECT_EQ(boat.requirements, "003;000;000;");
    EXPECT_EQ(boat.manaCost, "10");
    EXPECT_EQ(unitTypeAt(t().figuresconfig, t().figuresconfig.Count()).name, "");
    // An index before the first line is tolerated like one past the end and gives empty fields.
    EXPECT_EQ(unitTypeAt(t().figuresconfig, -1).type, "");

    EXPECT_EQ(unitDisplayNames(t().figuresconfig),
              (std::vector<std::string>{"Ritter", "Kriegsschiff", "Greif"}));
    // A repeated name is listed once, and the final "[x]", which has no name below it, adds
    // nothing.
    EXPECT_EQ(unitDisplayNames(LineStore({"[001]", "a.bmp", "Ritter", "[002]", "b.bmp", "Ritter", "[x]"})),
              std::vector<std::string>{"Ritter"});
}

TEST_F(Tables, Buildings) {
    EXPECT_EQ(buildingSize(t().objconfig, "4"), 3);
    EXPECT_EQ(buildingWaterCells(t().objconfig, "4"), 1);
    EXPECT_EQ(buildingSize(t().objconfig, "1"), 1);
    EXPECT_EQ(buildingWaterCells(t().objconfig, "3"), 0);
    EXPECT_EQ(buildingSize(t().objconfig, "9"), 0);  // no record: covers nothing
    EXPECT_EQ(buildingSize(t().objconfig, "04"), 0); // kinds compare as text
    // A missing record has size 0, but asking for its water cells is an error.
    EXPECT_THROW(buildingWaterCells(t().objconfig, "9"), ConversionError);
    EXPECT_THROW(buildingSize(LineStore({"[1]", "eins"}), "1"), ConversionError);
}

TEST_F(Tables, Advantages) {
    const auto greifVsBoot = advantagesFor(t().armad, "003", "002");
    // ASSERT ends the test here if the size is wrong, so the indexing below cannot run past the
    // end.
    ASSERT_EQ(greifVsBoot.size(), 1u);
    EXPECT_EQ(greifVsBoot[0].attackBonus, 50);
    EXPECT_EQ(greifVsBoot[0].defenceBonus, 10);
    // Direction matters: the record favours 003 against 002, not the reverse.
    EXPECT_TRUE(advantagesFor(t().armad, "002", "003").empty());

    const LineStore twice({"[001-002]", "10", "0", "x", "[001-002]", "5", "20"});
    const auto both = advantagesFor(twice, "001", "002");
    ASSERT_EQ(both.size(), 2u);
    // Both records for the same pair are kept, in table order, instead of the first one winning.
    EXPECT_EQ(both[1].attackBonus, 5);
    EXPECT_EQ(allAdvantages(twice).size(), 2u);
    EXPECT_EQ(allAdvantages(t().armad)[0].defender, "003");
    EXPECT_TRUE(allAdvantages(LineStore({"armad"})).empty());
    EXPECT_THROW(advantagesFor(LineStore({"[001-002]", "zehn"}), "001", "002"), ConversionError);
}
