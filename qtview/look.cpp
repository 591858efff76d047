// SPDX-License-Identifier: GPL-2.0-or-later
// Style, default font and window icon of the programs, and the set-up of
// their application object.
#include "qtview/look.h"

#include "qtview/translations.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QStyleFactory>

namespace vallorn::qtview {

namespace {

// The sizes the build draws and an installation holds.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Where the program's own icons lie: beside an installed program
// (<prefix>/games/NAME and <prefix>/share/icons) and in the build tree
// (<build>/apps/NAME and <build>/icons, drawn by vallorn-artgen).
QStringList iconFoldersBesideProgram() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.filePath(QStringLiteral("../share/icons")),
            programFolder.filePath(QStringLiteral("../icons"))};
}

} // namespace

QIcon programIcon(const QString& name, const QStringList& iconFolders) {
    QIcon icon;
    for (const QString& folder : iconFolders) {
        for (const int size : kIconSizes) {
            const QString file =
                QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(folder).arg(size).arg(name);
            if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
        }
        if (!icon.isNull()) return icon;
    }
    return QIcon::fromTheme(name);
}

void applyLook(QApplication& application) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) application.setStyle(fusion);
    // The forms are laid out for a small 8 point font; DejaVu Sans (installed
    // with the project) at 8 points fits them at 96 dpi.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    application.setFont(font);
    // Every window of the program shows its icon (the window manager reads it
    // from the window, whatever the desktop entry says).
    const QIcon icon = programIcon(QApplication::applicationName(), iconFoldersBesideProgram());
    if (!icon.isNull()) application.setWindowIcon(icon);
}

void prepareApplication(QApplication& application, const QString& name, const QString& displayName) {
    QApplication::setApplicationName(name);
    // Ties the windows to the installed desktop entry, whose icon the
    // desktop then shows for them.
    QGuiApplication::setDesktopFileName(name);
    QApplication::setApplicationDisplayName(displayName);
    applyLook(application);
    // Qt's own dialogs speak German too; without the translation they keep English.
    installQtTranslations(application);
    // The program ends when its main form closes, not when Qt sees no window.
    QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace vallorn::qtview
