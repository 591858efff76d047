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

// The icon `name` from the hicolor icon folders below `iconFolders` (each
// holding hicolor/NxN/apps/NAME.png), in every size found there; the icon
// theme's icon of that name when none holds it; a null icon when neither has it.
QIcon programIcon(const QString& name, const QStringList& iconFolders);

} // namespace vallorn::qtview
