// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's dialogs as a user meets them: typing into the description memo
// and a masked amount field through Qt key events (Enter in the middle of a
// line and at its end; the text the control then holds, the cursor the
// widget keeps), and a dialog opened again coming to the front.
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "editor_view.h"
#include "forms/program.h"
#include "qtview/form_window.h"
#include "qtview/program_view.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"
#include "text/cp1252.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

class DialogInputTest : public EditorViewTest {
  protected:
    // Opens a dialog with its button on the main window, as the user does.
    void clickMain(std::string_view button) {
        QWidget* target = view->widget(program->main(), button);
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }
    template <typename T> T* widget(std::string_view form, std::string_view control) {
        return dynamic_cast<T*>(view->widget(program->form(form), control));
    }
};

// One key of a typed sequence: "\n" is Enter, "<" the left arrow, else the characters.
void type(QWidget* widget, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (key == "\n")
            QTest::keyClick(widget, Qt::Key_Return);
        else if (key == "<")
            QTest::keyClick(widget, Qt::Key_Left);
        else
            QTest::keyClicks(widget, QString::fromStdString(key));
    }
}

TEST_F(DialogInputTest, TheDescriptionMemoKeepsEveryLineBreakTheUserTypes) {
    const struct {
        const char* what;
        std::vector<std::string> keys;
        std::vector<std::string> lines; // what the control holds
        const char* shown;              // what the widget shows
        int cursor;                     // where the widget's cursor stands
    } cases[] = {
        {"three lines", {"abc", "\n", "def", "\n", "ghi"}, {"abc", "def", "ghi"}, "abc\ndef\nghi", 11},
        {"Enter at the end", {"abc", "\n", "def", "\n"}, {"abc", "def"}, "abc\ndef\n", 8},
        {"typed on after Enter at the end", {"abc", "\n", "x"}, {"abc", "x"}, "abc\nx", 5},
        {"Enter in the middle", {"abcdef", "<", "<", "<", "\n"}, {"abc", "def"}, "abc\ndef", 4},
        {"typed on in the middle", {"abcdef", "<", "<", "<", "\n", "X"}, {"abc", "Xdef"}, "abc\nXdef", 5},
    };
    clickMain("Button3");
    forms::Form& dialog = program->form("levdecr");
    ASSERT_TRUE(dialog.visible());
    auto* memo = widget<QPlainTextEdit>("levdecr", "Memo1");
    ASSERT_NE(memo, nullptr);
    for (const auto& c : cases) {
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Delete);
        ASSERT_EQ(dialog.control("Memo1").lineCount(), 0) << c.what;
        type(memo, c.keys);
        EXPECT_EQ(dialog.control("Memo1").lines().lines().toVector(), c.lines) << c.what;
        EXPECT_EQ(memo->toPlainText(), QString::fromUtf8(c.shown)) << c.what;
        EXPECT_EQ(memo->textCursor().position(), c.cursor) << c.what;
    }
}

TEST_F(DialogInputTest, AMaskedAmountTakesTheTypedDigitsAndEnterKeepsThem) {
    clickMain("Button4");
    forms::Form& dialog = program->form("wingame");
    ASSERT_TRUE(dialog.visible());
    auto* edit = widget<QLineEdit>("wingame", "MaskEdit1");
    ASSERT_NE(edit, nullptr);
    const struct {
        const char* what;
        std::vector<std::string> keys;
        const char* held;
        int cursor;
    } cases[] = {
        {"all eight digits", {"12345678"}, "12345678", 8},
        {"a few digits from the start", {"42"}, "42345678", 2},
        {"Enter in the middle", {"9", "\n"}, "92345678", 1},
        {"digits and Enter at the end", {"87654321", "\n"}, "87654321", 8},
    };
    for (const auto& c : cases) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Home);
        type(edit, c.keys);
        EXPECT_EQ(dialog.control("MaskEdit1").text(), c.held) << c.what;
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.held)) << c.what;
        EXPECT_EQ(edit->cursorPosition(), c.cursor) << c.what;
    }
}

