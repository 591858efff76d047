// SPDX-License-Identifier: GPL-2.0-or-later
// Towns: the hexes of a building, where a trained troop stands, which unit
// types and extensions a town is offered, ownership and checked numbers.
#include "data/economy_tables.h"
#include "game/rules/hex_geometry.h"
#include "game/rules/settlement_rules.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace vallorn::rules {
namespace {

using sections::MapPosition;

// A map of 4 columns and 8 grid rows whose rows hold two cells past the
// right edge; every cell is "ll" unless given.
LevelDocument townLevel(const std::map<std::pair<int, int>, std::string>& terrain,
                        const std::vector<std::string>& armyKeys) {
    // With cells of 30, a width of 120 gives the 4 columns x = 0 to 3.
    std::vector<std::string> doc{"[landscape]", "0120 0120 0030 0030"};
    for (int y = 0; y < 8; ++y) {
        std::string row;
        for (int cell = 0; cell < 7; ++cell) {
            // Odd rows start one cell left of the map, so the seven cells run from x = -1 to 5
            // there and from 0 to 6 in even rows. Terrain can therefore be written at {4, 4}, past
            // the last column, to show that the map edge rules it out and not a lack of text.
            const int x = y % 2 != 0 ? cell - 1 : cell;
            const auto found = terrain.find({x, y});
            row += (found == terrain.end() ? std::string("ll") : found->second) + "   ";
        }
        doc.push_back(row);
    }
    // Player 1 owns the city at {1, 5}, with the owner written "01", and the kind 1 building at
    // {0, 6}; player 2 owns the village at {2, 2}. A "*" alone is a list of extensions with
    // nothing built.
    doc.insert(doc.end(),
               {"##", "[player-1]", "Anna",    "00000100", "##",      "[objects]", "[01-05]", "4",
                "01", "0000200",    "*",       "#",        "[02-02]", "3",         "2",       "0000100",
                "*",  "#",          "[00-06]", "1",        "1",       "#",         "##",      "[army]"});
    // Each key becomes a troop of player 1. Just its place matters to these tests, as it makes the
    // hex taken.
    for (const std::string& key : armyKeys)
        doc.insert(doc.end(), {key, "001", "1", "0001", "0000", "l", "8", "?", "#"});
    doc.push_back("##");
    return LevelDocument(doc);
}

// Holds the tables for towns, filled by the constructor and the same for each test. The level
// stays empty until a test assigns one from townLevel, which must happen before a call that looks
// at terrain, armies or objects. Tests of extensions and building sizes use the tables alone.
class Towns : public ::testing::Test {
  protected:
    Towns() {
        tables.landconfig = LineStore({"[ll]", "5", "1", "0", "1", "", "[ww]", "3", "0", "1", "1", ""});
        tables.obset =
            LineStore({"[3]", "Dorf", "dorf.bmp", "0", "0", "[4]", "Stadt", "stadt.bmp", "0", "0"});
        // Pairs of building kind and size. Sizes 7 and -2 lie outside the range of 0 to 3 on
        // purpose, to exercise the clamping.
        tables.objconfig =
            LineStore({"[1]", "1", "[3]", "1", "[4]", "3", "[5]", "7", "[6]", "-2", "[7]", "2"});
        std::vector<std::string> units;
        // Movement class and required extensions of types 1 to 7, where "000" stands for no
        // requirement. Type 4 has a class without a terrain column and type 5 has none, so neither
        // is offered; type 6 needs extension 007; types 2 and 7 need water.
        const std::vector<std::pair<std::string, std::string>> types{
            {"1", "000;000;000;"}, {"2", "000;000;000;"}, {"3", "000;000;000;"}, {"4", "000;000;000;"},
            {"", "000;000;000;"},  {"1", "007;000;000;"}, {"2", "000;000;000;"}};
        // Each record is ten lines long, and the test of water types relies on that to turn a line
        // index back into a type number. The "[00" prefix gives three digits just for numbers up
        // to 9.
        for (std::size_t k = 0; k < types.size(); ++k)
            units.insert(units.end(),
                         {"[00" + std::to_string(k + 1) + "]", "f.bmp", "Typ " + std::to_string(k + 1),
                          types[k].first, "", "001 001 001 001", types[k].second, "1", "1", "-"});
        tables.figuresconfig = LineStore(units);
        const auto extension = [](std::string number, std::string village, std::string needs) {
            return std::vector<std::string>{"[" + number + "]",
                                            "E" + number,
                                            "",
                                            village,
                                            needs,
                                            "1",
                                            "1",
                                            "0",
                                            "0",
                                            "0",
                                            "0",
                                            "0",
                                            "0",
                                            "0"};
        };
        // The stray line shifts the records, so the first key is at index 1. Code that took a
        // record's start as a multiple of its length would miss the keys.
        std::vector<std::string> citytec{"stray line"};
        // 001 is open to villages and cities, 002 to cities alone, and 003 needs both 001 and 005.
        for (const auto& record :
             {extension("001", "1", "000;000;000;"), extension("002", "0", "000;000;000;"),
              extension("003", "1", "001;005;000;")})
            citytec.insert(citytec.end(), record.begin(), record.end());
        tables.citytec = LineStore(citytec);
    }

