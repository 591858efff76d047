// vallorn-cli simulate LEVEL [--data DIR] [--rounds N] [--seed S] [--every K]
// [--save FILE]: plays a level headless with every player as a computer
// player and prints the statistics table.
#include "apps/cli/commands.h"

#include "game/simulation/simulation.h"
#include "platform/scripted_platform.h"
#include "text/cp1252.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace vallorn::cli {
namespace {

namespace fs = std::filesystem;

// The literal is split after the "\xB6" of "höchstens" because a hex escape takes in every hex
// digit that follows: the "c" would otherwise become part of it.
constexpr const char* usageText =
    "Aufruf: vallorn-cli simulate LEVEL [--data DIR] [--rounds N] [--seed S] [--every K] [--save DATEI]\n"
    "  LEVEL     Level (.lev) oder Spielstand (.sav); jeder Spieler ist ein Computerspieler\n"
    "  --data    Spieldatenverzeichnis (sonst wie das Spiel: aktuelles Verzeichnis,\n"
    "            dann der Ordner des Programms)\n"
    "  --rounds  h\xC3\xB6"
    "chstens so viele Runden (Vorgabe 100)\n"
    "  --seed    Startwert der Zufallszahlen (Vorgabe 1): ein Startwert, ein Spiel\n"
    "  --every   die Statistik auch alle K Runden zeigen\n"
    "  --save    das Leveldokument am Ende in diese Datei schreiben\n";

// settings.data is not filled by parse; runSimulate sets it from data or from the directory search
// before the simulation is built.
struct Arguments {
    game::SimulationSettings settings;
    std::optional<fs::path> data;
    // 0 means that only the final table is printed; the option itself accepts 1 and above.
    std::int64_t every = 0;
    std::optional<fs::path> save;
};

// The minimum is inclusive: "0" is refused for --rounds and --every, which pass 1, but accepted
// for --seed, which passes 0. Text that is not a number gives nullopt too.
std::optional<std::int64_t> positiveNumber(const std::string& text, std::int64_t minimum) {
    std::int64_t value = 0;
    if (!text::tryStrToInt(text, value) || value < minimum) return std::nullopt;
    return value;
}

std::optional<Arguments> parse(const std::vector<std::string>& args) {
    Arguments parsed;
    bool haveLevel = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Assigned inside the conditions below, which look at args[i + 1] before i moves on. A bad
        // value therefore fails its branch and falls through to the error branch, where arg is
        // still the option: "--rounds 0" is reported as '--rounds'.
        std::optional<std::int64_t> number;
        if (arg == "--data" && hasValue) {
            parsed.data = fs::path(args[++i]);
        } else if (arg == "--save" && hasValue) {
            parsed.save = fs::path(args[++i]);
        } else if (arg == "--rounds" && hasValue && (number = positiveNumber(args[i + 1], 1))) {
            parsed.settings.rounds = *number;
            ++i;
        } else if (arg == "--every" && hasValue && (number = positiveNumber(args[i + 1], 1))) {
            parsed.every = *number;
            ++i;
        } else if (arg == "--seed" && hasValue && (number = positiveNumber(args[i + 1], 0)) &&
                   *number <= 0xFFFFFFFF) {
            // The bound in the condition makes this cast lossless: 4294967295 is accepted,
            // 4294967296 is reported as an error instead of wrapping to 0.
            parsed.settings.seed = static_cast<std::uint32_t>(*number);
            ++i;
        } else if (!arg.empty() && arg[0] != '-' && !haveLevel) {
            parsed.settings.level = fs::path(arg);
            haveLevel = true;
        } else {
            std::cerr << "vallorn-cli simulate: unbekanntes oder unvollst\xC3\xA4ndiges Argument '" << arg
                      << "'\n"
                      << usageText;
            return std::nullopt;
        }
    }
    if (!haveLevel) {
        std::cerr << usageText;
        return std::nullopt;
    }
    return parsed;
}


