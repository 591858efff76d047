// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's windows on the offscreen platform with the bundled data set:
// the question before a changed level is closed or replaced (the window's
// close button, F2, F3), the Qt dialog that asks it, the terrain preview,
// the render modes as one choice and texts that fit their controls.
#include "document/level_document.h"
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "editor_view.h"
#include "next_dialog.h"
#include "forms/program.h"
#include "ge2/tge2.h"
#include "qtview/form_window.h"
#include "qtview/program_view.h"
#include "qtview/qt_platform.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

// The entry the test platform records for the question: the kind of dialog, a colon and the text
// in UTF-8. Tests compare it with platform.dialogs to prove which dialogs appeared and in which
// order.
const std::string kQuestion = "yesnocancel: Das Level wurde ge\xC3\xA4ndert. \xC3\x84nderungen speichern?";

// Runs the real QtPlatform instead of the test platform, so an actual message box is opened and
// answered.
TEST(QtPlatformQuestion, YesNoCancelHasGermanButtonsAndEscapeCancels) {
    qtview::QtPlatform platform;
    const struct {
        const char* button; // nullptr: Escape
        platform::Choice answer;
    } cases[] = {{"Ja", platform::Choice::Yes},
                 {"Nein", platform::Choice::No},
                 {"Abbrechen", platform::Choice::Cancel},
                 {nullptr, platform::Choice::Cancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Escape");
        QString shown;
        QStringList buttons;
        // Must be set up before askYesNoCancel, which does not return until the box is closed. The
        // lambda runs during that call and leaves what it saw in the locals captured by reference.
        answerNextDialog([&](QWidget& dialog) {
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            shown = box.text();
            QPushButton* chosen = nullptr;
            for (QPushButton* button : box.findChildren<QPushButton*>()) {
                buttons << button->text();
                if (c.button && button->text() == QString::fromUtf8(c.button)) chosen = button;
            }
            // A button that is not found also ends in Escape, so the box closes in any case. The
            // wrong answer or the list of button texts then fails the test.
            if (chosen)
                chosen->click();
            else
                QTest::keyClick(&box, Qt::Key_Escape);
        });
        // The argument is cp1252, where the single byte C4 is "Ä"; the text read back from the box
        // is compared as Unicode.
        EXPECT_EQ(platform.askYesNoCancel("\xC4nderungen speichern?"), c.answer);
        EXPECT_EQ(shown, QString::fromUtf8("Änderungen speichern?"));
        // Sorted because the order in which the buttons are found is not part of the check.
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Abbrechen", "Ja", "Nein"}));
    }
}

class EditorDialogsTest : public EditorViewTest {
  protected:
    // Paths lie in the scratch copy, so a test that saves leaves the bundled levels alone.
    fs::path level(const char* name) { return scratch->path() / "levels" / name; }
    // Opens a level with F3, as a user does.
    void open(const char* name) {
        platform.answers.push_back(level(name).string());
        QTest::keyClick(view->window(main()), Qt::Key_F3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return landscape().visible(); }, 5000));
        // Drops the record of the open dialog, so later comparisons see only what the test itself
        // causes.
        platform.dialogs.clear();
    }
    // Paints the hex under the point of the map window with the selected terrain.
    void paint() {
        QWidget* map = view->widget(landscape(), "mapimage");
        ASSERT_NE(map, nullptr);
        QTest::mouseMove(map, QPoint(55, 45));
        QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(55, 45));
        // Callers rely on a changed level. Painting a hex with the terrain it already has would
        // not give them one.
        ASSERT_TRUE(main().levelChanged());
    }
    std::string paintedRow() { return program->ge2().control("daten").line(3); }
};

