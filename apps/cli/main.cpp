// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn-cli: the headless tool over the game's core. Each sub-command lives
// in its own file.
#include "apps/cli/commands.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
void usage() {
    std::fputs("Aufruf: vallorn-cli <Befehl> [Argumente]\n"
               "  script FILE | script --list [vallorn|konstrukt]   Szenario-Skript ausfuehren\n"
               "  render LEVEL [--data DIR] --out FILE.png [--figures] [--editor]\n"
               "  simulate LEVEL [--data DIR] [--rounds N] [--seed S] [--every K] [--save FILE]\n"
               "  check LEVEL... [--data DIR] [--fix]                Level testen (und reparieren)\n",
               stderr);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "script") return vallorn::cli::runScript(args);
    if (command == "render") return vallorn::cli::runRender(args);
    if (command == "simulate") return vallorn::cli::runSimulate(args);
    if (command == "check") return vallorn::cli::runCheck(args);
    usage();
    return 2;
}
