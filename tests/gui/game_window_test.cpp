// SPDX-License-Identifier: GPL-2.0-or-later
// The game's window during a game, on a copy of the bundled data set:
// closing it from the frame asks first (Nein keeps the game, Ja ends with the
// end autosave unless "Autosave Unterbinden" is ticked), the screen follows
// the window's size, and F11 makes an ordinary window, then toggles full screen.
#include "document/line_store.h"
#include "game/game_program.h"
#include "qtview/map_canvas.h"
#include "qtview/program_view.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCloseQuestion = "question: Das laufende Spiel beenden?";

class RunningGameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path bundled = testsupport::builtGameData();
        if (!fs::exists(bundled / "levels" / "duell.lev")) GTEST_SKIP() << "no data set in " << bundled;
        scratch.emplace(std::vector<fs::path>{bundled});
    }
    void TearDown() override { endProgram(); }

    void endProgram() {
        view.reset();
        program.reset();
    }
    // The program as apps/vallorn starts it, at the main menu.
    void startProgram() {
        program =
            std::make_unique<game::GameProgram>(std::vector<std::string>{scratch->path().string()}, platform);
        view = std::make_unique<qtview::ProgramView>(*program, &platform);
        view->attachMapCanvas(program->mainForm(), "xmap", "iland");
        view->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fmain().state("startupDone") == "1"; }, 5000));
        click("ok1");
    }
    // The bundled duel with two human players.
    void startDuel(bool suppressAutosave = false) {
        startProgram();
        fmain().control("Cautosave").setChecked(suppressAutosave);
        click("beinzel");
        auto* levels = widget<QListWidget>("FileListBox1");
        ASSERT_NE(levels, nullptr);
        const QList<QListWidgetItem*> found =
            levels->findItems(QStringLiteral("duell.lev"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(levels->viewport(), Qt::LeftButton, {}, levels->visualItemRect(found[0]).center());
        fmain().control("cplay2").setChecked(false);
        click("bgamestart1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return fmain().state("mapInputEnabled") == "1"; }, 5000))
            << (platform.dialogs.empty() ? "" : platform.dialogs.back());
        ASSERT_TRUE(fmain().control("xgmenu").visible());
    }
    forms::Form& fmain() { return program->mainForm(); }
    qtview::FormWindow& window() { return *view->window(fmain()); }
    QWidget* widget(std::string_view name) { return view->widget(fmain(), name); }
    template <typename T> T* widget(std::string_view name) { return dynamic_cast<T*>(widget(name)); }
    void click(std::string_view name) {
        QWidget* target = widget(name);
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    // A control's widget in the window's client coordinates.
    QRect placeOf(std::string_view name) {
        QWidget* w = widget(name);
        if (w == nullptr) return {};
        return QRect(w->mapTo(&window().client(), QPoint(0, 0)), w->size());
    }
    fs::path endAutosave() const { return scratch->path() / "savedgames" / "autosave-end.sav"; }

    TestPlatform platform;
    std::optional<testsupport::ScratchData> scratch;
    std::unique_ptr<game::GameProgram> program;
    std::unique_ptr<qtview::ProgramView> view;
};

TEST_F(RunningGameWindowTest, ClosingDuringAGameAsksNeinKeepsTheGameJaEndsWithTheEndAutosave) {
    startDuel();
    fs::remove(endAutosave());
    platform.answers.push_back("no");
    window().close();
    ASSERT_FALSE(platform.dialogs.empty());
    EXPECT_EQ(platform.dialogs.back(), kCloseQuestion);
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(program->terminated());
    EXPECT_EQ(fmain().state("mapInputEnabled"), "1");
    EXPECT_FALSE(fs::exists(endAutosave()));

    platform.answers.push_back("yes");
    const std::size_t asked = platform.dialogs.size();
    window().close();
    EXPECT_EQ(platform.dialogs.size(), asked + 1); // asked once, not again by the quit itself
    EXPECT_TRUE(program->terminated());
    EXPECT_FALSE(window().isVisible());
    ASSERT_TRUE(fs::exists(endAutosave()));
    LineStore saved;
    saved.LoadFromFile(endAutosave());
    ASSERT_NE(program->document(), nullptr);
    EXPECT_EQ(saved.lines(), program->document()->lines());
}

TEST_F(RunningGameWindowTest, WithAutosaveSuppressedJaEndsWithoutWritingAndOutsideAGameNothingIsAsked) {
    startDuel(true);
    fs::remove(endAutosave());
    platform.answers.push_back("yes");
    window().close();
    EXPECT_EQ(platform.dialogs.back(), kCloseQuestion);
    EXPECT_TRUE(program->terminated());
    EXPECT_FALSE(fs::exists(endAutosave()));
    endProgram();

    // At the main menu the window closes at once.
    platform.dialogs.clear();
    startProgram();
    window().close();
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_TRUE(program->terminated());
}

TEST_F(RunningGameWindowTest, TheGameScreenFollowsTheWindowSize) {
    startDuel();
    const struct {
        int width;
        int height;
    } sizes[] = {{800, 600}, {1920, 1080}, {1024, 768}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        window().resize(size.width, size.height);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return fmain().width() == size.width && fmain().height() == size.height; }, 2000));
        view->refresh();
        const QRect client(QPoint(0, 0), QSize(size.width, size.height));
        const QRect sideBar = placeOf("xgmenu");
        EXPECT_EQ(sideBar.right(), client.right());
        EXPECT_EQ(sideBar.height(), size.height);
        EXPECT_TRUE(client.contains(placeOf("erbeenden"))) << "erbeenden at " << placeOf("erbeenden").y();
        EXPECT_TRUE(widget("erbeenden")->isVisible());
        const QRect message = placeOf("lmess");
        EXPECT_TRUE(client.contains(message));
        EXPECT_FALSE(message.intersects(sideBar));
        EXPECT_TRUE(placeOf("xresourc").contains(message));
        // The map is painted in the area the side bar and the resource bar leave.
        const qtview::MapCanvas* canvas = window().mapCanvas();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->geometry(), QRect(0, placeOf("xresourc").bottom() + 1, sideBar.left(),
                                            size.height - placeOf("xresourc").height()));
    }
}

