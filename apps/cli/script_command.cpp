// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn-cli script FILE | script --list [vallorn|konstrukt]: runs a scenario
// script against a program, or lists what a script can reach.
#include "apps/cli/commands.h"

#include "editor/editor_program.h"
#include "forms/script_runner.h"
#include "game/game_program.h"
#include "graphics/bitmap.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <iostream>
#include <sstream>

namespace vallorn::cli {
namespace {
// Runs one script file through a ScriptRunner, or builds a single program and lists it. Both paths
// use the same map from name to factory, and a program comes into being only when its factory is
// called with arguments and a platform. The runner also receives the standard streams and
// savePicture as its way to write images, and its return value becomes the exit status.
forms::ProgramFactories programFactories() {
    forms::ProgramFactories factories;
    factories.emplace("vallorn", [](std::vector<std::string> args, platform::Platform& platform) {
        return std::make_unique<game::GameProgram>(std::move(args), platform);
    });
    factories.emplace("konstrukt", [](std::vector<std::string> args, platform::Platform& platform) {
        return std::make_unique<editor::EditorProgram>(std::move(args), platform);
    });
    return factories;
}

void savePicture(const forms::Control& control, const std::filesystem::path& path) {
    // Lower-cased so that "Map.PNG" is written as PNG. A name without an extension gives an empty
    // string here and ends in the FileError, before anything is written.
    const std::string extension = text::lowerAscii(path.extension().string());
    if (extension == ".png")
        savePng(*control.picture(), path);
    else if (extension == ".bmp")
        saveBmp(*control.picture(), path);
    else
        throw FileError("Bilder werden als .png oder .bmp gespeichert, nicht " + path.filename().string());
}

constexpr const char* usageText =
    "Aufruf: vallorn-cli script DATEI\n"
    "       vallorn-cli script --list [vallorn|konstrukt]\n"
    "  DATEI   das auszuf\xC3\xBChrende Szenario-Skript (docs/SCRIPTING.md)\n"
    "  --list  jedes Formular, jedes Steuerelement und jede Operation des Programms\n"
    "          (Vorgabe vallorn) zeigen, die ein Skript erreicht\n";

// Serves wrong calls: the short text goes to standard error, without the command table that
// printHelp adds for a requested help.
int usage() {
    std::cerr << usageText;
    return 2;
}

// The help adds every command a script may use, from the runner's own table.
void printHelp(std::ostream& out) {
    out << usageText << "Befehle eines Skripts:\n";
    for (const forms::ScriptCommand& command : forms::ScriptRunner::commands())
        out << "  " << command.usage << "\n      " << command.help << '\n';
}
} // namespace

int runScript(const std::vector<std::string>& args) {
    // Tested before the help request because wantsHelp returns false for an empty list, and
    // args[0] is read further down.
    if (args.empty()) return usage();
    if (wantsHelp(args)) {
        printHelp(std::cout);
        return 0;
    }
    const forms::ProgramFactories factories = programFactories();
    if (args[0] == "--list") {
        if (args.size() > 2) return usage();
        // One argument selects the default, two select by name: {"--list", "konstrukt"} lists the
        // editor.
        const std::string name = args.size() == 2 ? args[1] : "vallorn";
        const auto factory = factories.find(name);
        if (factory == factories.end()) {
            std::cerr << "vallorn-cli script --list: Programm '" << name << "' gibt es (noch) nicht\n";
            return 2;
        }
        // Takes what the platform writes, keeping it out of the listing on standard output.
        // Stream, platform and program are declared in this order so that they are destroyed in
        // reverse, the program first.
        std::ostringstream quiet;
        platform::ScriptedPlatform platform(quiet);
        const std::unique_ptr<forms::Program> program = factory->second({}, platform);
        forms::listProgram(*program, std::cout);
        return 0;
    }
    if (args.size() != 1) return usage();
    forms::ScriptRunner runner(std::cout, std::cerr, factories, savePicture);
    return runner.runFile(args[0]);
}

} // namespace vallorn::cli