TEST_F(EditorDialogsTest, ClosingTheWindowAsksAboutAChangedLevel) {
    open("inselreich.lev");
    qtview::FormWindow* window = view->window(main());
    paint();
    const std::string painted = paintedRow();
    struct Case {
        std::vector<std::string> answers;
        std::vector<std::string> dialogs;
        bool closed;
    };
    // The cases share one editor, so their order counts: the first two must leave the window open
    // and the level changed for the next, and only the last one closes it.
    const Case cases[] = {
        {{"cancel"}, {kQuestion}, false},
        // "Ja" and a cancelled save dialog: nothing saved, the window stays.
        {{"yes", "cancel"}, {kQuestion, "save: Speichern"}, false},
        {{"yes", level("bemalt").string()}, {kQuestion, "save: Speichern"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.front());
        platform.dialogs.clear();
        // Replaces the whole queue, so an answer left over from the previous case cannot shift the
        // next one.
        platform.answers.assign(c.answers.begin(), c.answers.end());
        window->close();
        EXPECT_EQ(platform.dialogs, c.dialogs);
        // Both sides are checked, the Qt window and the form behind it, since one could be hidden
        // without the other.
        EXPECT_EQ(window->isVisible(), !c.closed);
        EXPECT_EQ(main().visible(), !c.closed);
    }
    LevelDocument saved;
    saved.LoadFromFile(level("bemalt.lev"));
    // Index 4 here against 3 in paintedRow(), because the document also counts the "[landscape]"
    // header line ahead of the grid. The file name was answered without an extension, yet the file
    // ends in ".lev".
    EXPECT_EQ(saved.Get(4), painted);
    EXPECT_FALSE(main().levelChanged());
}

TEST_F(EditorDialogsTest, AnUnchangedLevelClosesWithoutAQuestion) {
    open("inselreich.lev");
    // Painted and undone: as opened.
    paint();
    // Undoing the only step must also clear the changed state, or the close below would ask.
    QTest::keyClick(view->window(main()), Qt::Key_Z, Qt::ControlModifier);
    view->window(main())->close();
    EXPECT_TRUE(platform.dialogs.empty());
    EXPECT_FALSE(view->window(main())->isVisible());
}

TEST_F(EditorDialogsTest, NeinDiscardsAndClosesWithoutSaving) {
    open("inselreich.lev");
    paint();
    // Taken after painting and before closing, so an unchanged time shows that closing did not
    // write the opened file.
    const fs::file_time_type before = fs::last_write_time(level("inselreich.lev"));
    platform.answers.push_back("no");
    view->window(main())->close();
    EXPECT_EQ(platform.dialogs, std::vector<std::string>{kQuestion});
    EXPECT_FALSE(view->window(main())->isVisible());
    EXPECT_EQ(fs::last_write_time(level("inselreich.lev")), before);
    EXPECT_FALSE(fs::exists(level("bemalt.lev")));
}

TEST_F(EditorDialogsTest, NeuAndOeffnenAskFirstAndAbbrechenKeepsTheLevel) {
    open("inselreich.lev");
    paint();
    const std::string painted = paintedRow();
    struct Case {
        Qt::Key key;
        std::vector<std::string> answers;
        std::vector<std::string> dialogs;
    };
    // Each case ends with the painted level still loaded and changed, which the next one needs to
    // be asked again.
    const Case cases[] = {
        {Qt::Key_F2, {"cancel"}, {kQuestion}},
        {Qt::Key_F3, {"cancel"}, {kQuestion}},
        // "Nein": the open dialog follows; cancelled, the painted level stays.
        {Qt::Key_F3,
         {"no", "cancel"},
         {kQuestion, "open: \xC3\x96"
                     "ffnen"}},
    };
    for (const Case& c : cases) {
        platform.dialogs.clear();
        platform.answers.assign(c.answers.begin(), c.answers.end());
        // Should a dialog open that the case does not expect, it is closed
        // again, so the test fails instead of waiting for it.
        QTimer::singleShot(200, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        });
        QTest::keyClick(view->window(main()), c.key);
        EXPECT_EQ(platform.dialogs, c.dialogs);
        EXPECT_FALSE(program->form("neulev").visible());
        EXPECT_EQ(paintedRow(), painted);
    }
    // "Nein" to F3 and another level: it replaces the painted one.
    platform.dialogs.clear();
    platform.answers.assign({"no", level("duell.lev").string()});
    QTest::keyClick(view->window(main()), Qt::Key_F3);
    // The literal is split after \x96 because "f" is a hex digit: unsplit, the escape would read
    // on as \x96ff.
    EXPECT_EQ(platform.dialogs, (std::vector<std::string>{kQuestion, "open: \xC3\x96"
                                                                     "ffnen"}));
    // The grid on screen must be the landscape section of the newly loaded document, not the
    // painted rows.
    EXPECT_EQ(program->ge2().control("daten").lines().lines(), main().daten().SectionBody("[landscape]"));
    EXPECT_FALSE(main().levelChanged());
    // "Nein" to F2: the new-level dialog opens (and is closed again).
    paint();
    platform.dialogs.clear();
    platform.answers.assign({"no"});
    // Started before the key press, because F2 does not return while the new-level dialog is open;
    // the timer fires inside that dialog's event loop. The dialog is a form of the program, so
    // platform.dialogs lists only the question.
    QTimer::singleShot(50, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    QTest::keyClick(view->window(main()), Qt::Key_F2);
    EXPECT_EQ(platform.dialogs, std::vector<std::string>{kQuestion});
    EXPECT_FALSE(program->form("neulev").visible());
}

TEST_F(EditorDialogsTest, TheTerrainPreviewShowsNoTransparentColour) {
    forms::Control& list = main().control("ListBox1");
    QWidget* preview = view->widget(main(), "Image1");
    ASSERT_NE(preview, nullptr);
    for (const char* code : {"ll", "w1", "b2", "t1"}) {
        SCOPED_TRACE(code);
        // rfind(code, 0) == 0 tests whether the entry starts with the code. The loop does not stop
        // at a hit, so the last matching entry would win.
        for (int i = 0; i < list.itemCount(); ++i)
            if (list.item(i).rfind(code, 0) == 0) list.setItemIndex(i);
        // The index was set in code, so the change is passed on explicitly. The check of curland()
        // then makes sure the pixels examined belong to this terrain.
        program->changed(list);
        ASSERT_EQ(main().curland(), code);
        const QImage shown = preview->grab().toImage();
        int magenta = 0, tile = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                if (pixel == QColor(255, 0, 255)) ++magenta;
                // The bottom right pixel serves as the background colour. Without this second
                // count an empty preview would pass, as it holds no magenta either.
                if (pixel != shown.pixelColor(shown.width() - 1, shown.height() - 1)) ++tile;
            }
        EXPECT_EQ(magenta, 0);
        EXPECT_GT(tile, 100); // the tile itself is there
    }
}