// Columns as wide as their widest cell (counted in characters, not bytes).
void printTable(const game::Simulation::Table& table, std::int64_t round) {
    std::cout << "Statistik nach Runde " << round << "\n";
    // Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a
    // character. "Kämpfe" has 7 bytes but width 6, because the second byte of "ä" is left out.
    const auto width = [](const std::string& utf8) {
        return std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; });
    };
    std::vector<std::ptrdiff_t> widths;
    for (const auto& row : table)
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Rows may differ in length. Since c rises by one from 0, at most one column is
            // missing at this point and a single push_back is enough.
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], width(row[c]));
        }
    for (const auto& row : table) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Pads by width and not by size(), or cells with umlauts would come out too narrow. In
            // a column 6 wide, "Kraft" gets one space. The difference cannot be negative, as
            // widths holds the maximum over all rows.
            line += row[c] + std::string(static_cast<std::size_t>(widths[c] - width(row[c])), ' ');
            if (c + 1 < row.size()) line += " | ";
        }
        // Removes the padding behind the last cell, which would otherwise leave blanks at the end
        // of the line.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        std::cout << line << "\n";
    }
}

} // namespace

int runSimulate(const std::vector<std::string>& args) {
    std::optional<Arguments> parsed = parse(args);
    if (!parsed) return 2;
    // A reference, so that the directory found below lands in the same settings the simulation is
    // built from.
    Arguments& a = *parsed;
    try {
        if (!a.data) a.data = findDataDirectory();
        if (!a.data) {
            std::cerr << "vallorn-cli simulate: kein Spieldatenverzeichnis gefunden; --data DIR angeben\n";
            return 2;
        }
        a.settings.data = *a.data;
        game::Simulation simulation(a.settings);
        simulation.start();
        // The progress line rewrites itself with a carriage return, which is of use only on a
        // terminal; with standard error redirected it is left out.
        const bool terminal = isatty(STDERR_FILENO) != 0;
        // The limit is tested first, so no round beyond it is begun. A false from playRound ends
        // the loop early, and the final table then shows the rounds actually played.
        while (simulation.roundsPlayed() < a.settings.rounds && simulation.playRound()) {
            if (terminal)
                std::cerr << "\rRunde " << simulation.roundsPlayed() << " von " << a.settings.rounds
                          << std::flush;
            // Testing every > 0 first avoids a division by zero when --every is absent. The round
            // that reaches the limit is skipped because its table follows after the loop: with 100
            // rounds and --every 25, tables come here after 25, 50 and 75.
            if (a.every > 0 && simulation.roundsPlayed() % a.every == 0 &&
                simulation.roundsPlayed() < a.settings.rounds)
                printTable(simulation.statistics(), simulation.roundsPlayed());
        }
        // Leaves the progress line, so that later output starts on a line of its own.
        if (terminal) std::cerr << "\n";
        printTable(simulation.statistics(), simulation.roundsPlayed());
        const game::SimulationResult& result = simulation.result();
        std::cout << "Runden: " << result.roundsPlayed << (result.gameOver ? " (Spiel beendet)" : "") << "\n"
                  << "Erforschte Technologien: " << result.counts.technologiesResearched << "\n"
                  << "Ausgebildete Truppen: " << result.counts.troopsTrained << "\n"
                  << "Gebaute Erweiterungen: " << result.counts.extensionsBuilt << "\n"
                  << "Gefochtene K\xC3\xA4mpfe: " << result.counts.battlesFought << "\n";
        if (a.save) simulation.saveDocument(*a.save);
        for (const std::string& error : result.errors)
            std::cout << "Fehlermeldung: " << error << "\n";
        // Errors collected during the game do not stop the output: statistics, counts and the
        // saved document come first, and only the status tells a script that something went wrong.
        return result.errors.empty() ? 0 : 1;
    } catch (const platform::ScriptStop& stop) {
        std::cerr << "vallorn-cli simulate: " << stop.message << "\n";
        return 1;
    } catch (const VallornError& e) {
        // These texts are cp1252 and need converting, unlike those of the handlers before and
        // after, which are printed as they are.
        std::cerr << "vallorn-cli simulate: " << text::cp1252ToUtf8(e.what()) << "\n";
        return 1;
    } catch (const std::exception& e) { // the simulation's own texts are UTF-8
        std::cerr << "vallorn-cli simulate: " << e.what() << "\n";
        return 1;
    }
}

} // namespace vallorn::cli