// Opened again after the user went back to another window, a non-modal
// dialog comes to the front and takes the focus.
TEST_F(DialogInputTest, ADialogOpenedAgainComesToTheFront) {
    const struct {
        const char* button;
        const char* form;
    } cases[] = {{"Button5", "playerconf"}, {"Button4", "wingame"}, {"Button3", "levdecr"}};
    QWidget* mainWindow = view->window(program->main());
    ASSERT_NE(mainWindow, nullptr);
    for (const auto& c : cases) {
        clickMain(c.button);
        QWidget* dialog = view->window(program->form(c.form));
        ASSERT_NE(dialog, nullptr) << c.form;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 2000)) << c.form;
        mainWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == mainWindow; }, 2000));
        clickMain(c.button);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 2000)) << c.form;
    }
}

// A level whose file name is not ASCII opens and saves under its own name,
// shown as the user sees it in the file system.
TEST_F(DialogInputTest, ANonAsciiLevelNameShowsAsItIsWritten) {
    const fs::path levels = scratch->path() / "levels";
    fs::copy_file(levels / "inselreich.lev", levels / "\xC3\x9C"
                                                      "bung.lev");
    auto* open = view->window(program->main())->binder().action(program->main().control("ffne1"));
    ASSERT_NE(open, nullptr);
    platform.answers.push_back(text::utf8ToCp1252((levels / "\xC3\x9C"
                                                            "bung.lev")
                                                      .string()));
    open->trigger();
    ASSERT_TRUE(platform.answers.empty());
    EXPECT_EQ(program->form("info").control("llevelname").caption(), "\xDC"
                                                                     "bung.lev");
    auto* info = view->window(program->main())->binder().action(program->main().control("Info1"));
    ASSERT_NE(info, nullptr);
    info->trigger();
    auto* shown = widget<QLabel>("info", "llevelname");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QString::fromUtf8("\xC3\x9C"
                                               "bung.lev"));

    auto* save = view->window(program->main())->binder().action(program->main().control("Speichern1"));
    ASSERT_NE(save, nullptr);
    platform.answers.push_back(text::utf8ToCp1252((levels / "Gr\xC3\xB6\xC3\x9F"
                                                            "e")
                                                      .string()));
    save->trigger();
    EXPECT_TRUE(fs::exists(levels / "Gr\xC3\xB6\xC3\x9F"
                                    "e.lev"));
    EXPECT_EQ(program->main().control("lprogr").caption(), "Gr\xF6\xDF"
                                                           "e.lev");
    auto* progress = widget<QLabel>("main", "lprogr");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->text(), QString::fromUtf8("Gr\xC3\xB6\xC3\x9F"
                                                  "e.lev"));
}

// A level whose map is not closed by its own "##" before the next section,
// chosen with "Öffnen", is refused with a message; the level opened before
// stays open and its map stays in the renderer.
TEST_F(DialogInputTest, ALevelWhoseMapRunsIntoTheNextSectionIsRefused) {
    const fs::path levels = scratch->path() / "levels";
    {
        std::ifstream in(levels / "inselreich.lev", std::ios::binary);
        std::ofstream out(levels / "offen.lev", std::ios::binary);
        std::string line;
        bool dropped = false;
        while (std::getline(in, line)) {
            if (!dropped && line == "##\r") {
                dropped = true;
                continue;
            }
            out << line << '\n';
        }
        ASSERT_TRUE(dropped);
    }
    auto* open = view->window(program->main())->binder().action(program->main().control("ffne1"));
    ASSERT_NE(open, nullptr);
    platform.answers.push_back((levels / "inselreich.lev").string());
    open->trigger();
    const std::vector<std::string> grid = program->form("ge2").control("daten").lines().lines().toVector();
    ASSERT_FALSE(grid.empty());
    platform.dialogs.clear();
    platform.answers.push_back((levels / "offen.lev").string());
    open->trigger();
    ASSERT_TRUE(platform.answers.empty());
    EXPECT_EQ(platform.dialogs,
              (std::vector<std::string>{"open: \xC3\x96"
                                        "ffnen",
                                        "error: Das Level offen.lev kann nicht ge\xC3\xB6"
                                        "ffnet werden: [landscape] ist "
                                        "nicht mit ## abgeschlossen: [winlevel] beginnt vor dem ##"}));
    EXPECT_EQ(program->form("info").control("llevelname").caption(), "inselreich.lev");
    EXPECT_EQ(program->form("ge2").control("daten").lines().lines().toVector(), grid);
}

} // namespace
} // namespace vallorn::testing
