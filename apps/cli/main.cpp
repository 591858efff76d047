// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn-cli: the headless tool over the game's core. Each sub-command lives
// in its own file.
#include "apps/cli/commands.h"
#include "apps/standard_output.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr const char* usageText =
    "Aufruf: vallorn-cli <Befehl> [Argumente]\n"
    "  script FILE | script --list [vallorn|konstrukt]   Szenario-Skript ausfuehren\n"
    "  render LEVEL [--data DIR] --out FILE.png [--figures] [--editor]\n"
    "  simulate LEVEL [--data DIR] [--rounds N] [--seed S] [--every K] [--save FILE]\n"
    "  check LEVEL... [--data DIR] [--fix]                Level testen (und reparieren)\n"
    "  check-data DIR                                     Spieldatensatz (Mod) pruefen\n"
    "  vallorn-cli <Befehl> --help                        Hilfe zu einem Befehl\n"
    "  vallorn-cli --help | --version                     diese Hilfe | die Version\n";

int usage() {
    std::fputs(usageText, stderr);
    return 2;
}

int run(int argc, char** argv) {
    // Must come first: with no argument, argv[1] is a null pointer, from which no string may be
    // built. It also keeps argv + 2 within range below.
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::fputs(usageText, stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("vallorn-cli %s\n", VALLORN_VERSION);
        return 0;
    }
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "script") return vallorn::cli::runScript(args);
    if (command == "render") return vallorn::cli::runRender(args);
    if (command == "simulate") return vallorn::cli::runSimulate(args);
    if (command == "check") return vallorn::cli::runCheck(args);
    if (command == "check-data") return vallorn::cli::runCheckData(args);
    return usage();
}
} // namespace

namespace vallorn::cli {
bool wantsHelp(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") return false;
        // Position and role don't matter: in "render --data --help" the second word counts as a
        // request for help, not as the value of --data.
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}
} // namespace vallorn::cli

int main(int argc, char** argv) {
    // Runs after the sub-command has returned, so its buffered output is covered; a failed write
    // turns 0 into 1 but leaves 2 as it is.
    return vallorn::apps::finishStandardOutput("vallorn-cli", run(argc, argv));
}
