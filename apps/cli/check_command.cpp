// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn-cli check LEVEL... [--data DIR] [--fix]: the editor's level test
// for each level, headless. Exit status 0 only when every level passes and
// is marked as tested; with --fix the checked save's steps run first (zero
// absent players, order the buildings, test) and each level that then
// passes is written back, marked as tested.
#include "apps/cli/commands.h"

#include "document/sections.h"
#include "leveltest/level_check.h"
#include "leveltest/level_preparation.h"
#include "text/cp1252.h"
#include "text/errors.h"

#include <iostream>

namespace vallorn::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* usageText =
    "Aufruf: vallorn-cli check LEVEL... [--data DIR] [--fix]\n"
    "  LEVEL   eine oder mehrere Level-Dateien (.lev)\n"
    "  --data  Spieldatenverzeichnis, gegen dessen Tabellen das\n"
    "          Level gepr\xC3\xBC" "ft wird wie beim Spielstart (sonst dasselbe wie das\n"
    "          Spiel: aktuelles Verzeichnis, dann der Ordner des Programms)\n"
    "  --fix   nicht spielende Spieler auf Null setzen, Geb\xC3\xA4ude sortieren, testen\n"
    "          und jedes Level speichern, das den Test dann besteht\n";

void print(const std::string& cp1252) {
    std::cout << "  " << text::cp1252ToUtf8(cp1252) << "\n";
}

// Whether the level passes; prints its messages.
bool checkLevel(const fs::path& file, const LevelTestTables& tables, bool fix) {
    std::cout << file.string() << ":\n";
    if (fix) {
        try {
            LevelDocument level;
            level.LoadFromFile(file);
            if (level.FindSection(sections::kLandscape) < level.Count()) sections::checkedMapDimensions(level);
            const PreparationResult prepared = prepareLevel(level, tables);
            for (const std::string& message : prepared.messages)
                print(message);
            if (!prepared.passed) return false;
            level.SaveToFile(file);
            print("Gespeichert, als getestet markiert.");
            return true;
        } catch (const VallornError& e) {
            print(e.what());
            return false;
        }
    }
    const LevelFileCheck checked = checkLevelFile(file, tables);
    for (const std::string& message : checked.messages)
        print(message);
    if (!checked.passed) return false;
    // The game warns before a level that is not marked, so an unmarked file fails too.
    if (checked.flagBefore != sections::validlevel::kTestedClean) {
        print("Das Level ist nicht als getestet markiert ([valid-level] ist \"" + checked.flagBefore +
              "\", nicht \"y\"); --fix markiert es.");
        return false;
    }
    return true;
}

} // namespace

int runCheck(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::cout << usageText;
        return 0;
    }
    std::vector<fs::path> levels;
    std::optional<fs::path> dataRoot;
    bool fix = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fix") {
            fix = true;
        } else if (args[i] == "--data" && i + 1 < args.size()) {
            dataRoot = fs::path(args[++i]);
        } else if (!args[i].empty() && args[i][0] != '-') {
            levels.emplace_back(args[i]);
        } else {
            std::cerr << "vallorn-cli check: unbekanntes oder unvollst\xC3\xA4ndiges Argument '" << args[i]
                      << "' (unknown or incomplete argument)\n"
                      << usageText;
            return 2;
        }
    }
    if (levels.empty()) {
        std::cerr << usageText;
        return 2;
    }
    if (!dataRoot) dataRoot = findDataDirectory();
    if (!dataRoot) {
        std::cerr << "vallorn-cli check: Spieldatenverzeichnis nicht gefunden, bitte --data DIR angeben "
                     "(game data directory not found, pass --data DIR)\n";
        return 2;
    }
    LevelTestTables tables;
    try {
        tables = LevelTestTables::load(*dataRoot);
    } catch (const VallornError& e) {
        std::cerr << "vallorn-cli check: " << text::cp1252ToUtf8(e.what()) << "\n";
        return 2;
    }
    bool allPassed = true;
    for (const fs::path& level : levels)
        if (!checkLevel(level, tables, fix)) allPassed = false;
    return allPassed ? 0 : 1;
}

} // namespace vallorn::cli
