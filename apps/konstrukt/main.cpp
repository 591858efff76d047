// SPDX-License-Identifier: GPL-2.0-or-later
// konstrukt: the level editor. Creates its forms (main, landscape, ge2,
// neulev, the dialogs, info) with the command-line arguments (the first may name the game
// data directory or a level to open), shows the main window and runs until
// it closes.
#include "apps/window_start.h"
#include "editor/editor_program.h"
#include "qtview/look.h"
#include "qtview/program_view.h"
#include "qtview/qt_platform.h"

#include <QApplication>

#include <optional>
#include <string>
#include <vector>

namespace {
// The help text (UTF-8); packaging/man/konstrukt.6 lists the same.
constexpr vallorn::apps::WindowProgramTexts texts{
    "konstrukt",
    "Aufruf: konstrukt [OPTIONEN] [DATENVERZEICHNIS | LEVEL.lev]\n"
    "Konstrukt, der Level-Editor von Vallorn.\n"
    "\n"
    "  DATENVERZEICHNIS  das Spieldatenverzeichnis, dessen Tabellen, Gel\xC3\xA4nde und Figuren\n"
    "                    der Editor nutzt\n"
    "  LEVEL.lev         diese Level-Datei \xC3\xB6"
    "ffnen; ihr Datensatz ist der, in dem sie liegt\n"
    "  -h, --help        diese Hilfe zeigen und beenden\n"
    "  --version         die Version zeigen und beenden\n"
    "\n"
    "Ohne Argument sucht der Editor den Datensatz wie das Spiel.\n"
    "Dazu Qts eigene Optionen wie -platform NAME, -style NAME oder -reverse.\n",
    "der Editor braucht eine grafische Oberfl\xC3\xA4"
    "che."};
} // namespace

int main(int argc, char** argv) {
    // --help, --version and a missing display end the program before Qt starts.
    if (const std::optional<int> status = vallorn::apps::startBeforeWindows(argc, argv, texts))
        return *status;
    QApplication application(argc, argv);
    vallorn::qtview::prepareApplication(application, QStringLiteral("konstrukt"), QStringLiteral("Konstrukt"));

    const std::vector<std::string> args(argv + 1, argv + argc);
    vallorn::qtview::QtPlatform platform;
    vallorn::editor::EditorProgram program(args, platform);
    vallorn::qtview::ProgramView view(program, &platform);
    view.start();
    return program.terminated() ? 0 : QApplication::exec();
}
