// SPDX-License-Identifier: GPL-2.0-or-later
// The research, trade and diplomacy panels in the real window, on a copy of
// the bundled data set: each opens from its side-bar button, lies on the
// screen with its controls inside it, and closes with its OK; technologies
// are chosen and researched with the mouse.
#include "document/sections.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "qtview/program_view.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"
#include "text/cp1252.h"
#include "text/delphi.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

// Every test starts in a running duel on its own scratch copy. SetUp plays through the opening
// screens with the mouse, and the helpers find widgets of the main form by control name. The
// platform and scratch copy are declared before the program and view, so they outlive them.
class EconomyPanelsTest : public ::testing::Test {
  protected:
    // The order matters: the screen size is set before the program is built, the level is edited
    // before the program can load it, and the map canvas is attached before the view starts.
    void SetUp() override {
        // VALLORN_SCREENSHOT_SIZE=1920x1080 lays the screens out for another screen.
        const QStringList size = qEnvironmentVariable("VALLORN_SCREENSHOT_SIZE").split(QLatin1Char('x'));
        // "1920x1080" splits into two parts; an unset variable gives a single empty part, and the
        // platform keeps its own size.
        if (size.size() == 2) platform.screen = {size[0].toInt(), size[1].toInt()};
        const fs::path bundled = testsupport::builtGameData();
        // Skipping returns from SetUp with program and view still null, which TearDown's resets
        // accept.
        if (!fs::exists(bundled / "data" / "modinfo.dat")) GTEST_SKIP() << "no data set in " << bundled;
        scratch.emplace(std::vector<fs::path>{bundled});
        // The first player of the duel gets 40 research points: enough for
        // some technologies open to him, too few for others.
        const fs::path duel = scratch->path() / "levels" / "duell.lev";
        if (!fs::exists(duel)) GTEST_SKIP() << "the data set has no duell.lev";
        LevelDocument level;
        level.LoadFromFile(duel);
        // Only the scratch copy is changed. The 40 points are what gives the research test both an
        // affordable and a too expensive technology.
        sections::setPlayerLine(level, 1, sections::player::kResearchPoints, "00040");
        level.SaveToFile(duel);
        program =
            std::make_unique<game::GameProgram>(std::vector<std::string>{scratch->path().string()}, platform);
        view = std::make_unique<qtview::ProgramView>(*program, &platform);
        view->attachMapCanvas(program->mainForm(), "xmap", "iland");
        view->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->activations() > 0; }, 5000));
        click("ok1");
        click("beinzel");
        auto* levels = widget<QListWidget>("FileListBox1");
        ASSERT_NE(levels, nullptr);
        const QList<QListWidgetItem*> duelItem =
            levels->findItems(QStringLiteral("duell.lev"), Qt::MatchExactly);
        // Exactly one match is required, because the first element is indexed right after.
        ASSERT_EQ(duelItem.size(), 1);
        clickItem("FileListBox1", levels->row(duelItem[0]));
        click("bgamestart1");
        // Map input being enabled is the sign that the game has started. On a timeout the last
        // dialog is printed, as it may tell why.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fmain().state("mapInputEnabled") == "1"; }, 5000))
            << (platform.dialogs.empty() ? "" : platform.dialogs.back());
    }
    void TearDown() override {
        // The view was built on the program, so it goes first.
        view.reset();
        program.reset();
    }

    forms::Form& fmain() { return program->mainForm(); }
    // Gives null both for an unknown widget and for one of another type, so callers check the
    // pointer before using it.
    template <typename T = QWidget> T* widget(std::string_view name) {
        return dynamic_cast<T*>(view->widget(fmain(), name));
    }
    // A missing widget fails the test but leaves only this helper; the calling test carries on
    // with its next line.
    void click(std::string_view name) {
        QWidget* target = widget(name);
        ASSERT_NE(target, nullptr) << name;
        const bool box = qobject_cast<QCheckBox*>(target) != nullptr;
        QTest::mouseClick(target, Qt::LeftButton, {},
                          QPoint(box ? 6 : target->width() / 2, target->height() / 2));
    }
    // The click goes to the viewport, which receives a list's mouse events and whose coordinates
    // visualItemRect uses. The row must exist.
    void clickItem(std::string_view list, int row) {
        auto* items = widget<QListWidget>(list);
        ASSERT_NE(items, nullptr) << list;
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                          items->visualItemRect(items->item(row)).center());
    }
    bool shown(std::string_view name) {
        QWidget* w = widget(name);
        return w != nullptr && w->isVisible();
    }
    // Converted to code page 1252, so that it compares equal to literals such as "\xF6", where an
    // umlaut is one byte. A missing label reads as empty text.
    std::string text(std::string_view label) {
        auto* shownLabel = widget<QLabel>(label);
        return shownLabel == nullptr ? "" : text::utf8ToCp1252(shownLabel->text().toStdString());
    }
    // With VALLORN_SCREENSHOTS=DIR the panel is saved as DIR/NAME.png.
    void screenshot(const char* name) {
        const QString folder = qEnvironmentVariable("VALLORN_SCREENSHOTS");
        if (folder.isEmpty()) return;
        view->window(fmain())->grab().save(folder + QLatin1Char('/') + QLatin1String(name) +
                                           QStringLiteral(".png"));
    }

    TestPlatform platform;
    std::optional<testsupport::ScratchData> scratch;
    std::unique_ptr<game::GameProgram> program;
    std::unique_ptr<qtview::ProgramView> view;
};

