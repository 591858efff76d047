// SPDX-License-Identifier: GPL-2.0-or-later
// Controls and forms: the state rules of our controls that the views rely on.
#include "forms/file_list.h"
#include "forms/program.h"
#include "tests/support/answering_platform.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
using namespace vallorn::forms;
namespace fs = std::filesystem;

// Gives each test a fresh form to put controls on. The form needs the program and the program the
// platform, so the members must stay in this order. The tests then work on the controls directly,
// and look at the state they keep and the revisions by which a view notices a change.
struct Fixture : ::testing::Test {
    vallorn::testsupport::AnsweringPlatform platform;
    Program program{"test", {}, platform};
    Form form{program, "f", "Tf"};
};

// Radio buttons exclude each other within the same parent only. "c" is checked before "b", so
// checking "b" has the chance to clear both others, yet it may clear only "a", which shares the
// group box g1.
TEST_F(Fixture, CheckingARadioButtonUnchecksItsSiblingsOnly) {
    Control& group1 = form.add(ControlKind::GroupBox, "g1");
    Control& group2 = form.add(ControlKind::GroupBox, "g2");
    Control& a = form.add(ControlKind::RadioButton, "a", &group1);
    Control& b = form.add(ControlKind::RadioButton, "b", &group1);
    Control& c = form.add(ControlKind::RadioButton, "c", &group2);
    a.setChecked(true);
    c.setChecked(true);
    b.setChecked(true);
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(b.checked());
    EXPECT_TRUE(c.checked());
}

TEST_F(Fixture, MemoLinesReadEmptyPastTheEndAndIgnoreWritesThere) {
    Control& memo = form.add(ControlKind::Memo, "m");
    memo.setText("eins\r\nzwei");
    EXPECT_EQ(memo.lineCount(), 2);
    EXPECT_EQ(memo.line(5), "");
    EXPECT_EQ(memo.line(-1), "");
    memo.putLine(7, "x");
    memo.deleteLine(9);
    EXPECT_EQ(memo.text(), "eins\r\nzwei");
}

TEST_F(Fixture, RevisionsRiseOnlyWhenSomethingChanges) {
    Control& label = form.add(ControlKind::Label, "l");
    const auto formBefore = form.revision();
    const auto before = label.revision();
    // A new label already has an empty caption and is visible, so neither call changes anything
    // and a view has no reason to repaint.
    label.setCaption("");
    label.setVisible(true);
    EXPECT_EQ(label.revision(), before);
    label.setCaption("Hallo");
    EXPECT_GT(label.revision(), before);
    // A change in a control raises its form's revision as well, so comparing the form's revision
    // is enough to see that something on it changed.
    EXPECT_GT(form.revision(), formBefore);
}

TEST_F(Fixture, MemoLinesUpdatedInPlaceRaiseTheRevisionOnlyWhenTheUpdateChangedThem) {
    Control& memo = form.add(ControlKind::Memo, "m");
    memo.setText("eins\r\nzwei");
    for (const bool changes : {false, true}) {
        const auto before = memo.revision();
        // The function edits the lines in place and answers whether it did. The two must agree:
        // the revision follows the change, and without a rise a view would keep showing the old
        // lines.
        memo.updateLines([&](vallorn::LineStore& lines) {
            if (changes) lines.Put(1, "drei");
            return changes;
        });
        EXPECT_EQ(memo.revision() > before, changes);
    }
    EXPECT_EQ(memo.text(), "eins\r\ndrei");
}

TEST_F(Fixture, ASingleMemoLineReplacesAllLinesAndChangesTheRevisionOnlyWhenTheyDiffer) {
    Control& memo = form.add(ControlKind::Memo, "m");
    // Only a memo that holds exactly "eins" is left unchanged. "Eins" differs by case, the empty
    // text has no such line yet, and in the last two cases the line is there but not alone.
    const struct {
        const char* before;
        bool changes;
    } cases[] = {{"", true}, {"eins", false}, {"Eins", true}, {"eins\r\nzwei", true}, {"zwei\r\neins", true}};
    for (const auto& c : cases) {
        memo.setText(c.before);
        // Read after setText(), so that a rise caused by preparing the case is not counted.
        const auto before = memo.revision();
        memo.setSingleLine("eins");
        EXPECT_EQ(memo.revision() > before, c.changes) << c.before;
        EXPECT_EQ(memo.lineCount(), 1) << c.before;
        EXPECT_EQ(memo.text(), "eins") << c.before;
    }
}

TEST_F(Fixture, ListIndexOutsideTheItemsChoosesNothing) {
    Control& list = form.add(ControlKind::ListBox, "l");
    list.setItems({"a", "b"});
    list.setItemIndex(1);
    EXPECT_TRUE(list.selected(1));
    // With two items the valid indexes are 0 and 1. Index 2 does not keep the old choice, nor does
    // it move to the last item; it clears the choice, which reads as -1.
    list.setItemIndex(2);
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_FALSE(list.selected(1));
    EXPECT_EQ(list.item(2), "");
}

