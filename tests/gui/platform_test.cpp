// SPDX-License-Identifier: GPL-2.0-or-later
// The Qt platform services: real dialogs, answered by a timer as a player
// would, and the conversions of filters, masks and shortcuts.
#include "next_dialog.h"
#include "qtview/menu_shortcut.h"
#include "qtview/qt_platform.h"
#include "qtview/widget_sync.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace vallorn::testing {
namespace {

using platform::MessageKind;

// Looks through the whole widget tree below the dialog, since a message box keeps its buttons
// inside a button box and not as direct children. The caption must match exactly, and nullptr
// means that no button carries it.
QPushButton* buttonWithText(QWidget& dialog, const QString& text) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// Runs the question twice, once for each answer, so that a confirm() which gives the same result
// whichever button is pressed fails in one of the rounds.
TEST(QtPlatformTest, QuestionsHaveGermanButtonsAndReportTheAnswer) {
    qtview::QtPlatform platform;
    for (const bool yes : {true, false}) {
        QString shownText, shownTitle;
        bool hasBoth = false;
        // The answer has to be registered before confirm() is called: the call blocks until the
        // dialog closes, and the timer fires from the dialog's own event loop. The lambda runs
        // while confirm() is still on the stack, so it can capture the locals by reference.
        answerNextDialog([&](QWidget& dialog) {
            // A cast to a reference throws std::bad_cast when another kind of dialog has opened,
            // so a wrong dialog is not silently accepted.
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            shownText = box.text();
            shownTitle = box.windowTitle();
            hasBoth =
                buttonWithText(box, QStringLiteral("Ja")) && buttonWithText(box, QStringLiteral("Nein"));
            buttonWithText(box, yes ? QStringLiteral("Ja") : QStringLiteral("Nein"))->click();
        });
        // \xF6 is the single cp1252 byte for "ö". The text read back from the box is compared with
        // the UTF-8 spelling below, which covers the conversion on the way to Qt.
        EXPECT_EQ(platform.confirm("Spiel wirklich l\xF6schen?"), yes);
        EXPECT_TRUE(hasBoth);
        EXPECT_EQ(shownText, QString::fromUtf8("Spiel wirklich löschen?"));
        EXPECT_EQ(shownTitle, QString::fromUtf8("Bestätigen"));
    }
    EXPECT_FALSE(platform.dialogOpen());
    EXPECT_GE(platform.lastDialogClosed(), 0);
}

TEST(QtPlatformTest, MessagesShowTheirKindAndAnOkButton) {
    qtview::QtPlatform platform;
    const struct {
        MessageKind kind;
        QMessageBox::Icon icon;
        const char* title;
    } cases[] = {{MessageKind::Information, QMessageBox::Information, "Information"},
                 {MessageKind::Warning, QMessageBox::Warning, "Warnung"},
                 {MessageKind::Error, QMessageBox::Critical, "Fehler"}};
    for (const auto& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title, text;
        answerNextDialog([&](QWidget& dialog) {
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            icon = box.icon();
            title = box.windowTitle();
            text = box.text();
            QPushButton* ok = buttonWithText(box, QStringLiteral("OK"));
            // ASSERT_NE leaves only the enclosing function, here the lambda, and compiles because
            // the lambda returns void.
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
        // The literal is split because a hex escape takes in every hex digit that follows: written
        // in one piece, \xDFe would be read as one escape with the value 0xDFE and not as "ß" and
        // "e".
        platform.showMessage(c.kind, "Gr\xFC\xDF"
                                     "e");
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(text, QString::fromUtf8("Grüße"));
    }
}

TEST(QtPlatformTest, TheInputBoxGivesTheTextInCp1252OrNothingWhenCancelled) {
    qtview::QtPlatform platform;
    QString prompt, shownDefault;
    answerNextDialog([&](QWidget& dialog) {
        auto& input = dynamic_cast<QInputDialog&>(dialog);
        prompt = input.labelText();
        shownDefault = input.textValue();
        // The "Ö" goes in as Unicode and must come back as the one cp1252 byte \xD6, so this test
        // covers both directions: the prompt on the way in and the answer on the way out.
        input.setTextValue(QString::fromUtf8("C:\\Spiele\\Ölberg"));
        input.accept();
    });
    EXPECT_EQ(platform.inputBox("Titel", "Verzeichnis w\xE4hlen", "C:\\Alt"), "C:\\Spiele\\\xD6lberg");
    EXPECT_EQ(prompt, QString::fromUtf8("Verzeichnis wählen"));
    EXPECT_EQ(shownDefault, QStringLiteral("C:\\Alt"));

    answerNextDialog([](QWidget& dialog) { dynamic_cast<QInputDialog&>(dialog).reject(); });
    // Cancelling gives nullopt, neither an empty string nor the default "x", so a caller can tell
    // it from an empty answer.
    EXPECT_EQ(platform.inputBox("Titel", "Frage", "x"), std::nullopt);
}

TEST(QtPlatformTest, TheScreenSizeIsThePrimaryScreensUsableArea) {
    qtview::QtPlatform platform;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const platform::ScreenSize size = platform.screenSize();
    EXPECT_EQ(size.width, area.width());
    EXPECT_EQ(size.height, area.height());
}

TEST(QtConversionTest, FileFiltersMasksAndShortcuts) {
    // The input alternates between description and pattern, separated by "|"; Qt wants the pattern
    // in brackets and ";;" between filters. "*.*" turns into "*", as Qt would otherwise ask for a
    // dot in the name.
    EXPECT_EQ(qtview::toQtFileFilter("Level|*.lev|Alle Dateien|*.*"),
              QStringLiteral("Level (*.lev);;Alle Dateien (*)"));
    EXPECT_EQ(qtview::toQtFileFilter("Bilder|*.bmp;*.png"), QStringLiteral("Bilder (*.bmp *.png)"));
    EXPECT_EQ(qtview::toQtFileFilter(""), QString());

    // The digits trade places: 9 is an optional digit in the incoming mask and 0 a required one,
    // while Qt means the reverse, so "999" becomes "000". The last field is the blank character,
    // "_" when it is not given. A leading "!" and the middle field are dropped, and an escaped
    // character such as \9 stays literal.
    const struct {
        const char* ours;
        const char* qt;
    } masks[] = {{"999;1;_", "000;_"},
                 {"000", "999;_"},
                 {"!99/99/0000;1; ", "00/00/9999; "},
                 {"", ""},
                 {"L-a\\9", "A-n\\9;_"}};
    for (const auto& m : masks)
        EXPECT_EQ(qtview::toQtInputMask(m.ours), QString::fromUtf8(m.qt)) << m.ours;

    EXPECT_EQ(qtview::toKeySequence("Ctrl+S"), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(qtview::toKeySequence("Strg+Umsch+Entf"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    EXPECT_EQ(qtview::toKeySequence("F2"), QKeySequence(Qt::Key_F2));
    EXPECT_TRUE(qtview::toKeySequence("").isEmpty());
    // A text with no usable key gives an empty sequence, the same result as no shortcut at all.
    EXPECT_TRUE(qtview::toKeySequence("Unsinn+").isEmpty());
}

} // namespace
} // namespace vallorn::testing

namespace vallorn::testing {
namespace {

TEST(QtPlatformTest, FileAndColourDialogsGiveTheChosenPathAndColour) {
    qtview::QtPlatform platform;
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir());
    platform::FileDialogOptions options;
    options.title = "Level speichern";
    options.filter = "Level|*.lev";
    options.defaultExtension = "lev";
    options.initialDirectory = folder;
    // Given without an extension, so that the result shows whether the default one was appended.
    options.fileName = "neu";
    QString title;
    answerNextDialog([&](QWidget& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        EXPECT_EQ(files.nameFilters(), QStringList{QStringLiteral("Level (*.lev)")});
        // accept() is protected in QFileDialog but public in QDialog, hence the cast to the base.
        // The call is virtual and still runs QFileDialog's own version.
        static_cast<QDialog&>(files).accept(); // as the "Speichern" button does
    });
    const std::optional<std::filesystem::path> saved = platform.saveFileDialog(options);
    EXPECT_EQ(title, QStringLiteral("Level speichern"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, folder / "neu.lev"); // the default extension is added

    answerNextDialog([](QWidget& dialog) { dynamic_cast<QFileDialog&>(dialog).reject(); });
    EXPECT_EQ(platform.openFileDialog(options), std::nullopt);

    answerNextDialog([](QWidget& dialog) {
        auto& colours = dynamic_cast<QColorDialog&>(dialog);
        // The three channels differ so that a swapped order would show: red 0x11 ends up in the
        // lowest byte and blue 0x33 in the highest, which gives 0x332211.
        colours.setCurrentColor(QColor(0x11, 0x22, 0x33));
        colours.accept();
    });
    EXPECT_EQ(platform.colorDialog(0x0000FF), std::optional<std::uint32_t>(0x332211)); // 0x00BBGGRR
}

} // namespace
} // namespace vallorn::testing
