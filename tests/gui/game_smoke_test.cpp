// SPDX-License-Identifier: GPL-2.0-or-later
// The real game in its window, started as apps/vallorn starts it, on a copy
// of the bundled data set: info panel, main menu, options, campaign message,
// quitting; and on a wrong data directory, the built-in notice.
#include "data/options_file.h"
#include "document/level_document.h"
#include "document/line_store.h"
#include "game/game_program.h"
#include "graphics/bitmap.h"
#include "qtview/control_widgets.h"
#include "qtview/map_canvas.h"
#include "qtview/program_view.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"
#include "text/cp1252.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

// Drives a complete program through its Qt widgets and checks both what the widgets show and what
// the main form's state and controls hold. SetUp makes a private copy of the data, startGame
// builds the program and then the view over it, and the tests send mouse clicks by control name
// through click(). The platform object is shared by program and view and stands in for real
// dialogs: it takes queued answers and records messages as "kind: text". Data files and answers
// that start-up is to meet must be in place before startGame. Clicks build on each other, so a
// screen can be checked only after the clicks that lead to it.
class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // VALLORN_SCREENSHOT_SIZE=1920x1080 lays the screens out for another screen.
        const QStringList size = qEnvironmentVariable("VALLORN_SCREENSHOT_SIZE").split(QLatin1Char('x'));
        // An unset variable splits into one empty part, so the platform keeps its own screen size.
        // Only a value with exactly two parts is used: "1920x1080" gives width 1920 and height
        // 1080.
        if (size.size() == 2) platform.screen = {size[0].toInt(), size[1].toInt()};
        const fs::path bundled = testsupport::builtGameData();
        // Skipping here leaves scratch empty and keeps the test body from running. TearDown still
        // runs, which is fine because resetting an empty pointer does nothing.
        if (!fs::exists(bundled / "data" / "modinfo.dat")) GTEST_SKIP() << "no data set in " << bundled;
        // The tests store options and add a level file, so they work on a copy and leave the built
        // data set as it was for other tests.
        scratch.emplace(std::vector<fs::path>{bundled});
        dataDir = scratch->path();
    }
    void TearDown() override {
        // The view was built on a reference to the program, so it has to go first.
        view.reset();
        program.reset();
    }

    // As apps/vallorn does it: the program with its arguments, the view, start.
    void startGame(const std::string& dataArgument) {
        program = std::make_unique<game::GameProgram>(std::vector<std::string>{dataArgument}, platform);
        view = std::make_unique<qtview::ProgramView>(*program, &platform);
        view->attachMapCanvas(program->mainForm(), "xmap", "iland");
        view->start();
        // The start goes on in the event loop after start() returns, so the test has to let events
        // run until the first activation. A failed ASSERT in this helper leaves only the helper;
        // the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->activations() > 0; }, 5000));
    }
    forms::Form& fmain() { return program->mainForm(); }
    template <typename T = QWidget> T* widget(std::string_view name) {
        // Null means either that the name has no widget or that the widget is not a T. Tests
        // therefore assert the pointer before they use it more than once.
        return dynamic_cast<T*>(view->widget(fmain(), name));
    }
    void click(std::string_view name) {
        QWidget* target = widget(name);
        ASSERT_NE(target, nullptr) << name;
        // A check box reacts on its box and caption only.
        const bool box = qobject_cast<QCheckBox*>(target) != nullptr;
        // A check box can be much wider than its caption, so its middle may react to nothing. With
        // a size of 300 by 20, a check box is clicked at (6, 10) and a button at (150, 10).
        const QPoint at(box ? 6 : target->width() / 2, target->height() / 2);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }
    // With VALLORN_SCREENSHOTS=DIR each screen the test passes is saved as DIR/NAME.png,
    // so the layout can be looked at without a display.
    void screenshot(const char* name) {
        const QString folder = qEnvironmentVariable("VALLORN_SCREENSHOTS");
        if (folder.isEmpty()) return;
        view->window(fmain())->grab().save(folder + QLatin1Char('/') + QLatin1String(name) +
                                           QStringLiteral(".png"));
    }
    bool shown(std::string_view name) {
        QWidget* w = widget(name);
        // isVisible() is false when a parent is hidden, so a control on a closed panel counts as
        // not shown. So does a name without a widget.
        return w != nullptr && w->isVisible();
    }

    // Declared before program and view, so it is destroyed after them; both are given this object
    // and must not outlive it.
    TestPlatform platform;
    std::optional<testsupport::ScratchData> scratch;
    fs::path dataDir;
    std::unique_ptr<game::GameProgram> program;
    std::unique_ptr<qtview::ProgramView> view;
};

