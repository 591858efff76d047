// SPDX-License-Identifier: GPL-2.0-or-later
// The kind table and what the program and scripts do by it; the stacking
// order of sibling controls.
#include "forms/control_kinds.h"
#include "forms/program.h"
#include "forms/script_values.h"
#include "platform/scripted_platform.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace vallorn::forms;

// The smallest program the tests need: one form, "f", made by the program in its constructor. The
// pointer gives tests access to that form, and its name is the first part of the targets a script
// reads, such as "f.s0.checked".
class OneForm : public Program {
  public:
    explicit OneForm(vallorn::platform::Platform& platform) : Program("test", {}, platform) {
        form = &createForm<Form>("f", "Tf");
    }
    Form* form;
};

// The members build on each other in this order: the platform takes the stream, the program takes
// the platform, and the reference is bound to the form the program has made. Moving one up would
// use another before it exists.
struct KindsTest : ::testing::Test {
    std::ostringstream out;
    vallorn::platform::ScriptedPlatform platform{out};
    OneForm program{platform};
    Form& form = *program.form;
};

// Goes through every kind by its number. Comparing traits.kind with the kind asked for catches a
// table row in the wrong place, and insert() reports false when two kinds share a name.
TEST(ControlKindTable, EveryKindHasItsOwnNameAndOnlyMenusAndTheTimerAreNeverShown) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < kControlKindCount; ++i) {
        const auto kind = static_cast<ControlKind>(i);
        const KindTraits& traits = traitsOf(kind);
        EXPECT_EQ(traits.kind, kind);
        EXPECT_TRUE(names.insert(kindName(kind)).second) << kindName(kind);
        const bool menu =
            kind == ControlKind::MainMenu || kind == ControlKind::PopupMenu || kind == ControlKind::MenuItem;
        EXPECT_EQ(traits.menu, menu) << kindName(kind);
        EXPECT_EQ(traits.timer, kind == ControlKind::Timer) << kindName(kind);
    }
    EXPECT_EQ(kindName(ControlKind::FileListBox), "FileListBox");
    // The count itself is the first number past the last kind, so it must be refused instead of
    // read beyond the table.
    EXPECT_THROW(traitsOf(static_cast<ControlKind>(kControlKindCount)), std::logic_error);
}

// Separates two things that depend on the kind: whether a click checks the control, and which
// event runs when its value has changed.
TEST_F(KindsTest, AClickAndAChangedValueActByKind) {
    struct Case {
        ControlKind kind;
        bool checkedByClick;
        const char* changedFires; // the event suffix a changed value runs
    };
    const Case cases[] = {
        {ControlKind::CheckBox, true, "Change"},    {ControlKind::RadioButton, true, "Change"},
        {ControlKind::SpeedButton, true, "Change"}, {ControlKind::Button, false, "Change"},
        {ControlKind::ListBox, false, "Click"},     {ControlKind::FileListBox, false, "Click"},
        {ControlKind::RadioGroup, false, "Click"},  {ControlKind::ComboBox, false, "Change"},
        {ControlKind::Edit, false, "Change"},
    };
    std::vector<std::string> ran;
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "c" + std::to_string(n++);
        Control& control = form.add(c.kind, name).setGroupIndex(1);
        // Both operations exist for every control, so a wrong event leaves its name in the list
        // instead of passing unseen. Name and suffix are captured by copy, as the handlers stay
        // with the form after these loop variables are gone.
        for (const char* suffix : {"Click", "Change"})
            form.addOperation(name + suffix, "test operation", [&ran, name, suffix] { ran.push_back(name + suffix); });
        program.click(control);
        EXPECT_EQ(control.checked(), c.checkedByClick) << kindName(c.kind);
        // The click may have run operations too; only what changed() runs is to be counted.
        ran.clear();
        program.changed(control);
        // Comparing the whole list also rules out a second event. The list box is the fifth case,
        // "c4", so the result must be "c4Click" and nothing else.
        EXPECT_EQ(ran, std::vector<std::string>{name + c.changedFires}) << kindName(c.kind);
    }
}

