// SPDX-License-Identifier: GPL-2.0-or-later
// The checked save's steps on small documents: ordering the buildings (whole
// entries, stably, never past "##"), one ordering step, and zeroing absent players.
#include "leveltest/level_preparation.h"

#include "document/sections.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vallorn {
namespace {

// Puts the given body between the [objects] header and its closing "##" by inserting at
// doc.Count(), which appends. An empty [army] section follows, so a line that slipped past the end
// of the buildings would show up there.
LevelDocument withObjects(const std::vector<std::string>& body) {
    LevelDocument doc;
    doc.assign({"[player-options]", "2", "1", "##", "[objects]"});
    doc.InsertLines(doc.Count(), body);
    doc.InsertLines(doc.Count(), {"##", "[army]", "##"});
    return doc;
}

std::vector<std::string> objects(const LevelDocument& doc) {
    return doc.SectionBody(sections::kObjects);
}

// The second number of a key is its row, and the lowest row comes first. Each case checks the
// resulting lines and also the count of moves the call reports.
TEST(OptimiseBuildings, OrdersWholeEntriesByRowStablyAndTidiesMarks) {
    struct Case {
        const char* what;
        std::vector<std::string> body;
        std::vector<std::string> expected;
        int moves;
    };
    // In the first case row 12 has to get behind 04 and 08, which is two moves, and the entry of
    // row 08 travels with all six of its lines. In the second, row 02 passes one entry, while the
    // two entries of row 04 stay in the order they came: [05-04] before [00-04].
    const std::vector<Case> cases = {
        {"rows 12 04 08",
         {"[01-12]", "1", "1", "#", "[02-04]", "2", "1", "#", "[03-08]", "4", "2", "0000200", "*", "#"},
         {"[02-04]", "2", "1", "#", "[03-08]", "4", "2", "0000200", "*", "#", "[01-12]", "1", "1", "#"},
         2},
        {"equal rows keep their order",
         {"[05-04]", "1", "1", "#", "[01-02]", "1", "1", "#", "[00-04]", "2", "1", "#"},
         {"[01-02]", "1", "1", "#", "[05-04]", "1", "1", "#", "[00-04]", "2", "1", "#"},
         1},
        {"a run of marks shrinks to one; a stray mark below the header stays",
         {"#", "[01-02]", "1", "1", "#", "#", "#", "[01-01]", "1", "1", "#"},
         {"#", "[01-01]", "1", "1", "#", "[01-02]", "1", "1", "#"},
         1},
        {"already ordered", {"[01-01]", "1", "1", "#"}, {"[01-01]", "1", "1", "#"}, 0},
        {"empty", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelDocument doc = withObjects(c.body);
        const BuildingOrderResult result = optimiseBuildings(doc);
        EXPECT_TRUE(result.sorted);
        EXPECT_EQ(result.finding, "");
        EXPECT_EQ(result.moves, c.moves);
        EXPECT_EQ(objects(doc), c.expected);
        // The neighbouring section must still be empty: no building line may cross the "##".
        EXPECT_EQ(doc.SectionBody(sections::kArmy), std::vector<std::string>{});
    }
}

// Lines between a "#" and the next key belong to no entry. The entries trade places around them,
// so a stray line keeps its slot between the first and second entry, whichever entries end up
// there.
TEST(OptimiseBuildings, StrayLinesAfterAMarkStayInTheirPlace) {
    struct Case {
        const char* what;
        std::vector<std::string> body;
        std::vector<std::string> expected;
    };
    // In the third case rows 12, 08, 04 turn round completely, yet "x" and "y" still follow the
    // first entry and "z" the last. In the fourth the second "#" survives because a blank line
    // parts it from the first; only marks directly below one another are merged.
    const std::vector<Case> cases = {
        {"a blank line between two entries",
         {"[01-12]", "1", "1", "#", "", "[02-04]", "2", "1", "#"},
         {"[02-04]", "2", "1", "#", "", "[01-12]", "1", "1", "#"}},
        {"a comment after the last entry",
         {"[01-12]", "1", "1", "#", "[02-04]", "2", "1", "#", "; Ende"},
         {"[02-04]", "2", "1", "#", "[01-12]", "1", "1", "#", "; Ende"}},
        {"lines of unequal entries, three entries",
         {"[01-12]", "1", "1", "#", "x", "y", "[02-08]", "4", "2", "0000200", "*", "#", "[03-04]", "2", "1",
          "#", "z"},
         {"[03-04]", "2", "1", "#", "x", "y", "[02-08]", "4", "2", "0000200", "*", "#", "[01-12]", "1", "1",
          "#", "z"}},
        {"a mark after a stray line is a stray line too",
         {"[01-12]", "1", "1", "#", "", "#", "[02-04]", "2", "1", "#"},
         {"[02-04]", "2", "1", "#", "", "#", "[01-12]", "1", "1", "#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelDocument whole = withObjects(c.body);
        const BuildingOrderResult result = optimiseBuildings(whole);
        EXPECT_TRUE(result.sorted);
        EXPECT_EQ(objects(whole), c.expected);
        // Step by step the entries pass the stray lines the same way.
        LevelDocument stepped = withObjects(c.body);
        std::string finding;
        // The loop has no body, since each call does its own step. It ends on false, which can
        // mean ordered or stopped by a damaged entry, so the finding is checked afterwards to tell
        // the two apart.
        while (orderOneStep(stepped, finding)) {
        }
        EXPECT_EQ(finding, "");
        EXPECT_EQ(objects(stepped), c.expected);
    }
}

// The mark is missing once from the last entry and once from the first, where the next key follows
// directly. Row 09 stands before row 02 in both, so an order that went on regardless would change
// the lines and be noticed.
TEST(OptimiseBuildings, AnEntryWithoutItsMarkStopsTheOrderAndSaysWhy) {
    for (const std::vector<std::string>& body :
         {std::vector<std::string>{"[01-09]", "1", "1", "#", "[01-02]", "1", "1"},
          std::vector<std::string>{"[01-09]", "1", "1", "[01-02]", "1", "1", "#"}}) {
        LevelDocument doc = withObjects(body);
        const BuildingOrderResult result = optimiseBuildings(doc);
        EXPECT_FALSE(result.sorted);
        EXPECT_NE(result.finding.find("endet nicht mit #"), std::string::npos);
        EXPECT_EQ(objects(doc), body);
        std::string finding;
        // The document is still as it was, so a single step meets the same damaged entry and must
        // give the same finding as the whole order.
        EXPECT_FALSE(orderOneStep(doc, finding));
        EXPECT_EQ(finding, result.finding);
    }
}

TEST(OptimiseBuildings, ARowThatIsNoNumberChangesNothing) {
    const std::vector<std::string> body{"[01-09]", "1", "1", "#", "[01-xy]", "1", "1", "#", "#"};
    LevelDocument doc = withObjects(body);
    EXPECT_THROW(optimiseBuildings(doc), ConversionError);
    // The entries stay where they were, but the doubled "#" at the end is already gone: marks are
    // tidied before the failing row is read, and that change outlasts the exception.
    EXPECT_EQ(objects(doc), (std::vector<std::string>{"[01-09]", "1", "1", "#", "[01-xy]", "1", "1", "#"}));
}

// Rows 07 and 03 occur several times, so both ways must also agree on ties. The common result is
// 06-00, 04-01, 02-03, 05-03, 01-07, 03-07, 07-07.
TEST(OrderOneStep, StepsEndWhereTheWholeOrderEnds) {
    std::vector<std::string> body;
    for (const char* key : {"[01-07]", "[02-03]", "[03-07]", "[04-01]", "[05-03]", "[06-00]", "[07-07]"})
        body.insert(body.end(), {key, "1", "1", "#"});
    LevelDocument stepped = withObjects(body);
    LevelDocument whole = withObjects(body);
    const int moves = optimiseBuildings(whole).moves;
    std::string finding;
    int steps = 0;
    while (orderOneStep(stepped, finding))
        ++steps;
    // Only calls that returned true are counted, so one true answer stands for one move and the
    // final false adds nothing.
    EXPECT_EQ(steps, moves);
    EXPECT_EQ(objects(stepped), objects(whole));
    EXPECT_EQ(finding, "");
}

TEST(ZeroAbsentPlayers, OnlyThePlayersAboveTheCountLoseTheirAmounts) {
    struct Case {
        const char* count;
        int firstZeroed; // 10: none
    };
    // The count is the line below [player-options]. With "3", players 4 to 9 are zeroed; with "0",
    // all nine; "9" and "12" leave everyone alone, a count above nine being no error.
    for (const Case c : {Case{"3", 4}, Case{"9", 10}, Case{"12", 10}, Case{"0", 1}}) {
        SCOPED_TRACE(c.count);
        LevelDocument doc;
        doc.assign({"[player-options]", c.count, "1", "##"});
        for (int p = 1; p <= 9; ++p)
            doc.InsertLines(doc.Count(), {"[player-" + std::to_string(p) + "]", "Name", "00001000",
                                          "00000100", "00000500", "00000050", "00010", "001;", "##"});
        zeroAbsentPlayers(doc);
        for (int p = 1; p <= 9; ++p) {
            const std::vector<std::string> body = doc.SectionBody("[player-" + std::to_string(p) + "]");
            // Just the five amounts are replaced, each by zeros of its own width (eight digits
            // four times, then five). The name and the last line stay.
            const std::vector<std::string> expected =
                p >= c.firstZeroed ? std::vector<std::string>{"Name",     "00000000", "00000000", "00000000",
                                                              "00000000", "00000",    "001;"}
                                   : std::vector<std::string>{"Name",     "00001000", "00000100", "00000500",
                                                              "00000050", "00010",    "001;"};
            EXPECT_EQ(body, expected) << "player " << p;
        }
    }
    // The count must be read before anything is written: player 9 holds amounts of "1", so any
    // zeroing ahead of the exception would alter the lines compared below.
    LevelDocument bad;
    bad.assign({"[player-options]", "drei", "1", "##", "[player-9]", "N", "1", "1", "1", "1", "1", "", "##"});
    const auto before = bad.lines().toVector();
    EXPECT_THROW(zeroAbsentPlayers(bad), ConversionError);
    EXPECT_EQ(bad.lines(), before);
}

} // namespace
} // namespace vallorn
