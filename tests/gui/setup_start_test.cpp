// SPDX-License-Identifier: GPL-2.0-or-later
// The setup panel in the real window, on a copy of the bundled data set: the
// start button refuses, with a message, a start with nothing chosen and a
// player name typed in that would read as a section header, and the panel
// stays; a conversion error in the preview reaches the message box whole,
// a NUL in the file shown, not cutting the text.
#include "document/level_document.h"
#include "document/sections.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "qtview/program_view.h"
#include "qtview/qt_platform.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

// The Qt platform with its own message boxes, on a fixed screen.
class ShownDialogsPlatform : public qtview::QtPlatform {
  public:
    platform::ScreenSize screenSize() override { return {1024, 768}; }
};

// Drives the game through its widgets, found by control name. The platform is a parameter because
// the tests need two kinds of dialogs: ones that answer themselves and are recorded, and real
// message boxes whose text can be read. SetUp() only prepares the data; a test calls
// openSetupPanel() itself, after any change to the files.
template <class Platform> class SetupPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path bundled = testsupport::builtGameData();
        // Skipping in SetUp() keeps the test body from running, so nothing there meets an empty
        // scratch. TearDown() still runs and then resets pointers that are null.
        if (!fs::exists(bundled / "levels" / "duell.lev")) GTEST_SKIP() << "no data set in " << bundled;
        scratch.emplace(std::vector<fs::path>{bundled});
    }
    void TearDown() override {
        // The view was built on the program, so it has to go first.
        view.reset();
        program.reset();
    }
    // The game in its window, on the setup panel.
    void openSetupPanel() {
        program =
            std::make_unique<game::GameProgram>(std::vector<std::string>{scratch->path().string()}, platform);
        view = std::make_unique<qtview::ProgramView>(*program, &platform);
        view->attachMapCanvas(program->mainForm(), "xmap", "iland");
        view->start();
        // Runs the event loop until the window has been activated, for at most five seconds; the
        // clicks come only after that.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->activations() > 0; }, 5000));
        click("ok1");
        click("beinzel");
        ASSERT_TRUE(shown("xeinzel"));
    }
    game::Tfmain& fmain() { return program->fmain(); }
    // Gives nullptr both when the view has no widget for the name and when the widget is of
    // another type than T, so one null check in the caller covers both.
    template <typename T = QWidget> T* widget(std::string_view name) {
        return dynamic_cast<T*>(view->widget(fmain(), name));
    }
    void click(std::string_view name) {
        QWidget* target = widget(name);
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
    }
    void chooseFile(const QString& name) {
        auto* files = widget<QListWidget>("FileListBox1");
        ASSERT_NE(files, nullptr);
        // List entries are not widgets of their own. The click therefore goes to the viewport,
        // whose coordinates visualItemRect() uses.
        const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found[0]).center());
    }
    void typeName(std::string_view field, const QString& name) {
        auto* edit = widget<QLineEdit>(field);
        ASSERT_NE(edit, nullptr) << field;
        // Clears the field and then types key by key, as setText() would not emit textEdited, the
        // signal for changes made by the user.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, name);
    }
    bool shown(std::string_view name) {
        QWidget* w = widget(name);
        // isVisible() is true only when the ancestors are visible too, so a control on a hidden
        // panel counts as not shown.
        return w != nullptr && w->isVisible();
    }

    // Declared first and therefore destroyed last: the program and the view both keep using the
    // platform they were given.
    Platform platform;
    std::optional<testsupport::ScratchData> scratch;
    std::unique_ptr<game::GameProgram> program;
    std::unique_ptr<qtview::ProgramView> view;
};

using StartRefusals = SetupPanelTest<TestPlatform>;

TEST_F(StartRefusals, NothingChosenAndANameLikeAHeaderAreRefusedOnThePanel) {
    openSetupPanel();
    click("bgamestart1");
    ASSERT_FALSE(platform.dialogs.empty());
    EXPECT_EQ(platform.dialogs.back(), "error: Bitte wählen Sie ein Level oder Spielstand aus.");
    EXPECT_TRUE(shown("xeinzel"));
    EXPECT_FALSE(shown("xinitialgame"));

    chooseFile(QStringLiteral("duell.lev"));
    typeName("eplay1", QStringLiteral("[army]"));
    // Drops the message of the first refusal, so that the size check below counts only what the
    // second click brings up.
    platform.dialogs.clear();
    click("bgamestart1");
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(platform.dialogs[0],
              "error: Der Name \"[army]\" von Spieler 1 ist nicht erlaubt: ein Spielername darf nicht \"##\" "
              "lauten und nicht mit \"[\" beginnen und mit \"]\" enden.");
    EXPECT_TRUE(shown("xeinzel"));
    EXPECT_FALSE(shown("xinitialgame"));

    // The troops stay where they are once the name is one.
    typeName("eplay1", QStringLiteral("Anna"));
    click("bgamestart1");
    // The map accepts input only some time after the click, so the test waits for that state. If
    // it never comes, the last dialog is printed as the likely reason.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fmain().state("mapInputEnabled") == "1"; }, 5000))
        << (platform.dialogs.empty() ? "" : platform.dialogs.back());
    const LevelDocument& level = fmain().context().level;
    EXPECT_EQ(sections::playerLine(level, 1, sections::player::kName), "Anna");
    // The line ahead of the army section must be a section end, which shows that the section
    // before it is still properly closed after the name was written.
    EXPECT_EQ(level.Get(level.FindSection(sections::kArmy) - 1), sections::kSectionEnd);
}

using ConversionMessage = SetupPanelTest<ShownDialogsPlatform>;

TEST_F(ConversionMessage, ANulInTheFileIsShownInTheMessageBox) {
    const fs::path file = scratch->path() / "levels" / "nul.lev";
    LevelDocument level;
    level.LoadFromFile(scratch->path() / "levels" / "duell.lev");
    // The length 5 is needed because a string built from the bare literal would stop at the NUL
    // and hold just "12". The literal is split since \034 in one piece would be a single octal
    // escape.
    level.SetSectionLine(sections::kWinLevel, sections::winlevel::kGoldGoal,
                         std::string("12\0"
                                     "34",
                                     5));
    // Saved before the program starts, so that the file list can offer it.
    level.SaveToFile(file);
    openSetupPanel();

    QString shownText;
    auto* poll = new QTimer;
    // Modal widgets other than a message box are passed over and the timer keeps polling. Once the
    // box is there, the timer is stopped before the click and removed with deleteLater(), because
    // it must not be deleted while its own signal is being handled.
    QObject::connect(poll, &QTimer::timeout, [poll, &shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        poll->stop();
        poll->deleteLater();
        shownText = box->text();
        box->buttons().front()->click();
    });
    poll->start(5);
    // The message box opens within this click, so chooseFile() returns only after the timer has
    // read the text and closed the box.
    chooseFile(QStringLiteral("nul.lev"));
    // The NUL is written out as "#0" between "12" and "34".
    EXPECT_EQ(shownText, QString::fromUtf8("In [winlevel], Zeile 2: '12#034' ist kein gültiger Integerwert"));
}

} // namespace
} // namespace vallorn::testing
