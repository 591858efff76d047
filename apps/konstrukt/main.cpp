// SPDX-License-Identifier: GPL-2.0-or-later
// konstrukt: the level editor. Creates its forms (main, landscape, ge2,
// neulev, the dialogs, info) with the command-line arguments (the first may name the game
// data directory or a level to open), shows the main window and runs until
// it closes.
#include "editor/editor_program.h"
#include "qtview/look.h"
#include "qtview/program_view.h"
#include "qtview/qt_platform.h"
#include "qtview/translations.h"

#include <QApplication>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("konstrukt"));
    // Ties the windows to the installed desktop entry, whose icon the
    // desktop then shows for them.
    QGuiApplication::setDesktopFileName(QStringLiteral("konstrukt"));
    QApplication::setApplicationDisplayName(QStringLiteral("Konstrukt"));
    vallorn::qtview::applyLook(application);
    // Qt's own dialogs speak German too; without the translation they keep English.
    vallorn::qtview::installQtTranslations(application);
    // The program ends when its main form closes, not when Qt sees no window.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::vector<std::string> args(argv + 1, argv + argc);
    vallorn::qtview::QtPlatform platform;
    vallorn::editor::EditorProgram program(args, platform);
    vallorn::qtview::ProgramView view(program, &platform);
    view.start();
    return program.terminated() ? 0 : QApplication::exec();
}