TEST_F(EditorDialogsTest, TheRenderModesAreOneExclusiveChoice) {
    QWidget* window = view->window(main());
    // Finds an action by its visible text, so the strings below must match the menu letter for
    // letter. A missing one gives nullptr, which is caught before any action is used.
    const auto action = [&](const char* text) -> QAction* {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text() == QString::fromUtf8(text)) return a;
        return nullptr;
    };
    QAction* full = action("Echtes rendering (langsam)");
    QAction* fast = action("Schelles rendering (Grafikfehler)");
    QAction* none = action("Kein rendering");
    QAction* figures = action("Bei Schell keine Figuren");
    ASSERT_TRUE(full && fast && none && figures);
    ASSERT_NE(full->actionGroup(), nullptr);
    EXPECT_TRUE(full->actionGroup()->isExclusive());
    EXPECT_EQ(fast->actionGroup(), full->actionGroup());
    EXPECT_EQ(none->actionGroup(), full->actionGroup());
    // The figures option stands outside the group, so switching it does not unselect a render
    // mode.
    EXPECT_EQ(figures->actionGroup(), nullptr);
    EXPECT_TRUE(fast->isChecked());
    const struct {
        QAction* chosen;
        editor::RenderMode mode;
    } cases[] = {{full, editor::RenderMode::full},
                 {none, editor::RenderMode::none},
                 {none, editor::RenderMode::none}, // chosen again: stays chosen
                 {fast, editor::RenderMode::fast}};
    for (const auto& c : cases) {
        c.chosen->trigger();
        EXPECT_EQ(main().renderMode(), c.mode);
        // Compares all three actions with the chosen one, which shows both that it is checked and
        // that the other two are not.
        for (QAction* a : {full, fast, none})
            EXPECT_EQ(a->isChecked(), a == c.chosen) << a->text().toStdString();
        // The option applies to the fast mode only and is greyed out in the other two.
        EXPECT_EQ(figures->isEnabled(), c.mode == editor::RenderMode::fast);
    }
}