// Gives a data file as the text box should show it: each CP1252 line is decoded to UTF-8 and the
// lines are joined with a single line feed, with none after the last. That is the form
// toPlainText() returns, so the two can be compared directly.
QString fileText(const fs::path& file) {
    LineStore lines;
    lines.LoadFromFile(file);
    QStringList result;
    for (int i = 0; i < lines.Count(); ++i)
        result << QString::fromStdString(text::cp1252ToUtf8(lines.Get(i)));
    return result.join(QLatin1Char('\n'));
}

// One long walk in which each block starts from the screen the block before it left open. A step
// put in between has to return to that screen.
TEST_F(GameWindowTest, StartsBorderlessOverTheScreenWithTheInfoPanelAndReachesTheOptions) {
    startGame(dataDir.string());
    ASSERT_EQ(fmain().state("startupDone"), "1") << (platform.dialogs.empty() ? "" : platform.dialogs[0]);
    EXPECT_TRUE(platform.dialogs.empty());

    qtview::FormWindow* window = view->window(fmain());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vallorn Engine"));
    EXPECT_EQ(window->size(), QSize(platform.screen.width, platform.screen.height));
    // Both forms exist in the program, yet the view has no window for them. The lookup by name is
    // dereferenced, so the forms must keep these names.
    EXPECT_EQ(view->window(*program->findForm("ge2")), nullptr); // never shown
    EXPECT_EQ(view->window(*program->findForm("fai")), nullptr);

    // The info panel, centred, with the data set's description and the picture OK button.
    auto* info = widget<QGroupBox>("xDesinerInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->title(), QStringLiteral("Vallorn Engine"));
    // Each half is rounded down by itself, which is not the same as halving the difference. For a
    // screen of 1024 and a panel of 401 this expects 512 - 200 = 312, while (1024 - 401) / 2 would
    // be 311.
    EXPECT_EQ(info->x(), platform.screen.width / 2 - info->width() / 2);
    EXPECT_EQ(info->y(), platform.screen.height / 2 - info->height() / 2);
    EXPECT_EQ(widget<QPlainTextEdit>("modinfo")->toPlainText(), fileText(dataDir / "data" / "modinfo.dat"));
    auto* ok = widget<qtview::PictureButton>("ok1");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->hasPicture());
    EXPECT_TRUE(ok->text().isEmpty());
    EXPECT_TRUE(widget<QLabel>("loadinfo1")->text().isEmpty());
    EXPECT_TRUE(widget("backpicture")->isVisible());
    EXPECT_EQ(widget("backpicture")->geometry(), QRect(0, 0, platform.screen.width, platform.screen.height));
    screenshot("info");
    EXPECT_FALSE(shown("xhmenu"));
    EXPECT_FALSE(shown("xgmenu"));

    click("ok1");
    EXPECT_TRUE(shown("xhmenu"));
    EXPECT_FALSE(shown("xDesinerInfo"));
    for (const char* name : {"bcampain", "beinzel", "boptions", "binfo", "bende"}) {
        auto* button = widget<qtview::PictureButton>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
        EXPECT_TRUE(button->hasPicture()) << name;
        EXPECT_TRUE(button->text().isEmpty()) << name;
    }
    screenshot("mainmenu");

    click("bcampain");
    // Asserted, not just expected, because the next line reads the first entry.
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(platform.dialogs[0], "info: Sorry, noch nicht programmiert");
    EXPECT_TRUE(shown("xhmenu"));

    click("boptions");
    EXPECT_TRUE(shown("xoptions"));
    EXPECT_FALSE(shown("xhmenu"));
    EXPECT_EQ(widget<QGroupBox>("goptsonst")->title(), QStringLiteral("Sonstieges"));
    EXPECT_EQ(widget<QCheckBox>("Caclose")->text(),
              QString::fromUtf8("Automatisches schließen nach Speichern"));
    EXPECT_EQ(widget<QCheckBox>("ctruppe")->text(),
              QString::fromUtf8("Truppen Optionen anzeigen, wenn kein Gebäude"));
    EXPECT_EQ(widget<QCheckBox>("cdebug")->text(), QStringLiteral("Debug modus (nicht empfohlen)"));
    LineStore stored;
    stored.LoadFromFile(dataDir / "options.dat");
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        const std::string name(kOptionBoxes[i].name);
        auto* box = widget<QCheckBox>(name); // the two map boxes sit on the setup panel
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->isChecked(), stored.Get(static_cast<int>(i) + 1) == "1") << name;
    }
    EXPECT_FALSE(widget<QCheckBox>("cdebug")->isChecked());
    screenshot("options");

    // Toggle "Autosave Unterbinden" and store the options.
    const bool before = widget<QCheckBox>("Cautosave")->isChecked();
    click("Cautosave");
    EXPECT_NE(widget<QCheckBox>("Cautosave")->isChecked(), before);
    click("speicheropt");
    stored.LoadFromFile(dataDir / "options.dat");
    EXPECT_EQ(stored.Get(6), before ? "0" : "1");

    click("ok2");
    EXPECT_FALSE(shown("xoptions"));
    EXPECT_TRUE(shown("xhmenu"));

    // The game setup lists the data set's levels; "back" returns to the menu.
    click("beinzel");
    EXPECT_TRUE(shown("xeinzel"));
    EXPECT_FALSE(shown("xhmenu"));
    const forms::Control& levels = fmain().control("FileListBox1");
    // Compares the widget with the form's own list, so the check holds for however many levels the
    // data set has.
    EXPECT_EQ(widget<QListWidget>("FileListBox1")->count(), levels.itemCount());
    screenshot("setup");
    click("bback1");
    EXPECT_TRUE(shown("xhmenu"));

    click("bende");
    EXPECT_TRUE(program->terminated());
    // Quitting hides the window but does not destroy it, as the view still owns it; the pointer
    // taken at the start is used here.
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GameWindowTest, AStartedLevelShowsItsMapOnTheCanvasAndAClickThereReachesTheMap) {
    startGame(dataDir.string());
    click("ok1");
    click("beinzel");
    auto* levels = widget<QListWidget>("FileListBox1");
    ASSERT_NE(levels, nullptr);
    if (levels->count() == 0) GTEST_SKIP() << "the data set has no levels";
    // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to
    // the list widget around it.
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, {},
                      levels->visualItemRect(levels->item(0)).center());
    click("bgamestart1");
    // The level is ready for clicks once the form reports map input as enabled. The last dialog is
    // printed on failure, since it may tell why the start did not get there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fmain().state("mapInputEnabled") == "1"; }, 5000))
        << (platform.dialogs.empty() ? "" : platform.dialogs.back());
    screenshot("game");

    EXPECT_FALSE(shown("backpicture"));
    EXPECT_TRUE(shown("xgmenu"));
    qtview::MapCanvas* canvas = view->window(fmain())->mapCanvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->picture(), nullptr);
    EXPECT_FALSE(canvas->picture()->empty());
    const forms::Control& area = fmain().control("xmap");
    EXPECT_EQ(canvas->geometry(), QRect(area.left(), area.top(), area.width(), area.height()));
    // The map's centre shows the picture, not the black margin around it.
    const QImage shown = canvas->grab().toImage();
    // From here on, shown is the grabbed image and hides the fixture's shown() for the rest of
    // this test.
    EXPECT_NE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::black));

    // A left click on the map selects the hex under it (the game's own
    // picking): two places a few hexes apart select two different hexes.
    const auto selectAt = [&](QPoint at) {
        QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        // Joins both coordinates into one text, so a change in either makes it differ. With
        // nothing selected both parts are empty and the result is just "/", which the check on
        // first rules out.
        return *fmain().state("selectedX") + "/" + *fmain().state("selectedY");
    };
    const QPoint centre(canvas->width() / 2, canvas->height() / 2);
    const std::string first = selectAt(centre);
    const std::string second = selectAt(centre + QPoint(120, 90));
    EXPECT_NE(first, "/");
    EXPECT_NE(first, second);
}

