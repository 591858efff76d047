// SPDX-License-Identifier: GPL-2.0-or-later
// The undo history: steps restore the document byte for byte both ways, a
// new step drops the undone ones, and what it holds is what changed.
#include "editor/undo_history.h"

#include "document/sections.h"
#include "editor/level_rules.h"
#include "game/rules/path_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vallorn::editor {
namespace {

using Lines = std::vector<std::string>;

// Each case gets a fresh history that knows the start, while the lines already hold the changed
// state, so commit() has exactly one step to find. The second commit, undo and redo must each
// answer false: nothing new to record, nothing before the start, nothing after the last step.
TEST(UndoHistory, EachKindOfChangeIsUndoneAndRedoneExactly) {
    const Lines start{"[a]", "one", "two", "three", "##", "[b]", "x", "##"};
    struct Case {
        const char* what;
        Lines after;
    };
    // The cases differ in what the step has to remember: a change inside one line, two changes
    // with untouched lines between them, lines added or removed so that all later ones shift, and
    // a document with no lines left.
    const Case cases[] = {
        {"a byte in a line", {"[a]", "onE", "two", "three", "##", "[b]", "x", "##"}},
        {"lines far apart", {"[a]", "one", "2", "three", "##", "[b]", "xyz", "##"}},
        {"a line grows and shrinks", {"[a]", "", "two", "three and more", "##", "[b]", "x", "##"}},
        {"lines inserted", {"[a]", "one", "new", "new", "two", "three", "##", "[b]", "x", "##"}},
        {"lines removed", {"[a]", "one", "##", "[b]", "x", "##"}},
        {"everything replaced", {"[c]", "##"}},
        {"the document emptied", {}},
    };
    for (const Case& c : cases) {
        UndoHistory history;
        history.reset(start);
        LineStore lines(c.after);
        ASSERT_TRUE(history.commit(lines.lines())) << c.what;
        EXPECT_FALSE(history.commit(lines.lines())) << c.what;
        ASSERT_TRUE(history.undo(lines)) << c.what;
        EXPECT_EQ(lines.lines(), start) << c.what;
        EXPECT_FALSE(history.undo(lines)) << c.what;
        ASSERT_TRUE(history.redo(lines)) << c.what;
        EXPECT_EQ(lines.lines(), c.after) << c.what;
        EXPECT_FALSE(history.redo(lines)) << c.what;
    }
}

TEST(UndoHistory, StepsGoBackInOrderAndANewStepDropsTheUndoneOnes) {
    UndoHistory history;
    LineStore lines({"a", "b", "c"});
    history.reset(lines.lines());
    const std::vector<Lines> states{{"a", "B", "c"}, {"a", "B", "c", "d"}, {"A", "B", "c", "d"}};
    for (const Lines& state : states) {
        // The whole state is assigned at once; commit() finds by itself what differs from the
        // state before.
        lines.assign(state);
        history.commit(lines.lines());
    }
    EXPECT_EQ(history.undoSteps(), 3u);
    history.undo(lines);
    history.undo(lines);
    // Three steps less two undone leaves the document after the first one, with two steps to redo.
    EXPECT_EQ(lines.lines(), states[0]);
    EXPECT_EQ(history.redoSteps(), 2u);
    history.redo(lines);
    EXPECT_EQ(lines.lines(), states[1]);
    // A change not yet committed becomes the last step before undo runs.
    lines.Put(2, "changed");
    ASSERT_TRUE(history.undo(lines));
    EXPECT_EQ(lines.lines(), states[1]);
    // One and not two: recording the open change dropped the step to states[2], and undo then took
    // back the change itself.
    EXPECT_EQ(history.redoSteps(), 1u);
    history.undo(lines);
    EXPECT_EQ(lines.lines(), states[0]);
    history.redo(lines);
    history.redo(lines);
    // The first redo leads to states[1], the second to the change made there. The "A" of states[2]
    // is gone for good.
    EXPECT_EQ(lines.lines(), (Lines{"a", "B", "changed", "d"}));
    EXPECT_FALSE(history.canRedo());
}

// 500 strokes of 100 hexes each, a random walk from hex to hex over a 77 x 50
// map, keep well below 10 MB; undoing them all gives the level as it was.
TEST(UndoHistory, FiveHundredStrokesOnTheLargestMapStayUnderTenMegabytes) {
    LineStore uniconf(Lines(23, "30"));
    const Lines level = newLevelLines(77, 50, uniconf, "01.02.2026");
    LevelDocument doc;
    doc.assign(level);
    // Looked up once before painting, which stays right because painting changes cells within
    // lines and adds or removes none.
    const int header = doc.FindSection(sections::kLandscape);
    UndoHistory history;
    history.reset(doc.lines());
    // The fixed seed gives the same walk on every run, so the measured size can be compared
    // between runs.
    std::mt19937 random(5);
    const char* codes[] = {"wa", "mo", "wf", "g1"};
    for (int stroke = 0; stroke < 500; ++stroke) {
        sections::MapPosition p{static_cast<std::int64_t>(random() % 76),
                                static_cast<std::int64_t>(random() % 100)};
        const char* code = codes[stroke % 4];
        for (int hex = 0; hex < 100; ++hex) {
            const auto next = rules::neighbourCells(p)[random() % 6];
            // A step that would leave the map is not taken; the walk stays put and paints the same
            // hex again. So p is a valid cell whenever it is used below.
            if (next.x >= 0 && next.x < 76 && next.y >= 0 && next.y < 100) p = next;
            // The map's first row is two lines below the section header, so row 5 is line header +
            // 7.
            paintCell(doc.editLines()[static_cast<std::size_t>(header + 2 + p.y)],
                      sections::gridCellIndex(p.x, p.y), code);
        }
        // Committed once per stroke, so a hundred painted hexes make a single step to undo.
        ASSERT_TRUE(history.commit(doc.lines()));
    }
    // A copy, because the undo loop below changes the document's own lines.
    const Lines painted = doc.lines().toVector();
    // 10 << 20 is 10,485,760 bytes. It is measured while all 500 steps are held and before any is
    // undone.
    EXPECT_LT(history.bytes(), std::size_t{10} << 20);
    RecordProperty("history_bytes", std::to_string(history.bytes()));
    // The call in the condition does the work: the loop runs until undo() answers false at the
    // first state.
    while (history.undo(doc)) {
    }
    EXPECT_EQ(doc.lines(), level);
    while (history.redo(doc)) {
    }
    EXPECT_EQ(doc.lines(), painted);
}

} // namespace
} // namespace vallorn::editor
