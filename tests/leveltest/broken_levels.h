// SPDX-License-Identifier: GPL-2.0-or-later
// One good level (the minimal set's two-player level, with the game
// fixture's tiles and figures) broken one way per case, with the findings
// the check gives for each fault. The level test's table and the test that
// starts each broken level in the game share it.
#pragma once

#include "document/level_document.h"

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vallorn::brokenlevels {

// Keeps a table of edits, each of which spoils a good level or its data folder in one way, with
// the German messages expected for it. A test takes one entry, lets changeData alter the scratch
// folder if it is set, loads the level, applies change and looks for each finding among the lines
// of the check. The edits reach their line by counting from a section header or an entry key, so
// they depend on the layout of the minimal level.
struct Fault {
    // Also used as the level's file name and, with dashes turned to underscores, as part of the
    // test's name. It must be unique and keep to letters, digits and dashes.
    const char* name;
    // Called without a check for empty, so a case that only touches the data folder still needs a
    // lambda that does nothing; an empty function would throw.
    std::function<void(LevelDocument&)> change;
    std::vector<std::string> findings; // each must be one line of the output (CP1252)
    // Runs before the level is loaded. Cases that leave it out get an empty function, which the
    // fixture skips.
    std::function<void(const std::filesystem::path&)> changeData = nullptr;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
inline void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

// With k = 1 this is the size line and with k = 2 the first map row, so map row n, counted from 1,
// lies at n + 1: k = 5 is row 4.
inline int at(const LevelDocument& level, const char* header, int k) { return level.FindSection(header) + k; }

// Grid rows of `cells` "ll" cells, the odd ones one cell longer, for a map
// of that many columns.
inline void wideMap(LevelDocument& level, int cells) {
    const int header = level.FindSection("[landscape]");
    // For 78 cells the width is 2340. The height of 150 at 30 pixels a tile gives 5 map rows,
    // which are the ten grid rows written below.
    level.Put(header + 1, std::to_string(cells * 30) + " 0150 0030 0030");
    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x <= cells; ++x)
            row += "ll   ";
        level.Put(header + 2 + y, row);
    }
}

// Starts with the closing quote, because each case puts the opening quote and the refused value in
// front: "'rot" becomes "'rot' ist kein ...".
inline const char* const kNotInteger = "' ist kein g\xFCltiger Integerwert";

