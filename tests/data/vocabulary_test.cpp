// SPDX-License-Identifier: GPL-2.0-or-later
// The answers every reader of the level document and the tables shares at
// the edges: a header or record that is not found, a cell off the grid, an
// empty table and a short line. Each is chosen once, here.
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "document/level_document.h"
#include "document/sections.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace vallorn {
namespace {

// Runs a reader and names the error it ends with, so that answers and
// errors share one table.
std::string answerOf(const std::function<std::string()>& reader) {
    // Only these two error types become text; anything else passes through and fails the test.
    try {
        return reader();
    } catch (const ConversionError&) {
        return "ConversionError";
    } catch (const DataError&) {
        return "DataError";
    }
}

TEST(Vocabulary, EdgeAnswers) {
    // A 3 × 2 map (grid rows 0 to 3; row 2 is short, row 3 has a short cell)
    // and one army.
    const LevelDocument doc({"[landscape]", "0090 0060 0030 0030", "ll   ww   mm   ", "bb   ll   ww   mm   ",
                             "ww   ", "rr   l", "##", "[army]", "[01-02]", "001", "1", "0001", "0000", "l",
                             "8", "?", "#", "##"});
    // Has a section but no [landscape], to tell a missing map from a cell that lies off an
    // existing one.
    const LevelDocument noMap({"[army]", "##"});
    const LineStore units({"[001]", "a.bmp", "Ritter", "1", "", "005 003 002 008", "", "", "", ""});
    const LineStore terrains({"[ll]", "5", "1", "0", "0", ""});
    const LineStore empty;
    // Gives the expected not-found answer as text, since answers and errors are compared as
    // strings.
    const auto count = [](const LineStore& s) { return text::intToStr(s.Count()); };
    using sections::terrainAt;
    // Adding a header offset or multiplying by a cell width would overflow from here, so the
    // readers must check the range before they calculate.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

    struct Case {
        const char* what;
        std::function<std::string()> answer;
        std::string expected;
    };
    // The lambdas capture the documents and tables by reference and run only in the loop below, so
    // an expected error is thrown inside answerOf and not while this array is built. The line
    // before a missing section matters because the not-found index is the line count: one less
    // would be the last real line, "##", but the answer must be empty.
    const Case cases[] = {
        // Not found: the line count, where reads give "".
        {"missing section", [&] { return text::intToStr(doc.FindSection("[objects]")); }, count(doc)},
        {"header with a blank", [&] { return text::intToStr(doc.FindSection("[army] ")); }, count(doc)},
        {"missing record", [&] { return text::intToStr(findRecord(units, "002")); }, count(units)},
        {"missing unit", [&] { return text::intToStr(findUnit(units, "009")); }, count(units)},
        {"missing terrain", [&] { return text::intToStr(findTerrain(terrains, "zz")); }, count(terrains)},
        {"missing name", [&] { return text::intToStr(findLine(units, "Greif")); }, count(units)},
        {"missing entry", [&] { return text::intToStr(doc.FindEntry(doc.FindSection("[army]"), "[00-00]")); },
         "-1"},
        {"line +1 of a missing section", [&] { return doc.SectionLine("[objects]", 1); }, ""},
        {"line -1 of a missing section", [&] { return doc.SectionLine("[objects]", -1); }, ""},
        {"far line of a section", [&] { return doc.SectionLine("[army]", kMax); }, ""},
        {"line before the first", [&] { return lineAt(doc, -1); }, ""},
        {"line past the end", [&] { return lineAt(doc, doc.Count()); }, ""},
        {"line far past the end", [&] { return lineAt(doc, kMax); }, ""},
        {"number past the end", [&] { return text::intToStr(numberAt(units, kMax)); }, "ConversionError"},
        {"stats of a missing unit", [&] { return text::intToStr(unitStats(units, "009").speed); },
         "ConversionError"},
        {"size of a missing building", [&] { return text::intToStr(buildingSize(empty, "1")); }, "0"},
        // A cell that cannot be read counts as "ll".
        {"cell on the grid",
         [&] {
             // Cells are five characters wide and odd rows start with a half hex, so column 1 of
             // row 1 begins at (1 + 1) * 5 = 10, where "ww" stands.
             return terrainAt(doc, {1, 1});
         },
         "ww"},
        {"row above the grid",
         [&] {
             // Counting back one line from row 0 would land on the dimension line and read "00" as
             // a terrain.
             return terrainAt(doc, {0, -1});
         },
         "ll"},
        {"row below the grid",
         [&] {
             // Row 4 would be the closing "##" of the section, which must not be taken for a cell.
             return terrainAt(doc, {0, 4});
         },
         "ll"},
        {"row far below the grid",
         [&] {
             return terrainAt(doc, {0, kMax});
         },
         "ll"},
        {"column left of the grid",
         [&] {
             return terrainAt(doc, {-1, 0});
         },
         "ll"},
        {"half hex of an odd row",
         [&] {
             // Column -1 exists in odd rows only: here it is the half hex at offset 0, while in
             // row 0 the same column is off the grid.
             return terrainAt(doc, {-1, 1});
         },
         "bb"},
        {"column past a short row",
         [&] {
             // Row 2 is five characters long and holds only column 0; column 1 would start at
             // offset 5, just past its end.
             return terrainAt(doc, {1, 2});
         },
         "ll"},
        {"column far right",
         [&] {
             return terrainAt(doc, {kMax, 1});
         },
         "ll"},
        {"cell of one character",
         [&] {
             // Column 0 of this odd row starts at offset 5, where only "l" is left. A code needs
             // two characters, so the default is used.
             return terrainAt(doc, {0, 3});
         },
         "ll"},
        {"document without a map",
         [&] {
             return terrainAt(noMap, {0, 0});
         },
         "ll"},
        {"map size without a map", [&] { return text::intToStr(sections::mapDimensions(noMap).width); },
         "ConversionError"},
        {"position on the map",
         [&] {
             // The size line gives 90 / 30 = 3 columns and 60 / 30 = 2 tiles in height, but hex
             // rows count twice, so rows 0 to 3 are on the map.
             return std::string(sections::onMap(sections::mapDimensions(doc), {2, 3}) ? "y" : "n");
         },
         "y"},
        {"position off the map",
         [&] {
             // Columns run from 0 to 2, so 3 is the first one outside.
             return std::string(sections::onMap(sections::mapDimensions(doc), {3, 0}) ? "y" : "n");
         },
         "n"},
        // An empty table.
        {"army size word", [&] { return armySizeWord(empty, 5).word; }, ""},
        {"army size minimum", [&] { return text::intToStr(armySizeWord(empty, 5).minimum); }, "0"},
        {"advantages",
         [&] { return text::intToStr(static_cast<std::int64_t>(advantagesFor(empty, "001", "002").size())); },
         "0"},
        {"unit names",
         [&] { return text::intToStr(static_cast<std::int64_t>(unitDisplayNames(empty).size())); }, "0"},
        {"technologies", [&] { return text::intToStr(technologyCount(empty)); }, "0"},
        // A short line reads as far as it goes; a number cut off does not convert.
        {"cell code of a short row", [&] { return sections::cellTerrainCode("ll   w", 1); }, "w"},
        {"stats line cut off", [&] { return text::intToStr(parseUnitStats("005 003 002").speed); },
         "ConversionError"},
        {"dimension line cut off",
         [&] { return text::intToStr(sections::parseDimensions("0090 0060 0030").tileHeight); },
         "ConversionError"},
        {"key cut off", [&] { return text::intToStr(sections::parseCellKey("[01-0").y); }, "0"},
        {"key without row", [&] { return text::intToStr(sections::parseCellKey("[01-").y); },
         "ConversionError"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answerOf(c.answer), c.expected) << c.what;
}

TEST(Vocabulary, EntryKeysAreAtLeastAsLongAsAPositionKey) {
    struct Case {
        const char* line;
        bool key;
    };
    // A key starts with "[" and has at least seven characters: "[01-02" has six and fails,
    // "[01-02]" has seven, and "[100-02]" may be longer. A leading blank or another first
    // character disqualifies a line of sufficient length.
    for (const Case& c : {Case{"", false}, Case{"[", false}, Case{"[01-0", false}, Case{"[01-02", false},
                          Case{"[01-02]", true}, Case{"[100-02]", true}, Case{"x01-02]", false},
                          Case{" [01-02]", false}, Case{"#", false}, Case{"##", false}}) {
        EXPECT_EQ(sections::isEntryKey(c.line), c.key) << '"' << c.line << '"';
    }
    // Every list walk uses the same rule: the six-character line is skipped.
    const LevelDocument doc({"[army]", "[01-02", "x", "[01-03]", "#", "##", "[02-02]"});
    std::vector<int> keys;
    doc.ForEachEntry(0, [&](int i) {
        keys.push_back(i);
        return true;
    });
    EXPECT_EQ(keys, std::vector<int>{3});
}

} // namespace
} // namespace vallorn