TEST_F(Fixture, ScrollPositionStaysInItsRangeAndShowsInItsEdit) {
    Control& edit = form.add(ControlKind::Edit, "e");
    Control& updown = form.add(ControlKind::UpDown, "u");
    // The up-down knows its edit by name and writes the position there as text. 20 is brought down
    // to 9, the end of the range, before it is kept and shown; -3 is brought up to 1.
    updown.setRange(1, 9).setAssociate("e");
    updown.setPosition(20);
    EXPECT_EQ(updown.position(), 9);
    EXPECT_EQ(edit.text(), "9");
    updown.setPosition(-3);
    EXPECT_EQ(updown.position(), 1);
    // An up-down shows up and down arrows; a scroll bar lies across unless set otherwise.
    EXPECT_EQ(updown.orientation(), Orientation::Vertical);
    EXPECT_EQ(form.add(ControlKind::ScrollBar, "s").orientation(), Orientation::Horizontal);
}

TEST_F(Fixture, GridCellsOutsideReadEmptyAndKeepTheirTextOnResize) {
    Control& grid = form.add(ControlKind::StringGrid, "g");
    // Three columns and two rows make (2, 1) the last cell. Column 3 lies outside, so the write
    // there is no error, and the cell reads empty.
    grid.setGridSize(3, 2);
    grid.setCell(2, 1, "x");
    grid.setCell(3, 1, "lost");
    EXPECT_EQ(grid.cell(3, 1), "");
    grid.setGridSize(4, 4);
    // Growing the grid to 4 by 4 keeps each text at its column and row.
    EXPECT_EQ(grid.cell(2, 1), "x");
}

TEST_F(Fixture, GridColumnWidthsApplyFromTheLeftAndTheRestKeepTheDefault) {
    Control& grid = form.add(ControlKind::StringGrid, "g");
    // Values too small are raised to the least allowed: the width -5 becomes 0 and the row height
    // 0 becomes 1. Column 2 has no width of its own and gets the default 64, as does the invalid
    // column -1.
    grid.setGridSize(4, 2).setColWidths({100, -5}).setDefaultRowHeight(0);
    EXPECT_EQ(grid.colWidth(0), 100);
    EXPECT_EQ(grid.colWidth(1), 0);
    EXPECT_EQ(grid.colWidth(2), 64);
    EXPECT_EQ(grid.colWidth(-1), 64);
    EXPECT_EQ(grid.defaultRowHeight(), 1);
}

