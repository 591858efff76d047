// SPDX-License-Identifier: GPL-2.0-or-later
// The level test and the building order on a 77 x 50 level with a troop on
// every hex (3,850 troops) and 400 buildings, each measured against one scan
// of the same document for a missing header. The counter "ratio" is the
// operation's time over the scan's, taken in the same iterations so both see
// the same state of the machine.
#include "document/sections.h"
#include "leveltest/level_preparation.h"
#include "text/delphi.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace vallorn {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kColumns = 77;
constexpr int kRows = 50;
constexpr int kBuildings = 400;

// Takes the vector by value so that a braced list can be passed directly and its strings moved
// into the store.
LineStore lines(std::vector<std::string> v) {
    LineStore store;
    store.assign(std::move(v));
    return store;
}

// Built in memory, so this benchmark reads no data set. The codes level() writes (ll, 001 and 1)
// each need an entry here; a new code there needs one too.
LevelTestTables tables() {
    LevelTestTables t;
    t.landconfig = lines({"[ll]", "6", "1", "0", "1", "-"});
    t.figuresconfig =
        lines({"[001]", "r.bmp", "Ritter", "1", "-", "010 005 003 008", "000;000;000;", "20", "0", "-"});
    t.objconfig =
        lines({"[1]", "1", "0", "[2]", "1", "0", "[3]", "1", "0", "[4]", "1", "0", "[5]", "1", "0"});
    t.tecno = lines({"001", "Bergbau", "100", "0", "000", "0", "-"});
    return t;
}

// Buildings in rows chosen so that `inversions` pairs stand out of row order.
LevelDocument level(int inversions) {
    std::vector<std::string> l{"[landscape]", "2310 0750 0030 0030"};
    std::string row;
    // The bound is inclusive: a row gets 78 cells of five characters, one more than the 77 columns
    // that receive troops.
    for (int x = 0; x <= kColumns; ++x)
        row += "ll   ";
    for (int y = 0; y < kRows; ++y)
        l.push_back(row);
    l.push_back("##");
    l.insert(l.end(), {"[winlevel]", "1", "00000100", "0", "0", "0", "000", "0", "1", "0", "0", "##"});
    for (int p = 1; p <= 9; ++p)
        l.insert(l.end(), {"[player-" + text::intToStr(p) + "]", "Spieler", "00001000", "00000100",
                           "00000500", "00000050", "00010", "", "##"});
    l.insert(l.end(), {"[player-options]", "2", "1", "##", "[objects]"});
    // Sorted rows, then `inversions` adjacent swaps from the end.
    std::vector<int> rows;
    // Integer division gives eight buildings in succession the same row: i = 0 to 7 yield 0, i = 8
    // yields 1, i = 399 yields 49.
    for (int i = 0; i < kBuildings; ++i)
        rows.push_back(i * kRows / kBuildings);
    int swaps = 0;
    // Only strictly ascending neighbours are swapped, so each swap adds exactly one inversion and
    // equal rows add none. For 1035, the first two passes each carry a 0 back over the 392 larger
    // rows, and the third stops after 251 swaps. With 0 the loop is never entered; the limit on
    // passes ends it if more inversions are asked for than the rows allow.
    for (int pass = 0; swaps < inversions && pass < kBuildings; ++pass)
        for (int i = 0; i + 1 < kBuildings && swaps < inversions; ++i)
            if (rows[i] < rows[i + 1]) {
                std::swap(rows[i], rows[i + 1]);
                ++swaps;
            }
    // In the sorted case the eight buildings of a row have consecutive i, so i % 77 puts them in
    // different columns and no two share a hex.
    for (int i = 0; i < kBuildings; ++i)
        l.insert(l.end(), {LevelDocument::CellKey(i % kColumns, rows[static_cast<std::size_t>(i)]), "1",
                           i % 2 ? "1" : "2", "#"});
    l.insert(l.end(), {"##", "[army]"});
    // Nine lines for each of 3,850 troops make 34,650 lines, the bulk of what the scan reads.
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kColumns; ++x)
            l.insert(l.end(), {LevelDocument::CellKey(x, y), "001", (x + y) % 2 ? "1" : "2", "0005", "0000",
                               "l", "8", "?", "#"});
    l.push_back("##");
    l.insert(l.end(), {"[player-colors]", "255", "1", "2", "3", "4", "5", "6", "7", "8", "##"});
    l.insert(l.end(), {"[level-info]", "01.01.2027", "002", "##", "[ai-settings]"});
    for (int p = 1; p <= 9; ++p)
        l.push_back("22");
    l.insert(l.end(), {"##", "[valid-level]", "n", "##", "[develop-disallow]"});
    for (int p = 1; p <= 9; ++p)
        l.push_back("");
    l.insert(l.end(), {"##", "[description]", "Benchmark", "##"});
    LevelDocument doc;
    doc.assign(std::move(l));
    return doc;
}

// `op` may change its document, so each iteration works on a new copy, made while the timer is
// paused. The scan then reads the document as `op` left it. The time the library reports covers
// both; only the counter separates them, as a quotient of the summed times.
template <typename Operation>
void againstScan(benchmark::State& state, const LevelDocument& fresh, Operation op) {
    double operationSeconds = 0;
    double scanSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        LevelDocument doc = fresh;
        state.ResumeTiming();
        const auto begin = Clock::now();
        op(doc);
        const auto done = Clock::now();
        // No section written by level() has this header, so the scan cannot end early at a match.
        benchmark::DoNotOptimize(findLine(doc, "[nicht-vorhanden]"));
        const auto scanned = Clock::now();
        operationSeconds += std::chrono::duration<double>(done - begin).count();
        scanSeconds += std::chrono::duration<double>(scanned - done).count();
    }
    state.counters["ratio"] = operationSeconds / scanSeconds;
}

// The tables, the level and the trial run come before the state loop and are therefore not timed.
void BM_LevelTest(benchmark::State& state) {
    const LevelTestTables t = tables();
    const LevelDocument fresh = level(0);
    LevelDocument check = fresh;
    if (!levelTestPassed(runLevelTest(check, t))) state.SkipWithError("the benchmark level has findings");
    againstScan(state, fresh, [&](LevelDocument& doc) { benchmark::DoNotOptimize(runLevelTest(doc, t)); });
}
BENCHMARK(BM_LevelTest)->Unit(benchmark::kMicrosecond);

void BM_BuildingOrder(benchmark::State& state) {
    const LevelDocument fresh = level(1035);
    LevelDocument check = fresh;
    // The trial run expects one move per inversion, so this number must change together with the
    // argument of level() above.
    if (optimiseBuildings(check).moves != 1035)
        state.SkipWithError("the benchmark level has another number of inversions");
    againstScan(state, fresh, [&](LevelDocument& doc) { benchmark::DoNotOptimize(optimiseBuildings(doc)); });
}
BENCHMARK(BM_BuildingOrder)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vallorn