TEST_F(GameWindowTest, TheOptionsOpenedFromTheGameMenuLieOverIt) {
    startGame(dataDir.string());
    click("ok1");
    fmain().control("xgoptions").show(); // the game menu, as a running game opens it
    // The panel was shown on the form and not by a click on a widget, so the view has to bring its
    // widgets up to date before the next click can reach the button.
    view->refresh();
    ASSERT_TRUE(shown("boptions2"));
    click("boptions2");
    ASSERT_TRUE(shown("xoptions"));
    EXPECT_TRUE(shown("xgoptions"));
    EXPECT_EQ(fmain().state("optionsFromMainMenu"), "0");
    // Both panels are centred on the screen; there the options panel is what the player sees.
    QWidget& client = view->window(fmain())->client();
    QWidget* top = client.childAt(widget("xgoptions")->geometry().center());
    // childAt() returns the innermost widget at that point, perhaps a box inside a panel. Climbing
    // until the parent is the client area gives the panel itself. Visibility alone could not
    // decide this, as both panels are visible.
    while (top != nullptr && top->parentWidget() != &client)
        top = top->parentWidget();
    EXPECT_EQ(top, widget("xoptions"));
    screenshot("options-over-game-menu");
}

TEST_F(GameWindowTest, AHotseatLevelWithoutGoalsIsPlayedToTheStatisticsAndBackToTheMainMenu) {
    // The bundled duel without its goal ends when the first round ends.
    LevelDocument level;
    level.LoadFromFile(dataDir / "levels" / "duell.lev");
    // An index at or past Count() would mean there is no such section to edit.
    ASSERT_LT(level.FindSection("[winlevel]"), level.Count());
    level.SetSectionLine("[winlevel]", 7, "0");
    // Saved under a name of its own, before the program starts, so the file is there whenever the
    // levels are read and duell.lev stays unchanged.
    level.SaveToFile(dataDir / "levels" / "kurz.lev");
    startGame(dataDir.string());
    click("ok1");
    // Used for both games of this test. Its ASSERTs leave only the lambda, so the checks after the
    // call run even if the start failed.
    const auto startShortLevel = [&] {
        click("beinzel");
        auto* levels = widget<QListWidget>("FileListBox1");
        ASSERT_NE(levels, nullptr);
        const QList<QListWidgetItem*> found = levels->findItems(QStringLiteral("kurz.lev"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(levels->viewport(), Qt::LeftButton, {}, levels->visualItemRect(found[0]).center());
        ASSERT_EQ(fmain().control("lxspieler").caption(), "2");
        // A click toggles the box, so it is sent only when the box is ticked; otherwise it would
        // turn the second player into a computer player.
        if (widget<QCheckBox>("cplay2")->isChecked()) click("cplay2"); // two humans
        click("bgamestart1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return fmain().state("mapInputEnabled") == "1"; }, 5000))
            << (platform.dialogs.empty() ? "" : platform.dialogs.back());
    };
    startShortLevel();
    EXPECT_TRUE(shown("xgmenu"));

    click("eauftrag");
    ASSERT_TRUE(shown("xauftrag"));
    EXPECT_FALSE(widget("erbeenden")->isEnabled()); // the side bar is locked
    EXPECT_EQ(
        widget<QLabel>("lspielende")->text(),
        QString::fromUtf8("Das Spiel ist zu ende, sobald der erste Spieler diese Gewinnbedingungen erfüllt"));
    screenshot("objectives");
    click("ok5");
    EXPECT_FALSE(shown("xauftrag"));

    click("egmenu");
    ASSERT_TRUE(shown("xgoptions"));
    EXPECT_EQ(fmain().state("mapInputEnabled"), "0");
    screenshot("game-menu");
    click("bcanc");
    EXPECT_FALSE(shown("xgoptions"));
    EXPECT_EQ(fmain().state("mapInputEnabled"), "1");

    // Each human ends one turn: the first click passes the game to player 2, the second completes
    // the round, and with it the game.
    click("erbeenden");
    EXPECT_EQ(fmain().state("currentPlayer"), "2");
    click("erbeenden");
    ASSERT_EQ(fmain().state("gameOver"), "1");
    ASSERT_TRUE(shown("xgamestat"));
    auto* grid = widget<QTableWidget>("sstat");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 11);
    EXPECT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->columnWidth(5), 123);
    EXPECT_EQ(grid->rowHeight(9), 24);
    // Every column and row is in view without scrolling.
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    // Rows and columns count from 0, so (9, 10) is the last cell of the 10 by 11 grid. If it lies
    // inside the viewport, the grid is not cut off at the right or the bottom.
    const QRect lastCell = grid->visualItemRect(grid->item(9, 10));
    EXPECT_TRUE(grid->viewport()->rect().contains(lastCell)) << lastCell.x() << "," << lastCell.y();
    EXPECT_EQ(grid->item(0, 4)->text(), QString::fromUtf8("Befölkerung"));
    EXPECT_EQ(grid->item(1, 9)->text(), QStringLiteral("Ja"));
    EXPECT_TRUE(grid->item(1, 5)->text().endsWith(QString::fromUtf8(" % erfüllt")));
    EXPECT_EQ(widget<QLabel>("lmess")->text(), QStringLiteral("Das Spiel ist zu Ende"));
    screenshot("statistics");

    click("ok11");
    EXPECT_TRUE(shown("xhmenu"));
    EXPECT_FALSE(shown("xgamestat"));
    EXPECT_FALSE(shown("xgmenu"));
    EXPECT_TRUE(shown("backpicture"));
    // The same program starts the next game afresh.
    startShortLevel();
    // Values left by the finished game would show here: the game-over flag, the locked side bar or
    // a round number that went on counting.
    EXPECT_EQ(fmain().state("gameOver"), "0");
    EXPECT_TRUE(widget("erbeenden")->isEnabled());
    EXPECT_EQ(fmain().control("pancol2").caption(), "Aktuelle Runde 1");
}

TEST_F(GameWindowTest, AWrongDataDirectoryLeavesTheNoticeWithOnlyInfoAndQuit) {
    // Queued before startGame because the question comes up during the start.
    platform.answers.push_back("cancel"); // the input box asking for the folder
    startGame((dataDir / "fehlt").string());
    // startGame waits only for the first activation, and the dialogs may come later. Both entries
    // must exist before they are read below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform.dialogs.size() >= 2; }, 5000));
    EXPECT_EQ(platform.dialogs[0], "input: Bitte Verzeichnis der Spiel Dateien eingeben");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with "error: ".
    EXPECT_EQ(platform.dialogs[1].rfind("error: ", 0), 0u) << platform.dialogs[1];
    EXPECT_EQ(fmain().state("startupDone"), "0");

    EXPECT_TRUE(shown("xDesinerInfo"));
    const QString notice = widget<QPlainTextEdit>("modinfo")->toPlainText();
    EXPECT_TRUE(notice.startsWith(QStringLiteral("Wenn Sie diesen Text sehen, wurden keine Spieldateien")));
    EXPECT_TRUE(notice.contains(QString::fromUtf8("können sie sich von")));

    screenshot("notice");
    click("ok1");
    ASSERT_TRUE(shown("xhmenu"));
    screenshot("notice-mainmenu");
    for (const char* name : {"bcampain", "beinzel", "boptions"})
        EXPECT_FALSE(widget(name)->isEnabled()) << name;
    // Without game data there are no button pictures, so the captions appear as text; with the
    // data set the same buttons have a picture and an empty text.
    EXPECT_EQ(widget<qtview::PictureButton>("binfo")->text(), QStringLiteral("Info"));
    EXPECT_EQ(widget<qtview::PictureButton>("bende")->text(), QStringLiteral("Beenden"));

    click("bcampain"); // disabled: nothing happens
    EXPECT_EQ(platform.dialogs.size(), 2u);
    click("binfo");
    EXPECT_TRUE(shown("xDesinerInfo"));
    EXPECT_FALSE(shown("xhmenu"));
    click("ok1");
    click("bende");
    EXPECT_TRUE(program->terminated());
    EXPECT_EQ(view->activations(), 1); // the dialogs' closing did not start the set-up again
}

} // namespace
} // namespace vallorn::testing