inline const std::vector<Fault>& faults() {
    // Built on the first call, and one table for all files that include this header. The texts are
    // CP1252 bytes written as hex escapes. A literal is split where the next letter is itself a
    // hex digit, as in "gr\xF6\xDF" "er", since the escape would otherwise swallow the e.
    static const std::vector<Fault> table = {
        {"zeile-fehlt", [](LevelDocument& l) { l.Delete(at(l, "[landscape]", 11)); },
         {"In [landscape] fehlen Kartenzeilen: 10 n\xF6tig, 9 vorhanden"}},
        {"zeile-kurz", [](LevelDocument& l) { l.Put(at(l, "[landscape]", 5), "ll   ll   ll   ll   "); },
         {"Kartenzeile 4 in [landscape] ist zu kurz: Feld 5 fehlt"}},
        {"gelaende-unbekannt", [](LevelDocument& l) { l.Put(at(l, "[landscape]", 4), "ll   zz   ll   ll   ll   ll   "); },
         {"Das Gel\xE4nde [zz] in Kartenzeile 3 hat keinen Eintrag in landscape\\config.dat",
          "Das Gel\xE4nde [zz] in Kartenzeile 3 hat kein Bild landscape\\zz.bmp"}},
        {"kachel-fehlt", [](LevelDocument&) {},
         {"Das Gel\xE4nde [wf] in Kartenzeile 6 hat kein Bild landscape\\wf.bmp"},
         [](const std::filesystem::path& data) { std::filesystem::remove(data / "landscape" / "wf.bmp"); }},
        {"besitzer-12", [](LevelDocument& l) { l.Put(l.FindEntry(l.FindSection("[objects]"), "[02-08]") + 2, "12"); },
         {"Das Geb\xE4ude [02-08] geh\xF6rt Spieler 12, der Level hat nur 2 Spieler"}},
        {"besitzer-3", [](LevelDocument& l) { l.Put(l.FindEntry(l.FindSection("[objects]"), "[02-08]") + 2, "3"); },
         {"Das Geb\xE4ude [02-08] geh\xF6rt Spieler 3, der Level hat nur 2 Spieler"}},
        {"gold-text", [](LevelDocument& l) { l.SetSectionLine("[player-1]", 2, "600 Gold"); },
         {std::string("In [player-1], Zeile 2: '600 Gold") + kNotInteger}},
        {"farbe-rot", [](LevelDocument& l) { l.SetSectionLine("[player-colors]", 1, "rot"); },
         {std::string("In [player-colors], Zeile 1: 'rot") + kNotInteger}},
        {"version-abc", [](LevelDocument& l) { l.SetSectionLine("[level-info]", 2, "abc"); },
         {std::string("In [level-info], Zeile 2: 'abc") + kNotInteger}},
        {"nul-byte",
         [](LevelDocument& l) {
             // The length 4 keeps the zero byte, where a plain C string would end, and the split
             // keeps the 5 out of the octal escape. The finding shows the byte as #0, hence 00#05.
             l.Put(l.FindEntry(l.FindSection("[army]"), "[04-04]") + 3, std::string("00\0" "5", 4));
         },
         {std::string("In [army], Eintrag [04-04], Zeile 3: '00#05") + kNotInteger}},
        {"kachel-0", [](LevelDocument& l) { l.Put(at(l, "[landscape]", 1), "0180 0150 0000 0030"); },
         {"Die Kachelgr\xF6\xDF"
          "e 0 x 30 in [landscape] ist ung\xFCltig: erlaubt sind 1 bis 1024 Pixel"}},
        {"groesse-negativ", [](LevelDocument& l) { l.Put(at(l, "[landscape]", 1), "-180 0150 0030 0030"); },
         {"Die Kartengr\xF6\xDF"
          "e -180 x 150 (Kacheln 30 x 30) in [landscape] ist ung\xFCltig"}},
        {"spalten-78", [](LevelDocument& l) { wideMap(l, 78); },
         {"Die Karte ist mit 78 x 5 Feldern gr\xF6\xDF"
          "er als erlaubt (h\xF6"
          "chstens 77 x 50)."}},
        {"spalten-99", [](LevelDocument& l) { wideMap(l, 99); },
         {"Die Karte ist mit 99 x 5 Feldern gr\xF6\xDF"
          "er als erlaubt (h\xF6"
          "chstens 77 x 50)."}},
        {"truppe-kurz",
         [](LevelDocument& l) {
             const int key = l.FindEntry(l.FindSection("[army]"), "[01-04]");
             l.DeleteLines(key + 4, 5); // "0000" to "#"
         },
         {"Der Eintrag [01-04] in [army] ist zu kurz: Zeile 4 fehlt"}},
        {"truppe-ohne-hash",
         [](LevelDocument& l) { l.Delete(l.FindEntry(l.FindSection("[army]"), "[04-04]") + 8); },
         {"Der Eintrag [04-04] in [army] endet nicht mit #"}},
        {"gebaeude-typ-7", [](LevelDocument& l) { l.Put(l.FindEntry(l.FindSection("[objects]"), "[02-08]") + 1, "7"); },
         {"Das Geb\xE4ude [02-08] hat den Typ 7, den es in figures\\config-objects.dat nicht gibt"}},
        {"abschnitt-doppelt",
         [](LevelDocument& l) {
             // Adds a complete second section, from its header to the closing ##, so that the
             // repeated header is the fault and not a section cut short.
             for (const char* line : {"[winlevel]", "0", "00000000", "0", "00000000", "0", "000", "1", "1", "0", "0", "##"})
                 l.Add(line);
         },
         {"Der Abschnitt [winlevel] steht 2-mal in der Datei"}},
        {"beschreibung-kopf", [](LevelDocument& l) { l.SetSectionLine("[description]", 2, "[Hinweis]"); },
         {"Zeile 2 in [description] liest sich als Abschnitt: [Hinweis]"}},
        {"truppentyp-fehlt", [](LevelDocument& l) { l.Put(l.FindEntry(l.FindSection("[army]"), "[04-04]") + 1, "099"); },
         {"Die Einheit [04-04] hat den Typ [099], den es in figures\\config.dat nicht gibt"}},
        {"bild-fehlt", [](LevelDocument&) {}, {"Das Bild figures\\ritter.bmp des Einheitentyps [001] fehlt"},
         [](const std::filesystem::path& data) { std::filesystem::remove(data / "figures" / "ritter.bmp"); }},
        {"bild-rechts-fehlt", [](LevelDocument&) {},
         {"Das Bild figures\\ritter-r.bmp des Einheitentyps [001] fehlt"},
         [](const std::filesystem::path& data) { std::filesystem::remove(data / "figures" / "ritter-r.bmp"); }},
    };
    // The reference stays valid until the program ends, because the table is static.
    return table;
}

} // namespace vallorn::brokenlevels