TEST_F(KindsTest, AScriptSetsAndReadsTheValueOfTheKind) {
    struct Case {
        ControlKind kind;
        const char* value;
        const char* property; // read back after setting
        const char* expected;
    };
    const Case cases[] = {
        {ControlKind::CheckBox, "1", "checked", "1"},      {ControlKind::MenuItem, "1", "checked", "1"},
        {ControlKind::TrackBar, "42", "position", "42"},   {ControlKind::ComboBox, "1", "itemindex", "1"},
        {ControlKind::Label, "Hallo", "caption", "Hallo"}, {ControlKind::Memo, "a\r\nb", "count", "2"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "s" + std::to_string(n++);
        Control& control = form.add(c.kind, name);
        // The combo box needs these entries: its value "1" is an index and chooses the second one,
        // "zwei".
        control.setItems({"eins", "zwei"});
        setControlValue(control, c.value);
        // The target is form, control and property joined by dots. For the combo box it is
        // "f.s3.itemindex", which reads "1".
        EXPECT_EQ(readTarget(program, "f." + name + "." + c.property, std::nullopt).joined(), c.expected)
            << kindName(c.kind);
    }
}

// Names the direct children of the parent from the bottom of the stack to the top. A null parent
// means the controls that lie on the form itself.
std::vector<std::string> stackNames(const Form& form, const Control* parent) {
    std::vector<std::string> names;
    for (const Control* c : stackedChildren(form, parent))
        names.push_back(c->name());
    return names;
}

TEST_F(KindsTest, SiblingsStackInCreationOrderUntilOneIsBroughtToFront) {
    using Names = std::vector<std::string>;
    Control& a = form.add(ControlKind::Panel, "a");
    form.add(ControlKind::Panel, "b");
    form.add(ControlKind::Label, "inner", &a);
    form.add(ControlKind::Panel, "c");
    EXPECT_EQ(stackNames(form, nullptr), (Names{"a", "b", "c"}));
    const std::uint64_t before = form.revision();
    a.bringToFront();
    // Only "a" moves, to the end of the list, which is the top. Its own child "inner" stays with
    // it and does not appear among the form's controls.
    EXPECT_EQ(stackNames(form, nullptr), (Names{"b", "c", "a"}));
    EXPECT_EQ(stackNames(form, &a), (Names{"inner"}));
    EXPECT_GT(form.revision(), before);
    const std::uint64_t onTop = a.revision();
    a.bringToFront(); // already on top: nothing changes
    EXPECT_EQ(a.revision(), onTop);
    form.add(ControlKind::Panel, "d");
    // A control added later goes on top even of one that was brought to front.
    EXPECT_EQ(stackNames(form, nullptr), (Names{"b", "c", "a", "d"}));
}

// The answer has three forms a view must tell apart: an empty list means nothing to do, a list
// names the areas to repaint, and no value means the view must repaint everything.
TEST_F(KindsTest, AViewLearnsWhichAreasWereDrawnIntoSinceItLookedUnlessMoreChanged) {
    using Areas = std::vector<PictureArea>;
    Control& image = form.add(ControlKind::Image, "i");
    const std::uint64_t seen = image.revision();
    EXPECT_EQ(image.areasDrawnSince(seen), Areas{});
    image.invalidateArea({1, 2, 3, 4}).invalidateArea({5, 6, 7, 8});
    EXPECT_EQ(image.areasDrawnSince(seen), (Areas{{1, 2, 3, 4}, {5, 6, 7, 8}}));
    // Each area raises the revision by one, so the revision before the current one lies between
    // the two drawings and only the second area is news.
    EXPECT_EQ(image.areasDrawnSince(image.revision() - 1), (Areas{{5, 6, 7, 8}}));
    const std::uint64_t later = image.revision();
    // The picture has a revision of its own, apart from the control's, so moving the control does
    // not look like drawing.
    const std::uint64_t drawn = image.pictureRevision();
    image.setLeft(10); // anything else: the view repaints all
    EXPECT_EQ(image.areasDrawnSince(later), std::nullopt);
    EXPECT_EQ(image.pictureRevision(), drawn); // but nobody drew into the picture
    // Asked from the current revision, the answer is an empty list again: a view that has just
    // repainted is up to date.
    EXPECT_EQ(image.areasDrawnSince(image.revision()), Areas{});
    image.invalidate();
    EXPECT_EQ(image.areasDrawnSince(later), std::nullopt);
    const std::uint64_t flooded = image.revision();
    // The control keeps only a limited number of areas. Once some since the asked revision are
    // gone, it gives no list at all, because a partial one would leave stale spots on the view.
    for (int i = 0; i < 100; ++i)
        image.invalidateArea({i, 0, 1, 1});
    EXPECT_EQ(image.areasDrawnSince(flooded), std::nullopt); // too many to list
}

TEST_F(KindsTest, AViewThatKeepsUpLearnsTheAreasHoweverManyWereDrawnBefore) {
    using Areas = std::vector<PictureArea>;
    Control& image = form.add(ControlKind::Image, "i");
    const std::uint64_t start = image.revision();
    std::uint64_t seen = start;
    // A view that looks after every few areas, long past any limit of the
    // areas kept: each look names exactly the areas drawn since the last.
    for (int look = 0; look < 60; ++look) {
        // Three areas in each of 60 looks make 180, more than the hundred that were too many for a
        // single look in the test before.
        Areas drawn;
        for (int k = 0; k < 3; ++k) {
            drawn.push_back({look, k, 1, 1});
            image.invalidateArea(drawn.back());
        }
        ASSERT_EQ(image.areasDrawnSince(seen), drawn) << look;
        // Moved on only after the check, so the next answer starts where this one ended and no
        // area is named twice or left out.
        seen = image.revision();
    }
    // One that looked only at the start lost track and repaints all.
    EXPECT_EQ(image.areasDrawnSince(start), std::nullopt);
}
} // namespace
