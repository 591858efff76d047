// SPDX-License-Identifier: GPL-2.0-or-later
// One good level (the minimal set's two-player level, with the game
// fixture's tiles and figures) broken one way per case: each fault gives its
// finding in the level test, in the check of the level file and in the
// data-set check's level step, and the test does not pass.
#include "datacheck/data_check.h"
#include "document/level_document.h"
#include "leveltest/level_check.h"
#include "leveltest/level_test.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vallorn {
namespace {

namespace fs = std::filesystem;
using testsupport::ScratchData;

struct Fault {
    const char* name;
    std::function<void(LevelDocument&)> change;
    std::vector<std::string> findings; // each must be one line of the output (CP1252)
    std::function<void(const fs::path&)> changeData = nullptr;
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

int at(const LevelDocument& level, const char* header, int k) { return level.FindSection(header) + k; }

// Grid rows of `cells` "ll" cells, the odd ones one cell longer, for a map
// of that many columns.
void wideMap(LevelDocument& level, int cells) {
    const int header = level.FindSection("[landscape]");
    level.Put(header + 1, std::to_string(cells * 30) + " 0150 0030 0030");
    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x <= cells; ++x)
            row += "ll   ";
        level.Put(header + 2 + y, row);
    }
}

const char* const kNotInteger = "' ist kein g\xFCltiger Integerwert";

const std::vector<Fault>& faults() {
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
         [](const fs::path& data) { fs::remove(data / "landscape" / "wf.bmp"); }},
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
             for (const char* line : {"[winlevel]", "0", "00000000", "0", "00000000", "0", "000", "1", "1", "0", "0", "##"})
                 l.Add(line);
         },
         {"Der Abschnitt [winlevel] steht 2-mal in der Datei"}},
        {"beschreibung-kopf", [](LevelDocument& l) { l.SetSectionLine("[description]", 2, "[Hinweis]"); },
         {"Zeile 2 in [description] liest sich als Abschnitt: [Hinweis]"}},
        {"truppentyp-fehlt", [](LevelDocument& l) { l.Put(l.FindEntry(l.FindSection("[army]"), "[04-04]") + 1, "099"); },
         {"Die Einheit [04-04] hat den Typ [099], den es in figures\\config.dat nicht gibt"}},
        {"bild-fehlt", [](LevelDocument&) {}, {"Das Bild figures\\ritter.bmp des Einheitentyps [001] fehlt"},
         [](const fs::path& data) { fs::remove(data / "figures" / "ritter.bmp"); }},
        {"bild-rechts-fehlt", [](LevelDocument&) {},
         {"Das Bild figures\\ritter-r.bmp des Einheitentyps [001] fehlt"},
         [](const fs::path& data) { fs::remove(data / "figures" / "ritter-r.bmp"); }},
    };
    return table;
}

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string shown(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += "  " + line + "\n";
    return all;
}

class BrokenLevels : public ::testing::TestWithParam<Fault> {
  protected:
    void SetUp() override {
        if (GetParam().changeData) GetParam().changeData(data_.path());
        level_.LoadFromFile(data_.path() / "levels" / "mini.lev");
        GetParam().change(level_);
    }
    ScratchData data_{{"minimal", "game"}};
    LevelDocument level_;
};

TEST_P(BrokenLevels, TheLevelTestReportsTheFault) {
    LevelDocument level = level_;
    // The size line is refused before the test, as the editor refuses to open the level.
    const LevelFileCheck checked = checkLevelDocument(level, LevelTestTables::load(data_.path()));
    EXPECT_FALSE(checked.passed) << shown(checked.messages);
    for (const std::string& finding : GetParam().findings)
        EXPECT_TRUE(holds(checked.messages, finding)) << finding << "\nin\n" << shown(checked.messages);
}

TEST_P(BrokenLevels, TheCheckOfTheFileReportsTheFault) {
    const fs::path file = data_.path() / "levels" / (std::string(GetParam().name) + ".lev");
    level_.SaveToFile(file);
    const LevelFileCheck checked = checkLevelFile(file, LevelTestTables::load(data_.path()));
    EXPECT_FALSE(checked.passed) << shown(checked.messages);
    for (const std::string& finding : GetParam().findings)
        EXPECT_TRUE(holds(checked.messages, finding)) << finding << "\nin\n" << shown(checked.messages);
}

TEST_P(BrokenLevels, TheDataSetCheckReportsTheFaultAtTheLevel) {
    const std::string name = std::string(GetParam().name) + ".lev";
    level_.SaveToFile(data_.path() / "levels" / name);
    std::vector<std::string> atLevel;
    for (const datacheck::Finding& finding : datacheck::checkDataSet(data_.path()))
        if (finding.file == "levels\\" + name) atLevel.push_back(finding.text);
    for (const std::string& finding : GetParam().findings)
        EXPECT_TRUE(holds(atLevel, finding)) << finding << "\nin\n" << shown(atLevel);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenLevels, ::testing::ValuesIn(faults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The good level itself passes all three, so each case's finding is its fault's.
TEST(BrokenLevelsBase, TheUnbrokenLevelPasses) {
    ScratchData data({"minimal", "game"});
    const LevelFileCheck checked =
        checkLevelFile(data.path() / "levels" / "mini.lev", LevelTestTables::load(data.path()));
    EXPECT_TRUE(checked.passed) << shown(checked.messages);
    for (const datacheck::Finding& finding : datacheck::checkDataSet(data.path()))
        EXPECT_NE(finding.file, "levels\\mini.lev") << finding.text;
}

} // namespace
} // namespace vallorn
