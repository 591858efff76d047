// SPDX-License-Identifier: GPL-2.0-or-later
// Qt's own texts in German: the buttons and labels of Qt's file, colour and
// input dialogs ("Suchen in:", "Datei&name:", "Abbrechen"), which our
// programs show beside their own German texts.
#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

namespace vallorn::qtview {

// The folder Qt's translations were installed into.
QString qtTranslationsFolder();

// Installs Qt's German translation (qtbase_de) from the folder into the
// application; the translator is the application's child. Returns it, or
// nullptr when the folder has no such file: the program then starts with
// Qt's English texts.
QTranslator* installQtTranslations(QCoreApplication& application,
                                   const QString& folder = qtTranslationsFolder());

} // namespace vallorn::qtview