// A mask must cover the whole name, so "*.lev" refuses "mini.lev.bak". A semicolon separates masks
// of which one has to match, "*.*" also takes a name without a dot, and an empty mask takes
// nothing.
TEST(FileMask, MatchesLikeWindowsIgnoringCase) {
    const struct {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {{"mini.lev", "*.lev", true},
                 {"MINI.LEV", "*.lev", true},
                 {"mini.lev.bak", "*.lev", false},
                 {"spiel1.sav", "spiel?.sav", true},
                 {"a.sav", "*.lev;*.sav", true},
                 {"README", "*.*", true},
                 {"x.lev", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(matchesFileMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST_F(Fixture, FileListShowsMatchingFilesSortedAndFillsItsEdit) {
    const vallorn::testsupport::TempDir scratch;
    const fs::path dir = scratch.path();
    // A folder whose name fits the mask; it must not turn up among the files.
    fs::create_directories(dir / "sub.lev");
    // Written in another order than the expected one, with an upper-case name among them.
    for (const char* name : {"b.lev", "A.lev", "c.sav"})
        std::ofstream(dir / name) << "x";
    Control& edit = form.add(ControlKind::Edit, "edname");
    Control& list = form.add(ControlKind::FileListBox, "files");
    list.setFileEdit("edname").setMask("*.lev").setDirectory(dir);
    EXPECT_EQ(list.items(), (std::vector<std::string>{"A.lev", "b.lev"}));
    // As long as no file is chosen, the edit shows the mask; choosing a file puts its name there.
    EXPECT_EQ(edit.text(), "*.lev");
    list.chooseFile("b.lev");
    EXPECT_EQ(edit.text(), "b.lev");
    // A folder that does not exist gives an empty list, not an error.
    list.setDirectory(dir / "missing");
    EXPECT_EQ(list.itemCount(), 0);
}

TEST_F(Fixture, AFileListsSecondFolderFollowsMarkedAndNamesItsOwnFiles) {
    const vallorn::testsupport::TempDir scratch;
    const fs::path shipped = scratch.path() / "shipped";
    const fs::path own = scratch.path() / "own";
    fs::create_directories(shipped);
    fs::create_directories(own);
    for (const char* name : {"duell.lev", "tal.lev"})
        std::ofstream(shipped / name) << "x";
    // A name in both folders, one a marked name could be mistaken for, and
    // a file of another kind.
    for (const char* name : {"tal.lev", "Eigene: x.lev", "b.sav"})
        std::ofstream(own / name) << "x";
    Control& list = form.add(ControlKind::FileListBox, "files");
    // Files of the second folder come after those of the first, each with the mark in front, and
    // the mask applies to both folders. The mark is what keeps the two files named "tal.lev"
    // apart.
    list.setMask("*.lev").setDirectory(shipped).setExtraDirectory(own, "Eigene: ");
    EXPECT_EQ(list.items(),
              (std::vector<std::string>{"duell.lev", "tal.lev", "Eigene: Eigene: x.lev", "Eigene: tal.lev"}));
    // chosenFileName() gives the name without the mark, chosenFile() the path in the right folder.
    // Only the mark the list added is taken off: "Eigene: Eigene: x.lev" becomes "Eigene: x.lev",
    // which is the file's real name.
    const struct {
        const char* item;
        const char* name;
        fs::path file;
    } cases[] = {
        {"tal.lev", "tal.lev", shipped / "tal.lev"},
        {"Eigene: tal.lev", "tal.lev", own / "tal.lev"},
        {"Eigene: Eigene: x.lev", "Eigene: x.lev", own / "Eigene: x.lev"},
    };
    for (const auto& c : cases) {
        list.chooseFile(c.item);
        EXPECT_EQ(list.chosenFileName(), c.name) << c.item;
        EXPECT_EQ(list.chosenFile(), c.file) << c.item;
    }
    // With nothing chosen, both the name and the path are empty, so a caller can test for that
    // before opening a file.
    list.setItemIndex(-1);
    EXPECT_EQ(list.chosenFileName(), "");
    EXPECT_EQ(list.chosenFile(), fs::path());
    // Without the second folder the list is the directory's alone.
    list.setExtraDirectory({}, "");
    EXPECT_EQ(list.items(), (std::vector<std::string>{"duell.lev", "tal.lev"}));
}

TEST_F(Fixture, EventsRunTheOperationNamedAfterTheControlUnlessBoundElsewhere) {
    Control& ok = form.add(ControlKind::Button, "ok1");
    std::string ran;
    form.addOperation("ok1Click", "test operation", [&] { ran += "ok1Click "; });
    form.addMouseOperation("ilandMouseDown", "test operation",
                           [&](const MouseArgs& m) { ran += "down" + std::to_string(m.x) + " "; });
    // Without a binding, the operation is found by joining the control's name and the event: "ok1"
    // and Click give "ok1Click". As there is no "ok1DblClick", a double click has no handler.
    EXPECT_EQ(form.handlerFor(&ok, Event::Click), "ok1Click");
    EXPECT_FALSE(form.handlerFor(&ok, Event::DblClick));
    // A null control stands for the form itself. The operation bound here has another control's
    // name in it, so it could not be found by the naming rule.
    form.bindEvent(nullptr, Event::MouseDown, "ilandMouseDown");
    EventArgs args;
    args.mouse.x = 7;
    EXPECT_TRUE(form.fire(nullptr, Event::MouseDown, args));
    EXPECT_TRUE(form.fire(&ok, Event::Click));
    EXPECT_EQ(ran, "down7 ok1Click ");
    // Calling an unknown operation throws, and so does adding a second operation or control under
    // a name already taken. Names are the only link between controls and operations, so they must
    // be unique.
    EXPECT_THROW(form.call("nichtda"), std::out_of_range);
    EXPECT_THROW(form.addOperation("ok1Click", "test operation", [] {}), std::logic_error);
    EXPECT_THROW(form.add(ControlKind::Label, "ok1"), std::logic_error);
}

// The box starts unchecked. Setting it to false changes nothing, the first true runs the click,
// and the second true finds it checked already, which makes one click in all.
TEST_F(Fixture, ChangingACheckBoxFromCodeRunsItsClickOnlyWhenTheStateChanges) {
    Control& box = form.add(ControlKind::CheckBox, "cbox");
    int clicks = 0;
    form.addOperation("cboxClick", "test operation", [&] { ++clicks; });
    form.setCheckedAndClick(box, false);
    form.setCheckedAndClick(box, true);
    form.setCheckedAndClick(box, true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Fixture, StateValuesReadAndWriteAsText) {
    int player = 1;
    // A state is a pair of functions over a variable that stays outside the form: writing "3" sets
    // player, and reading asks for its current value.
    form.addState(
        "currentPlayer", [&] { return std::to_string(player); },
        [&](std::string_view v) { player = std::stoi(std::string(v)); });
    // Without a writing function the state can only be read, and setting it throws.
    form.addState("readOnly", [] { return std::string("x"); });
    form.setState("currentPlayer", "3");
    EXPECT_EQ(form.state("currentPlayer"), "3");
    // Reading an unknown state gives no value instead of throwing, so a caller can ask whether it
    // exists.
    EXPECT_FALSE(form.state("nichtda"));
    EXPECT_THROW(form.setState("readOnly", "y"), std::out_of_range);
}

} // namespace
