// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn-cli check-data DIR: the whole data set in DIR checked as a mod
// author needs it, one finding a line with its file and line. Exit status 0
// without findings, 1 with findings, 2 for a usage error.
#include "apps/cli/commands.h"

#include "datacheck/data_check.h"
#include "text/cp1252.h"

#include <iostream>
#include <system_error>

namespace vallorn::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* usageText =
    "Aufruf: vallorn-cli check-data DIR\n"
    "  DIR   Spieldatenverzeichnis eines Mods: jede Tabelle, jedes Bild, die Kodierung\n"
    "        der Textdateien und jedes Level in DIR/levels werden gepr\xC3\xBC" "ft\n"
    "  Exit-Status: 0 ohne Befund, 1 mit Befunden, 2 bei falschem Aufruf\n";

} // namespace

int runCheckData(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::cout << usageText;
        return 0;
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        if (args.size() == 1)
            std::cerr << "vallorn-cli check-data: unbekanntes Argument '" << args[0] << "' (unknown argument)\n";
        std::cerr << usageText;
        return 2;
    }
    const fs::path root(args[0]);
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        std::cerr << "vallorn-cli check-data: '" << args[0] << "' ist kein Verzeichnis (not a directory)\n"
                  << usageText;
        return 2;
    }
    const std::vector<datacheck::Finding> findings = datacheck::checkDataSet(root);
    for (const datacheck::Finding& finding : findings)
        std::cout << text::cp1252ToUtf8(datacheck::describe(finding)) << "\n";
    if (findings.empty()) {
        std::cout << args[0] << ": keine Befunde\n";
        return 0;
    }
    std::cout << args[0] << ": " << findings.size() << (findings.size() == 1 ? " Befund\n" : " Befunde\n");
    return 1;
}

} // namespace vallorn::cli