    RulesContext context() {
        return RulesContext{
            level, tables, Options{}, {}, [this](const std::string& s) { messages.push_back(s); }};
    }

    LevelDocument level;
    GameTables tables;
    std::vector<std::string> messages;
};

TEST(BuildingHexesTest, AnchorUpperRightAndAbove) {
    // The hex up right is one row higher; its x grows by one from an odd row and stays the same
    // from an even one. So {4, 7} leads to {5, 6}, but {4, 6} to {4, 5}. In C++ -1 % 2 is -1, so a
    // test for oddness that compares with 1 would fail on the negative rows below.
    const struct {
        MapPosition anchor, upperRight, above;
    } cases[] = {{{4, 7}, {5, 6}, {4, 5}},
                 {{4, 6}, {4, 5}, {4, 4}},
                 {{0, 1}, {1, 0}, {0, -1}},
                 {{0, 0}, {0, -1}, {0, -2}},
                 // A hand-written key may name a negative row; an odd one is still odd.
                 {{3, -1}, {4, -2}, {3, -3}},
                 {{3, -2}, {3, -3}, {3, -4}}};
    for (const auto& c : cases) {
        const BuildingHexes hexes = buildingHexes(c.anchor);
        EXPECT_EQ(hexes.own, c.anchor);
        EXPECT_EQ(hexes.upperRight, c.upperRight) << c.anchor.x << "-" << c.anchor.y;
        EXPECT_EQ(hexes.above, c.above) << c.anchor.x << "-" << c.anchor.y;
    }
}

TEST_F(Towns, TheTroopStandsOnTheLastFreeSuitableHexInTheOrderOwnAboveUpperRight) {
    // For the anchor {1, 5} the hexes are {1, 5}, then {1, 3} above, then {2, 4} up right, and a
    // later suitable hex replaces an earlier one. A size of two therefore means own and above
    // here, unlike in the search for water. From {3, 5} up right is {4, 4}, off the map, so {3, 3}
    // wins.
    const struct {
        const char* what;
        MapPosition anchor;
        std::int64_t hexes;
        std::int64_t movementClass;
        std::map<std::pair<int, int>, std::string> terrain;
        std::vector<std::string> armies;
        std::optional<MapPosition> place;
    } cases[] = {
        {"all free: up right", {1, 5}, 3, 1, {}, {}, MapPosition{2, 4}},
        {"up right taken: above", {1, 5}, 3, 1, {}, {"[02-04]"}, MapPosition{1, 3}},
        {"only the own hex free", {1, 5}, 3, 1, {}, {"[02-04]", "[01-03]"}, MapPosition{1, 5}},
        {"all taken", {1, 5}, 3, 1, {}, {"[02-04]", "[01-03]", "[01-05]"}, std::nullopt},
        {"one hex", {1, 5}, 1, 1, {}, {}, MapPosition{1, 5}},
        {"one hex taken", {1, 5}, 1, 3, {}, {"[01-05]"}, std::nullopt},
        {"two hexes: own and above", {1, 5}, 2, 1, {}, {}, MapPosition{1, 3}},
        {"more than three hexes count as three", {1, 5}, 7, 1, {}, {}, MapPosition{2, 4}},
        {"fewer than none count as none", {1, 5}, -1, 1, {}, {}, std::nullopt},
        {"up right past the right edge", {3, 5}, 3, 1, {}, {}, MapPosition{3, 3}},
        {"above on a negative row", {1, 1}, 3, 1, {}, {"[02-00]"}, MapPosition{1, 1}},
        {"water unit on the water hex", {1, 5}, 3, 2, {{{2, 4}, "ww"}}, {}, MapPosition{2, 4}},
        {"land unit beside the water", {1, 5}, 3, 1, {{{2, 4}, "ww"}}, {}, MapPosition{1, 3}},
        {"no class stands anywhere", {1, 5}, 3, 4, {}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        // The level is rebuilt for each case, so troops and water from one case cannot leak into
        // the next.
        level = townLevel(c.terrain, c.armies);
        EXPECT_EQ(trainingPlace(context(), c.anchor, c.hexes, c.movementClass), c.place) << c.what;
    }
}

TEST_F(Towns, PlacingWithoutArmySectionIsADataError) {
    level = townLevel({}, {});
    // Removing the header line is enough: the "##" below it stays, but the section can no longer
    // be found.
    level.Delete(level.FindSection("[army]"));
    EXPECT_THROW(trainingPlace(context(), {1, 5}, 3, 1), DataError);
}

TEST_F(Towns, WaterTypesNeedWaterOnTheTownsHexesOnTheMap) {
    // The hexes are taken in the order own, up right, above, so a town of size two sees water at
    // {2, 4} but not at {1, 3}. In the last case "007" is in the town's list and meets the need of
    // type 6, although the extension table has no record for it.
    const struct {
        const char* what;
        MapPosition anchor;
        std::int64_t hexes;
        std::map<std::pair<int, int>, std::string> terrain;
        const char* extensions;
        std::vector<int> offered; // unit type numbers
    } cases[] = {
        {"no water", {1, 5}, 3, {}, "*", {1, 3}},
        {"water up right", {1, 5}, 3, {{{2, 4}, "ww"}}, "*", {1, 2, 3, 7}},
        {"two hexes look up right", {1, 5}, 2, {{{2, 4}, "ww"}}, "*", {1, 2, 3, 7}},
        {"two hexes do not look above", {1, 5}, 2, {{{1, 3}, "ww"}}, "*", {1, 3}},
        {"one hex looks at itself", {1, 5}, 1, {{{1, 3}, "ww"}, {{2, 4}, "ww"}}, "*", {1, 3}},
        {"water past the right edge", {3, 5}, 3, {{{4, 4}, "ww"}}, "*", {1, 3}},
        {"an extension built here", {1, 5}, 3, {}, "*007;", {1, 3, 6}},
    };
    for (const auto& c : cases) {
        level = townLevel(c.terrain, {});
        std::vector<int> offered;
        // The result holds line indices of ten-line records: index 20 is type 3.
        for (const int record : trainableUnits(context(), c.anchor, c.hexes, c.extensions, ""))
            offered.push_back(record / 10 + 1);
        EXPECT_EQ(offered, c.offered) << c.what;
    }
}

TEST_F(Towns, ExtensionsOnOfferDependOnRequirementsAndTheKindOfTown) {
    // A requirement may be met from either list, built or researched, so "*005;" with "001;" opens
    // 003 just as "*001;" with "005;" does. A built extension is no longer offered. In the last
    // case built is empty because 005 has no record.
    const struct {
        const char* extensions;
        const char* researched;
        bool city;
        std::vector<std::string> offered;
        std::vector<std::string> built;
    } cases[] = {
        {"*", "", false, {"[001]"}, {}},
        {"*", "", true, {"[001]", "[002]"}, {}},
        {"*001;", "", true, {"[002]"}, {"[001]"}},
        {"*001;", "005;", false, {"[003]"}, {"[001]"}},
        {"*005;", "001;", true, {"[001]", "[002]", "[003]"}, {}},
    };
    for (const auto& c : cases) {
        const ExtensionChoice choice = extensionChoice(context(), c.extensions, c.researched, c.city);
        std::vector<std::string> offered, built;
        for (const int record : choice.offered)
            offered.push_back(tables.citytec.Get(record));
        for (const int record : choice.built)
            built.push_back(tables.citytec.Get(record));
        EXPECT_EQ(offered, c.offered) << c.extensions << " " << c.researched;
        EXPECT_EQ(built, c.built) << c.extensions << " " << c.researched;
        // Asks about each record singly, refused ones included, so the single check and the list
        // must agree.
        for (const int record : extensionRecords(tables.citytec))
            EXPECT_EQ(extensionOffered(tables.citytec, record, c.extensions, c.researched, c.city),
                      std::find(choice.offered.begin(), choice.offered.end(), record) !=
                          choice.offered.end());
    }
}

TEST_F(Towns, OnlyTheCurrentPlayersVillageOrCityCounts) {
    level = townLevel({}, {});
    // The building at {0, 6} belongs to player 1 but is neither village nor city, so it gets the
    // same message as the empty hex {3, 3}. The name "Dorf" comes from the object table, and \xF6
    // is a single Latin-1 byte, not UTF-8.
    const struct {
        MapPosition at;
        std::int64_t player;
        bool own;
        const char* message;
    } cases[] = {{{1, 5}, 1, true, nullptr}, // owner "01" is player 1
                 {{2, 2}, 1, false, "Dorf geh\xF6rt nicht ihnen."},
                 {{0, 6}, 1, false, "Kein Objekt gefunden"},
                 {{3, 3}, 1, false, "Kein Objekt gefunden"}};
    for (const auto& c : cases) {
        // The whole list is compared below, so a message left from the previous case would fail
        // the next one. It also proves that success sends no message.
        messages.clear();
        const int key = ownTownAt(context(), c.at, c.player);
        EXPECT_EQ(key >= 0, c.own);
        EXPECT_EQ(messages, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

TEST(TownNumbersTest, CostsListNumbersAndTheListMark) {
    // Zero is a valid cost, a negative one is a data error, and text fails in the conversion.
    const LineStore table({"10", "0", "-1", "x"});
    EXPECT_EQ(costAt(table, 0, "t.dat"), 10);
    EXPECT_EQ(costAt(table, 1, "t.dat"), 0);
    EXPECT_THROW(costAt(table, 2, "t.dat"), DataError);
    EXPECT_THROW(costAt(table, 3, "t.dat"), ConversionError);
    EXPECT_EQ(listNumber("007", "Erweiterung"), "007");
    // A list number must be exactly three digits; shorter or longer ones are refused, not padded
    // or cut.
    for (const char* bad : {"07", "0007", "0a7", "", "-07"})
        EXPECT_THROW(listNumber(bad, "Erweiterung"), DataError) << bad;
    // The leading "*" is added when it is absent and not doubled when present; an empty list
    // becomes "*".
    const std::pair<const char*, const char*> marks[] = {
        {"*", "*"}, {"*001;", "*001;"}, {"", "*"}, {"001;", "*001;"}};
    for (const auto& [list, marked] : marks)
        EXPECT_EQ(markedExtensionList(list), marked);
}

TEST_F(Towns, BuildingSizesAreClampedToThreeHexes) {
    // Kind 5 has size 7 and is cut to 3, kind 6 has -2 and is raised to 0, and kind 9 has no
    // record and counts as 0.
    const std::pair<const char*, std::int64_t> sizes[] = {{"1", 1}, {"4", 3}, {"5", 3},
                                                          {"6", 0}, {"7", 2}, {"9", 0}};
    for (const auto& [kind, hexes] : sizes)
        EXPECT_EQ(townHexCount(context(), kind), hexes) << kind;
}

} // namespace
} // namespace vallorn::rules
