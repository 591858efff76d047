// SPDX-License-Identifier: GPL-2.0-or-later
// options.dat: line 0 is kept as it is, lines 1 to 13 hold the thirteen check
// boxes of the options panel ("1" checked, anything else unchecked).
#pragma once

#include "document/line_store.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vallorn {

struct OptionBox {
    std::string_view name;    // the check box control
    std::string_view caption; // CP1252
};

inline constexpr std::size_t kOptionCount = 13;

// Index i is stored on line i + 1.
inline constexpr std::array<OptionBox, kOptionCount> kOptionBoxes{{
    {"clvrend", "Lade vorgerenderte Karte falls vorhanden"},
    {"csvrend", "Speichere vorgerenderte Karte"},
    {"csound", "Sound"},
    {"cmiddle", "Mittlere Maustaste zum Scrollen benutzen"},
    {"Caclose", "Automatisches schlie\xDF"
                "en nach Speichern"},
    {"Cautosave", "Autosave Unterbinden"},
    {"carmymove", "Bewegte Einheiten"},
    {"cverschieb", "Dialogboxen im Spiel sind verschiebbar"},
    {"ctruppe", "Truppen Optionen anzeigen, wenn kein Geb\xE4ude"},
    {"ceinhneu", "Nach Rundenende Einheiten und Geb\xE4ude neu zeichnen"},
    {"cshowaimove", "Zeige jede Einheitenbewegung der KI"},
    {"carmyoptimize", "Optimiere Grafik der Einheiten am Rundenende"},
    {"cimppath", "Verbessertes Pathfinding"},
}};

// Indexes into kOptionBoxes and OptionStates.
namespace option {
inline constexpr std::size_t kLoadPrerenderedMap = 0;   // clvrend
inline constexpr std::size_t kSavePrerenderedMap = 1;   // csvrend
inline constexpr std::size_t kSound = 2;                // csound
inline constexpr std::size_t kMiddleButtonScroll = 3;   // cmiddle
inline constexpr std::size_t kCloseAfterSave = 4;       // Caclose
inline constexpr std::size_t kNoAutosave = 5;           // Cautosave
inline constexpr std::size_t kAnimateMoves = 6;         // carmymove
inline constexpr std::size_t kMovableDialogs = 7;       // cverschieb
inline constexpr std::size_t kTroopOptions = 8;         // ctruppe
inline constexpr std::size_t kRedrawAfterRound = 9;     // ceinhneu
inline constexpr std::size_t kShowComputerMoves = 10;   // cshowaimove
inline constexpr std::size_t kOptimiseFigures = 11;     // carmyoptimize
inline constexpr std::size_t kImprovedPathfinding = 12; // cimppath
} // namespace option

// The debug box is never stored.
inline constexpr OptionBox kDebugOptionBox{"cdebug", "Debug modus (nicht empfohlen)"};

using OptionStates = std::array<bool, kOptionCount>;

// Index of a box by its control name, or kOptionCount when there is none.
std::size_t optionIndex(std::string_view name);

// Missing lines read as unchecked.
OptionStates readOptions(const LineStore& options);
// Writes "0" into lines 1 to 13, then "1" into the line of every checked box.
// A store with fewer lines (an empty, cut or damaged file) first gets the
// missing ones, line 0 as kOptionsTitle when it is missing too, so every
// option is kept; lines after line 13 stay as they are.
void writeOptions(LineStore& options, const OptionStates& states);
// writeOptions, then saves all lines to root/options.dat within the scope.
void saveOptions(LineStore& options, const OptionStates& states, const std::filesystem::path& root,
                 const WriteScope& scope);

// Line 0 of the options a data set gets when it has no options.dat.
inline constexpr std::string_view kOptionsTitle = "Vallorn Optionen";
// The options of a missing options.dat: the title line and every box unchecked.
LineStore defaultOptions();

} // namespace vallorn
