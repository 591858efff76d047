// SPDX-License-Identifier: GPL-2.0-or-later
// Qt's own dialogs in German once the translation is installed; without the
// translation file the program still starts, with Qt's English texts.
#include "qtview/translations.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace vallorn::testing {
namespace {

// The texts of the labels and buttons of a Qt file dialog (not the desktop's own).
QStringList fileDialogTexts() {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

TEST(TranslationsTest, QtsFileDialogSpeaksGermanWithTheTranslation) {
    if (!QDir(qtview::qtTranslationsFolder()).exists(QStringLiteral("qtbase_de.qm")))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    EXPECT_TRUE(fileDialogTexts().contains(QStringLiteral("Look in:")));
    QTranslator* translator = qtview::installQtTranslations(*qApp);
    ASSERT_NE(translator, nullptr);
    const QStringList texts = fileDialogTexts();
    QCoreApplication::removeTranslator(translator);
    delete translator;
    for (const char* german : {"Suchen in:", "Datei&name:", "Abbrechen"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(german)))
            << german << ": " << texts.join(", ").toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Look in:")));
}

TEST(TranslationsTest, WithoutTheTranslationFileQtKeepsItsEnglishTexts) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(qtview::installQtTranslations(*qApp, empty.path()), nullptr);
    EXPECT_TRUE(fileDialogTexts().contains(QStringLiteral("Look in:")));
}

} // namespace
} // namespace vallorn::testing