// What the label paints with `text` as its own text.
QImage paintedWith(QLabel& label, const QString& text) {
    const QString kept = label.text();
    label.setText(text);
    const QImage painted = label.grab().toImage();
    label.setText(kept);
    return painted;
}

TEST_F(RunningGameWindowTest, AMessageLongerThanItsLineEndsInDotsWithTheWholeTextAsToolTip) {
    startDuel();
    const std::string message = "Truppe wurde aufgestellt, ab der n\xE4"
                                "chsten Runde Einsatzbereit - und noch ein paar Worte mehr";
    const QString whole = QString::fromLatin1(message.c_str()); // CP1252 = Latin-1 here
    fmain().control("lmess").setCaption(message);
    view->refresh();
    auto* line = widget<QLabel>("lmess");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), whole);
    EXPECT_EQ(line->toolTip(), whole);
    const QString cut = line->fontMetrics().elidedText(whole, Qt::ElideRight, line->width());
    ASSERT_NE(cut, whole);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    // It paints as if its text were the cut one (which fits).
    EXPECT_EQ(line->grab().toImage(), paintedWith(*line, cut));
    EXPECT_NE(line->grab().toImage(), paintedWith(*line, whole.left(cut.size())));

    // On a wide window the line has room for all of it.
    window().resize(1920, 1080);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fmain().width() == 1920; }, 2000));
    view->refresh();
    EXPECT_EQ(line->text(), whole);
    EXPECT_TRUE(line->toolTip().isEmpty());
}

TEST_F(RunningGameWindowTest, F11MakesAnOrdinaryWindowThenTogglesFullScreen) {
    startDuel();
    EXPECT_EQ(fmain().borderStyle(), forms::BorderStyle::None);
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // The borderless window that covers the screen becomes a framed one.
    QTest::keyClick(window().windowHandle(), Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fmain().borderStyle() == forms::BorderStyle::Sizeable; }, 2000));
    EXPECT_FALSE(window().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(fmain().windowState(), forms::WindowState::Normal);
    const QSize framed(fmain().width(), fmain().height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().client().size() == framed; }, 2000));
    view->refresh();
    EXPECT_EQ(placeOf("xgmenu").right(), framed.width() - 1);

    // Then F11 goes to full screen and back to that window.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(window().windowHandle(), Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().isFullScreen(); }, 2000));
    EXPECT_EQ(fmain().windowState(), forms::WindowState::FullScreen);
    // The form learns the size the window got, and the side bar keeps to its edge.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fmain().width() == window().client().width(); }, 2000));
    view->refresh();
    EXPECT_EQ(placeOf("xgmenu").right(), window().client().width() - 1);

    QTest::keyClick(window().windowHandle(), Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().isFullScreen(); }, 2000));
    EXPECT_EQ(fmain().windowState(), forms::WindowState::Normal);
    EXPECT_EQ(fmain().borderStyle(), forms::BorderStyle::Sizeable);
    EXPECT_EQ(QSize(fmain().width(), fmain().height()), framed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().client().size() == framed; }, 2000));
    EXPECT_EQ(placeOf("xgmenu").right(), framed.width() - 1);
}

} // namespace
} // namespace vallorn::testing
