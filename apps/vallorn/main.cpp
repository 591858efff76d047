// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn: the game. Creates its forms (fmain, ge2, fai) with the command-line
// arguments (the first names the game data directory), shows the main window
// and runs until it closes.
#include "apps/window_start.h"
#include "game/game_program.h"
#include "qtview/look.h"
#include "qtview/program_view.h"
#include "qtview/qt_platform.h"

#include <QApplication>

#include <optional>
#include <string>
#include <vector>

namespace {
// The help text (UTF-8); packaging/man/vallorn.6 lists the same.
constexpr vallorn::apps::WindowProgramTexts texts{
    "vallorn",
    "Aufruf: vallorn [OPTIONEN] [DATENVERZEICHNIS]\n"
    "Vallorn, das rundenbasierte Hex-Strategiespiel.\n"
    "\n"
    "  DATENVERZEICHNIS  das Spieldatenverzeichnis; ein \"*\" darin steht f\xC3\xBCr ein\n"
    "                    Leerzeichen. Ohne es sucht das Spiel im aktuellen Verzeichnis,\n"
    "                    neben dem Programm, im installierten Datensatz und fragt zuletzt.\n"
    "  -h, --help        diese Hilfe zeigen und beenden\n"
    "  --version         die Version zeigen und beenden\n"
    "\n"
    "Dazu Qts eigene Optionen wie -platform NAME, -style NAME oder -reverse.\n",
    "das Spiel braucht eine grafische Oberfl\xC3\xA4"
    "che."};
} // namespace

int main(int argc, char** argv) {
    // --help, --version and a missing display end the program before Qt starts.
    if (const std::optional<int> status = vallorn::apps::startBeforeWindows(argc, argv, texts))
        return *status;
    QApplication application(argc, argv);
    vallorn::qtview::prepareApplication(application, QStringLiteral("vallorn"), QStringLiteral("Vallorn"));

    // Qt has taken its own options (-platform, ...) out of argv by now.
    const std::vector<std::string> args(argv + 1, argv + argc);
    vallorn::qtview::QtPlatform platform;
    vallorn::game::GameProgram program(args, platform);
    vallorn::qtview::ProgramView view(program, &platform);
    // The running game's map: the picture iland painted in the map area xmap.
    view.attachMapCanvas(program.mainForm(), "xmap", "iland");
    view.start();
    return program.terminated() ? 0 : QApplication::exec();
}
