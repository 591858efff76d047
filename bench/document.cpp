// SPDX-License-Identifier: GPL-2.0-or-later
// Section lookups and a full "[army]" walk on a large level: 77 by 50 hexes,
// 500 troops, the sections in the order the editor writes them and the game
// sections appended, as a running game holds it.
#include "document/level_document.h"
#include "document/sections.h"
#include "text/delphi.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vallorn;

LevelDocument makeLevel(int columns, int rows, int armies) {
    LevelDocument doc;
    doc.Add("[landscape]");
    doc.Add(text::zeropad(columns * 30, 4) + " " + text::zeropad(rows * 30, 4) + " 0030 0030");
    std::string row;
    for (int c = 0; c < columns; ++c)
        row += c % 7 == 3 ? "wa   " : "ll   ";
    for (int r = 0; r < 2 * rows; ++r)
        doc.Add(row);
    doc.Add("##");
    for (const char* line :
         {"[description]",
          "Ein gro\xDF"
          "es Land.",
          "##", "[winlevel]", "0", "00000000", "0", "00000000", "0", "000", "1", "1", "0", "0", "##"})
        doc.Add(line);
    for (int p = 1; p <= 9; ++p) {
        doc.Add(sections::playerHeader(p));
        for (const char* line :
             {"Spieler", "00001000", "00000100", "00000500", "00000050", "00010", "001;002;"})
            doc.Add(line);
        doc.Add("##");
    }
    for (const char* line : {"[player-options]", "9", "1", "##", "[objects]"})
        doc.Add(line);
    for (int i = 0; i < 60; ++i) {
        doc.Add(LevelDocument::CellKey(i % columns, (i * 7) % (2 * rows)));
        for (const char* line : {"4", "1", "0000500", "*001;", "#"})
            doc.Add(line);
    }
    doc.Add("##");
    doc.Add("[army]");
    for (int i = 0; i < armies; ++i) {
        doc.Add(LevelDocument::CellKey(i % columns, (i / columns) * 2 % (2 * rows)));
        doc.Add(text::zeropad(i % 3 + 1, 3));
        doc.Add(text::intToStr(i % 9 + 1));
        doc.Add(text::zeropad(i % 50 + 1, 4));
        for (const char* line : {"0000", "l", "8", "?", "#"})
            doc.Add(line);
    }
    doc.Add("##");
    for (const char* line :
         {"[player-colors]", "255", "16711680", "32768", "16776960", "8421504", "65535", "32896", "65280",
          "8388736", "##", "[level-info]", "01.01.2026", "002", "##", "[ai-settings]"})
        doc.Add(line);
    for (int p = 1; p <= 9; ++p)
        doc.Add("22");
    for (const char* line : {"##", "[valid-level]", "y", "##", "[develop-disallow]"})
        doc.Add(line);
    for (int p = 1; p <= 9; ++p)
        doc.Add("");
    doc.Add("##");
    sections::appendGameSections(doc, "011111111", "grosses-land.lev");
    return doc;
}

const LevelDocument& level() {
    static const LevelDocument doc = makeLevel(77, 50, 500);
    return doc;
}

void BM_FindSectionArmy(benchmark::State& state) {
    const LevelDocument& doc = level();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.FindSection(sections::kArmy));
}
BENCHMARK(BM_FindSectionArmy);

void BM_FindSectionGameOptions(benchmark::State& state) {
    const LevelDocument& doc = level();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.FindSection(sections::kGameOptions));
}
BENCHMARK(BM_FindSectionGameOptions);

// One scan of the whole document for a header it does not hold: the search
// FindSection makes when it has no kept answer (findLine), and the unit the
// other benchmarks give their operations' times in.
void BM_FindSectionMissing(benchmark::State& state) {
    const LevelDocument& doc = level();
    for (auto _ : state)
        benchmark::DoNotOptimize(findLine(doc, "[campaign]"));
}
BENCHMARK(BM_FindSectionMissing);

// What the end of a round does per player: find "[army]", visit every entry
// and convert its owner and troop size.
void BM_WalkArmy(benchmark::State& state) {
    const LevelDocument& doc = level();
    for (auto _ : state) {
        std::int64_t units = 0;
        int entries = 0;
        doc.ForEachEntry(doc.FindSection(sections::kArmy), [&](int key) {
            ++entries;
            if (text::strToInt(doc.Get(key + sections::army::kOwner)) == 1)
                units += text::strToInt(doc.Get(key + sections::army::kUnits));
            return true;
        });
        benchmark::DoNotOptimize(units);
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_WalkArmy);

void BM_FindEntryLastArmy(benchmark::State& state) {
    const LevelDocument& doc = level();
    const std::string key = doc.Get(doc.FindSection("[player-colors]") - 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.FindEntry(doc.FindSection(sections::kArmy), key));
}
BENCHMARK(BM_FindEntryLastArmy);

} // namespace