TEST_F(EditorDialogsTest, TextsFitTheirControls) {
    // The palette shows every terrain, each name whole.
    auto* palette = dynamic_cast<QListWidget*>(view->widget(main(), "ListBox1"));
    ASSERT_NE(palette, nullptr);
    ASSERT_GT(palette->count(), 20);
    const QRect visible = palette->viewport()->rect();
    for (int i = 0; i < palette->count(); ++i) {
        const QString text = palette->item(i)->text();
        // The item must lie wholly inside the viewport, so the list shows all its entries without
        // scrolling.
        EXPECT_TRUE(visible.contains(palette->visualItemRect(palette->item(i)))) << text.toStdString();
        // The name has to fit with 6 pixels to spare: a viewport 100 pixels wide takes names up to
        // 94.
        EXPECT_LE(palette->fontMetrics().horizontalAdvance(text) + 6, visible.width()) << text.toStdString();
    }
    EXPECT_FALSE(palette->horizontalScrollBar()->isVisible());
    EXPECT_LE(view->window(main())->frameGeometry().bottom(), platform.screen.height);
    // The info dialog's captions are whole.
    program->click(main().control("Info1"));
    for (const char* name : {"Label1", "Label4", "lversion"}) {
        auto* label = dynamic_cast<QLabel*>(view->widget(program->form("info"), name));
        ASSERT_NE(label, nullptr) << name;
        // sizeHint is the width the label wants for its text; a label narrower than that would cut
        // it off.
        EXPECT_LE(label->sizeHint().width(), label->width()) << name;
    }
    // The technology picker wraps a description too long for one line.
    open("inselreich.lev");
    program->click(main().control("Button5"));
    // Both start with values that fail the checks at the end, so a callback that never ran or
    // found the wrong widgets does not pass unnoticed.
    bool wraps = false;
    int overflow = -1;
    // Set up before Button1 is clicked, since that click returns only after the picker has closed.
    answerNextDialog([&](QWidget&) {
        forms::Form& picker = program->form("tecnoed");
        auto* description = dynamic_cast<QPlainTextEdit*>(view->widget(picker, "Memo1"));
        auto* list = dynamic_cast<QListWidget*>(view->widget(picker, "ListBox1"));
        if (description && list) {
            // The click goes to the viewport, which receives the list's mouse events and whose
            // coordinates visualItemRect uses.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            // Lets pending layout work finish, so the scroll bar range belongs to the description
            // just selected.
            QApplication::processEvents();
            wraps = description->lineWrapMode() == QPlainTextEdit::WidgetWidth;
            // A maximum of 0 means there is nothing to scroll sideways, so no line is wider than
            // the box.
            overflow = description->horizontalScrollBar()->maximum();
        }
        // Stands outside the if, because the picker must be closed even when a widget was not
        // found; otherwise the click that opened it would never return.
        program->click(picker.control("BitBtn2"));
    });
    program->click(program->form("playerconf").control("Button1"));
    EXPECT_TRUE(wraps);
    EXPECT_EQ(overflow, 0);
}

} // namespace
} // namespace vallorn::testing
