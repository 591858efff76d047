// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's document: what becomes one undo step (strokes, failed
// operations), that the painted grid belongs to the level, undo back to the
// level as opened or saved, new and opened levels with their names, and the
// test flag.
#include "editor/editor_document.h"

#include "document/sections.h"
#include "forms/program.h"
#include "tests/support/answering_platform.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vallorn::editor {
namespace {

namespace s = vallorn::sections;
using Lines = std::vector<std::string>;

// Drives an EditorDocument the way the editor does, with a memo control standing beside it as the
// painted grid. Painting changes the grid's text alone; commitStep carries it into the level and
// records a step if something changed. Strokes hold such commits together until they end, and undo
// and redo then move the level between the recorded states. The comparison with the marked level
// also takes in paint that is not yet committed.
const Lines kLevel{"[landscape]", "size", "aa", "##", "[valid-level]", "y", "##"};

// The document with the renderer's grid text beside it, holding kLevel's map.
struct DocumentFixture : ::testing::Test {
    // The grid is filled after open and before restartHistory, so the history starts from a level
    // and grid that agree; otherwise the first commit would find a change nobody painted. The
    // counter is cleared last because the calls above may already have raised it. Tests with case
    // tables call this again by hand.
    void SetUp() override {
        document.setGrid(grid);
        document.setOnHistoryChange([this] { ++historyShown; });
        document.open(levelOf(kLevel), "alt.lev");
        grid.setLines(Lines{"size", "aa"});
        document.restartHistory();
        historyShown = 0;
    }
    static LevelDocument levelOf(const Lines& lines) {
        LevelDocument level;
        level.assign(lines);
        return level;
    }
    // The grid painted: its map row becomes `row`.
    void paint(const std::string& row) { grid.setLines(Lines{"size", row}); }
    // The map row of the level itself.
    std::string levelRow() const { return document.level().Get(2); }