TEST_F(EconomyPanelsTest, EachPanelOpensFromTheSideBarLiesOnTheScreenAndClosesWithItsOk) {
    const struct {
        const char* button;
        const char* box;
        const char* ok;
    } panels[] = {
        {"eforsch", "xerforschung", "ok7"}, {"ehandel", "xhandel", "ok4"}, {"ediploma", "xdiplo", "ok3"}};
    const QRect screen(0, 0, platform.screen.width, platform.screen.height);
    for (const auto& panel : panels) {
        click(panel.button);
        ASSERT_TRUE(shown(panel.box)) << panel.box;
        // While a panel is open, the side bar and the map must both be locked; after its OK both
        // must be free again, which the next pass relies on.
        EXPECT_FALSE(widget("xgmenu")->isEnabled()) << panel.box;
        EXPECT_EQ(fmain().state("mapInputEnabled"), "0") << panel.box;
        QWidget* box = widget(panel.box);
        EXPECT_TRUE(screen.contains(box->geometry())) << panel.box;
        int children = 0;
        // Only direct children, because a widget's geometry is relative to its parent and deeper
        // ones could not be compared with the box's rectangle.
        for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible()) continue;
            ++children;
            EXPECT_TRUE(box->rect().contains(child->geometry()))
                << panel.box << " " << child->objectName().toStdString();
        }
        // Without a minimum, a panel with no visible controls would pass the loop above unchecked.
        EXPECT_GE(children, 3) << panel.box;
        screenshot(panel.box);
        click(panel.ok);
        EXPECT_FALSE(shown(panel.box)) << panel.box;
        EXPECT_TRUE(widget("xgmenu")->isEnabled()) << panel.box;
        EXPECT_EQ(fmain().state("mapInputEnabled"), "1") << panel.box;
    }
}

TEST_F(EconomyPanelsTest, ATechnologyIsChosenAndResearchedWithTheMouse) {
    click("eforsch");
    auto* open = widget<QListWidget>("lzuerf");
    auto* done = widget<QListWidget>("lerf");
    ASSERT_NE(open, nullptr);
    ASSERT_NE(done, nullptr);
    const LevelDocument& level = program->fmain().context().level;
    const int player = static_cast<int>(text::strToInt(*fmain().state("currentPlayer")));
    // A number read before any research, so it stays the starting value even when the level
    // changes.
    const std::int64_t points =
        text::strToInt(sections::playerLine(level, player, sections::player::kResearchPoints));
    // The cost each entry shows when clicked.
    const auto costOf = [&](int row) -> std::int64_t {
        // Reading a cost also selects the row, which the test uses further down.
        clickItem("lzuerf", row);
        const std::string shown = text("lteccosts");
        EXPECT_EQ(shown.rfind("Ben\xF6tigt: ", 0), 0u) << shown;
        // The prefix is 10 bytes in code page 1252, so the number starts at index 10 and ends at
        // the next space: with "25" there, the space is at 12 and substr takes 2 characters.
        return text::strToInt(shown.substr(10, shown.find(' ', 10) - 10));
    };
    int tooDear = -1;
    int affordable = -1;
    // Keeps the last row of each sort. A cost equal to the points is affordable: with 40 points,
    // 40 can be bought and 41 cannot.
    for (int row = 0; row < open->count(); ++row)
        (costOf(row) > points ? tooDear : affordable) = row;
    ASSERT_GE(tooDear, 0);
    ASSERT_GE(affordable, 0);

    const int researchedBefore = done->count();
    {
        // Selected again, since the loop above left the last row selected. The refusal is tried
        // first, so the points are still whole for the purchase.
        clickItem("lzuerf", tooDear);
        click("eerforschen");
        EXPECT_EQ(done->count(), researchedBefore);
        EXPECT_EQ(text("lmess"), "Sie haben nicht gen\xFCgend Forschungspunkte zum erforschen");
    }
    {
        // The text is copied before researching, because the row may stand for another entry
        // afterwards.
        const QString chosen = open->item(affordable)->text();
        const std::int64_t cost = costOf(affordable);
        click("eerforschen");
        EXPECT_EQ(done->count(), researchedBefore + 1);
        EXPECT_FALSE(done->findItems(chosen, Qt::MatchExactly).isEmpty());
        // With 40 points and a cost of 25 the label would read "15 Forschungspunkte".
        EXPECT_EQ(text("lforschung2"), text::intToStr(points - cost) + " Forschungspunkte");
        EXPECT_EQ(text("lteccosts"), "--");
    }
    click("ok7");
}

} // namespace
} // namespace vallorn::testing
