// SPDX-License-Identifier: GPL-2.0-or-later
// Inserting, deleting and ordering army entries.
#include "game/rules/army_entries.h"
#include "game/rules/document_lookups.h"
#include "rules_fixture.h"
#include "text/errors.h"

#include <random>
#include <string>
#include <vector>

namespace vallorn::rules {
namespace {

using ArmyEntries = testing::RulesTest;

// The new entry goes ahead of the ones already there, not at its sorted place. The key is padded
// to two digits, the numbers 3 and 12 are written as they are, and insertarmy itself adds the "?"
// and the closing "#".
TEST_F(ArmyEntries, InsertedEntryStandsDirectlyBelowTheHeader) {
    const RulesContext ctx = context();
    const std::vector<std::string> before = armyBody();
    insertarmy(ctx, {5, 7}, "002", 3, 12, "0001", "r", "005");
    std::vector<std::string> expected{"[05-07]", "002", "3", "12", "0001", "r", "005", "?", "#"};
    expected.insert(expected.end(), before.begin(), before.end());
    EXPECT_EQ(armyBody(), expected);

    // Only the header line goes, the entries below it stay. Without a header there is no place to
    // insert, so the call throws and must leave the line count alone.
    level.Delete(level.FindSection("[army]"));
    const int count = level.Count();
    EXPECT_THROW(insertarmy(ctx, {5, 7}, "002", 3, 12, "0001", "r", "005"), DataError);
    EXPECT_EQ(level.Count(), count);
}

// After the deletion the same index holds the key of the following entry, so a caller that goes on
// from i must not step forward first. An index of -1, as findarmy gives for no army, or one past
// the end is refused with false.
TEST_F(ArmyEntries, DeletingAnEntryStopsAfterItsHash) {
    const RulesContext ctx = context();
    const int i = findarmy(ctx, {1, 1});
    EXPECT_TRUE(deleteentry(ctx, i));
    EXPECT_EQ(findarmy(ctx, {1, 1}), -1);
    EXPECT_EQ(level.Get(i), "[02-02]");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(deleteentry(ctx, -1));
    EXPECT_FALSE(deleteentry(ctx, level.Count()));
}

TEST_F(ArmyEntries, AnEntryWithoutItsHashIsCutAtTheSectionEnd) {
    const RulesContext ctx = context();
    setArmies({"[00-00]", "001", "1", "0004", "0000", "l", "010", "?"});
    const int count = level.Count();
    // False here does not mean that nothing happened: the eight lines of the entry are removed and
    // one message is reported. The deletion stops in front of "##", otherwise it would run on into
    // [diplomacy].
    EXPECT_FALSE(deleteentry(ctx, armysection(ctx) + 1));
    EXPECT_EQ(level.Count(), count - 8);
    EXPECT_TRUE(armyBody().empty());
    EXPECT_EQ(level.Get(armysection(ctx) + 1), "##");
    EXPECT_EQ(level.Get(armysection(ctx) + 2), "[diplomacy]"); // the rest of the document is still there
    ASSERT_EQ(messages.size(), 1u);
}

// Only the row decides, not the column: 09, 02, 09, 00, 02 becomes 00, 02, 02, 09, 09, with
// [01-02] still before [07-02] and [03-09] before [05-09].
TEST_F(ArmyEntries, SortingOrdersByRowAndKeepsEqualRowsInOrder) {
    const RulesContext ctx = context();
    std::vector<std::string> body;
    for (const auto& [key, type] : std::vector<std::pair<std::string, std::string>>{{"[03-09]", "001"},
                                                                                    {"[01-02]", "002"},
                                                                                    {"[05-09]", "003"},
                                                                                    {"[00-00]", "001"},
                                                                                    {"[07-02]", "002"}}) {
        const auto entry = army(key, type, "1", "0001");
        body.insert(body.end(), entry.begin(), entry.end());
    }
    body.push_back("#"); // doubled "#" lines are removed first
    setArmies(body);
    sortarmies(ctx);
    std::vector<std::string> keys;
    for (const std::string& line : armyBody())
        if (line.size() > 4 && line[0] == '[') keys.push_back(line);
    EXPECT_EQ(keys, (std::vector<std::string>{"[00-00]", "[01-02]", "[07-02]", "[03-09]", "[05-09]"}));
    // Every entry still carries its own lines.
    EXPECT_EQ(level.Get(findarmy(ctx, {5, 9}) + 1), "003");
    EXPECT_EQ(level.Get(findarmy(ctx, {7, 2}) + 1), "002");
    // Five entries of nine lines each; the forty-sixth line, the extra "#", is gone.
    EXPECT_EQ(armyBody().size(), 45u);
}

// Unlike the building order, which shrinks a run of marks to one, this sort can leave a second "#"
// behind. Callers may not count on exactly one mark between entries.
TEST_F(ArmyEntries, SortingAnOrderedSectionOnlyRemovesDoubledHashes) {
    const RulesContext ctx = context();
    std::vector<std::string> body = army("[00-00]", "001", "1", "0001");
    body.insert(body.end(), {"#", "#", "#"});
    const auto second = army("[01-03]", "001", "1", "0001");
    body.insert(body.end(), second.begin(), second.end());
    setArmies(body);
    sortarmies(ctx);
    std::vector<std::string> expected = army("[00-00]", "001", "1", "0001");
    // Four "#" in a row: the scan deletes the line after the current one, then
    // moves on, so two remain.
    expected.push_back("#");
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(armyBody(), expected);
}

// Where the building order stops at an entry without "#", the army sort carries on. The three
// lines of [00-01] move above the nine of [00-05], which then starts at index 3, and the "##"
// stays 13 lines below the header.
TEST_F(ArmyEntries, AnUnclosedEntryIsNotMovedPastItsSection) {
    const RulesContext ctx = context();
    std::vector<std::string> body = army("[00-05]", "001", "1", "0001");
    body.insert(body.end(), {"[00-01]", "002", "1"}); // cut short, no "#"
    setArmies(body);
    const int count = level.Count();
    sortarmies(ctx);
    EXPECT_EQ(level.Count(), count);
    const std::vector<std::string> sorted = armyBody();
    ASSERT_EQ(sorted.size(), 12u);
    EXPECT_EQ(sorted[0], "[00-01]");
    EXPECT_EQ(sorted[3], "[00-05]");
    EXPECT_EQ(level.Get(armysection(ctx) + 13), "##");
}

// Rows 04, 03, 02 become 03, 04, 02, then 03, 02, 04, then 02, 03, 04. That takes three passes
// returning true; the fourth finds nothing to swap and returns false. Entries start at 0, 9 and 18
// because each has nine lines.
TEST_F(ArmyEntries, SortingPassMovesOneEntryOneStep) {
    const RulesContext ctx = context();
    std::vector<std::string> body;
    for (const char* key : {"[00-04]", "[00-03]", "[00-02]"}) {
        const auto entry = army(key, "001", "1", "0001");
        body.insert(body.end(), entry.begin(), entry.end());
    }
    setArmies(body);
    EXPECT_TRUE(sortarmiespass(ctx));
    EXPECT_EQ(armyBody()[0], "[00-03]");
    EXPECT_EQ(armyBody()[9], "[00-04]");
    EXPECT_EQ(armyBody()[18], "[00-02]");
    EXPECT_TRUE(sortarmiespass(ctx));
    EXPECT_TRUE(sortarmiespass(ctx));
    EXPECT_FALSE(sortarmiespass(ctx));
    EXPECT_EQ(armyBody()[0], "[00-02]");
}

// The whole ordering equals its passes run one by one, on well-formed
// sections (also past the 1000-pass limit) and on damaged ones.
TEST_F(ArmyEntries, SortingEqualsItsPassesOneByOne) {
    const RulesContext ctx = context();
    // The fixed seed gives the same sections on each run, so a failing round number can be
    // reproduced.
    std::mt19937 random(7);
    const auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const auto key = [](int x, int y) { return LevelDocument::CellKey(x, y); };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> body;
        // Seventy entries in rows 70 down to 1 need 70 × 69 / 2 = 2415 swaps, so these rounds end
        // at the limit with the section only partly ordered. Rounds 100 and 250 are damaged as
        // well as long.
        const int entries = round % 50 == 0 ? 70 : draw(25);
        const bool damaged = round % 3 == 1;
        for (int e = 0; e < entries; ++e) {
            // Seventy entries in falling rows need far more than 1000 passes.
            const int row = round % 50 == 0 ? 70 - e : draw(8);
            // The changing digit, 1 to 9, helps tell entries with the same key apart, so a swapped
            // tie can show in the comparison.
            std::vector<std::string> entry = army(key(draw(10), row), "001", std::to_string(e % 9 + 1), "0001");
            if (damaged) {
                // Draws 4 and 5 fall to the default, so about a third of the entries in a damaged
                // round stay whole.
                switch (draw(6)) {
                case 0: entry.pop_back(); break;               // no "#"
                case 1: entry.push_back("#"); break;           // a doubled "#"
                case 2: entry.insert(entry.begin() + 3, "stray"); break;
                case 3: entry.resize(3); break;                // cut short
                default: break;
                }
            }
            body.insert(body.end(), entry.begin(), entry.end());
        }
        setArmies(body);
        // Both ways must start from the same lines. The copy is later assigned back into level,
        // because ctx works on that document.
        const LevelDocument start = level;
        sortarmies(ctx);
        const LevelDocument whole = level;
        level = start;
        // The passes do not include the removal of doubled marks, so it is repeated here. The
        // index moves on after each deletion, as in sortarmies; going back to test the same line
        // again would remove more marks and break the comparison.
        for (int i = armysection(ctx) + 1; i < level.Count() && level.Get(i) != "##"; ++i)
            if (level.Get(i) == "#" && level.Get(i + 1) == "#") level.Delete(i + 1);
        for (int pass = 0; pass < 1000 && sortarmiespass(ctx); ++pass) {
        }
        ASSERT_EQ(whole.lines(), level.lines()) << "round " << round;
    }
}

// One entry is enough: its row is read even though there is no second entry to compare it with.
TEST_F(ArmyEntries, AKeyWithoutARowNumberEndsTheSort) {
    const RulesContext ctx = context();
    setArmies(army("[00-xx]", "001", "1", "0001"));
    EXPECT_THROW(sortarmies(ctx), ConversionError);
}

} // namespace
} // namespace vallorn::rules