    // The declaration order matters: the program is built with the platform, the form with the
    // program, and the grid is a control of that form.
    testsupport::AnsweringPlatform platform;
    forms::Program program{"test", {}, platform};
    forms::Form form{program, "ge2", "Tge2"};
    forms::Control& grid = form.add(forms::ControlKind::Memo, "daten");
    EditorDocument document;
    int historyShown = 0;
};

TEST_F(DocumentFixture, StepsAreWhatChangedBetweenCommitsAndAStrokeIsOne) {
    enum class Act { paintB, paintC, commit, begin, end, failingStep };
    struct Case {
        const char* what;
        std::vector<Act> acts;
        std::size_t steps;
    };
    // Commits inside a stroke add no step; endStroke records the whole as one. With paint pending,
    // beginStroke commits it first, so "bb" and the stroke's "cc" make two steps. A stroke without
    // its end has recorded nothing yet.
    const Case cases[] = {
        {"nothing changed", {Act::commit, Act::commit}, 0},
        {"a painted cell", {Act::paintB, Act::commit}, 1},
        {"a commit without a change after it", {Act::paintB, Act::commit, Act::commit}, 1},
        {"two commits", {Act::paintB, Act::commit, Act::paintC, Act::commit}, 2},
        {"a stroke with commits inside",
         {Act::begin, Act::paintB, Act::commit, Act::paintC, Act::commit, Act::end},
         1},
        {"a change before the stroke is a step of its own",
         {Act::paintB, Act::begin, Act::paintC, Act::end},
         2},
        {"a stroke whose button never came up stays open", {Act::begin, Act::paintB, Act::commit}, 0},
        {"a step that fails after its change", {Act::failingStep}, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const Act act : c.acts) {
            switch (act) {
            case Act::paintB:
                paint("bb");
                break;
            case Act::paintC:
                paint("cc");
                break;
            case Act::commit:
                document.commitStep();
                break;
            case Act::begin:
                document.beginStroke();
                break;
            case Act::end:
                document.endStroke();
                break;
            case Act::failingStep:
                // The exception reaches the caller, but the change made before it is still
                // recorded, so the user can undo a half-done operation.
                EXPECT_THROW(document.runStep([this] {
                    paint("bb");
                    throw DataError("halb gemacht");
                }),
                             DataError);
                break;
            }
        }
        EXPECT_EQ(document.history().undoSteps(), c.steps) << c.what;
    }
}

TEST_F(DocumentFixture, UndoAndRedoPutTheLevelBackAndTellTheMenu) {
    paint("bb");
    document.commitStep();
    ASSERT_EQ(levelRow(), "bb") << "the painted grid is the level's map";
    // Cleared so that only the three undo and redo calls below are counted.
    historyShown = 0;
    EXPECT_TRUE(document.undo());
    EXPECT_EQ(document.level().lines(), kLevel);
    EXPECT_TRUE(document.redo());
    EXPECT_EQ(levelRow(), "bb");
    EXPECT_FALSE(document.redo());
    // Every call tells the menu, the one that moved nothing too.
    EXPECT_EQ(historyShown, 3);
}

TEST_F(DocumentFixture, AStrokeStillOpenIsEndedAndUndoneWhole) {
    document.beginStroke();
    paint("bb");
    // The stroke is still open, so "bb" gets no step of its own and a single undo goes from "cc"
    // back to "aa".
    document.commitStep();
    paint("cc");
    document.endStroke();
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(levelRow(), "aa");
    EXPECT_FALSE(document.history().canUndo());
}

TEST_F(DocumentFixture, ChangedIsMeasuredAgainstTheLevelAsLastMarked) {
    EXPECT_FALSE(document.marked());
    document.markUnchanged();
    ASSERT_TRUE(document.marked());
    EXPECT_FALSE(document.differsFromUnchanged());
    paint("bb");
    EXPECT_TRUE(document.differsFromUnchanged()) << "painted, not yet committed";
    document.commitStep();
    EXPECT_TRUE(document.differsFromUnchanged());
    document.undo();
    // The grid is put back by hand because the comparison reads it too; with "bb" left in it the
    // level would count as changed.
    grid.setLines(Lines{"size", "aa"});
    EXPECT_FALSE(document.differsFromUnchanged()) << "undone back to the level as opened";
    document.markUntested();
    EXPECT_TRUE(document.differsFromUnchanged()) << "a change outside the map";
    document.markUnchanged();
    EXPECT_FALSE(document.differsFromUnchanged());
}

TEST_F(DocumentFixture, ANewLevelForgetsTheNamesAndKeepsTheOneItReplaces) {
    EXPECT_EQ(document.openName(), "alt.lev");
    EXPECT_EQ(document.saveName(), "alt.lev");
    paint("bb");
    const Lines fresh{"[landscape]", "size", "nn", "##"};
    document.startNew(fresh);
    EXPECT_EQ(document.openName(), "");
    EXPECT_EQ(document.saveName(), "");
    EXPECT_EQ(document.level().lines(), fresh);
    // The painting before is a step, the new level (read and committed) the next.
    grid.setLines(Lines{"size", "nn"});
    // The grid has to hold the new map by now, since a commit copies the grid into the level and
    // would otherwise bring "bb" back.
    document.commitStep();
    EXPECT_EQ(document.history().undoSteps(), 2u);
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(levelRow(), "bb");
    EXPECT_EQ(document.level().Count(), static_cast<int>(kLevel.size()));
}

TEST(EditorDocument, TheFirstLevelOfTheSessionHasNothingToUndo) {
    EditorDocument document;
    document.startNew(Lines{"[landscape]", "size", "nn", "##"});
    // Without a grid the level's map stays as it is.
    document.commitStep();
    // There was no level before this one, so startNew had nothing to keep as a step.
    EXPECT_FALSE(document.history().canUndo());
    EXPECT_EQ(document.level().Get(2), "nn");
}

TEST_F(DocumentFixture, TheTestFlagFollowsTheMarks) {
    ASSERT_EQ(s::validLevelFlag(document.level()), s::validlevel::kTestedClean);
    const std::pair<std::function<void()>, std::string_view> cases[] = {
        {[this] { document.markUntested(); }, s::validlevel::kNotTested},
        {[this] { document.markTestedWithFindings(); }, s::validlevel::kTestedWithFindings},
    };
    for (const auto& [mark, flag] : cases) {
        SetUp();
        mark();
        EXPECT_EQ(s::validLevelFlag(document.level()), flag);
        // The flag's line is replaced in place, so the level gets no longer.
        EXPECT_EQ(document.level().Count(), static_cast<int>(kLevel.size())) << flag;
    }
}

} // namespace
} // namespace vallorn::editor
