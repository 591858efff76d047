// SPDX-License-Identifier: GPL-2.0-or-later
// The look both Qt programs share: the Fusion style (the same on every
// desktop), a default font whose sizes match the layouts of the forms, and
// the program's icon on its windows.
#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

class QApplication;

namespace vallorn::qtview {

// Style, font and the window icon of the program named by the application's
// name ("vallorn", "konstrukt").
void applyLook(QApplication& application);

// What both programs do with their application before the first window:
// its name (the icon and the desktop entry are found by it) and the name
// shown in window titles, the look above, Qt's German translation for its
// own dialogs, and the end of the program when its main form closes rather
// than when Qt sees no window.
void prepareApplication(QApplication& application, const QString& name, const QString& displayName);

// The icon `name` from the hicolor icon folders below `iconFolders` (each
// holding hicolor/NxN/apps/NAME.png), in every size found there; the icon
// theme's icon of that name when none holds it; a null icon when neither has it.
QIcon programIcon(const QString& name, const QStringList& iconFolders);

} // namespace vallorn::qtview
