// SPDX-License-Identifier: GPL-2.0-or-later
// The end of a round on a large running game (77 x 50 hexes, nine players,
// 400 settlements with five extensions each, 2,000 troops): the whole round
// end (erbeendenClick of the last player) and each of its checks, every one
// side by side with one scan of the same document for a missing section
// header (findLine: FindSection keeps its answers, so asking it again would
// not scan). The counter "ratio" is the operation's time over the scan's, taken
// in the same iterations so both see the same state of the machine.
#include "bench/large_level.h"
#include "data/economy_tables.h"
#include "document/sections.h"
#include "game/fmain/figure_layer.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"
#include "text/delphi.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vallorn;
using Clock = std::chrono::steady_clock;

constexpr int kColumns = 77;
constexpr int kRows = 50;
constexpr int kSettlements = 400;
constexpr int kTroops = 2000;

std::string padded(std::int64_t value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') +
           text;
}

// The running game, with player 9 on turn, so ending his turn ends the round.
// The goals are set so that nobody meets them and the game goes on.
LevelDocument largeGame(const GameTables& tables) {
    std::vector<std::string> doc{"[landscape]",
                                 padded(kColumns * 30, 4) + " " + padded(kRows * 30, 4) + " 0030 0030"};
    std::string row;
    for (int x = 0; x < kColumns; ++x)
        row += "ll   ";
    for (int y = 0; y < 2 * kRows; ++y)
        doc.push_back(row);
    doc.insert(doc.end(), {"##", "[description]", "Gross.", "##", "[winlevel]", "1", "99999999", "1",
                           "99999999", "1", "001", "1", "1", "1", "1", "##"});
    for (int n = 1; n <= 9; ++n)
        doc.insert(doc.end(), {sections::playerHeader(n), "Spieler " + std::to_string(n), "00001000",
                               "00000100", "00000500", "00000050", "00010", "101;102;", "##"});
    doc.insert(doc.end(), {"[player-options]", "9", "1", "##", "[objects]"});
    const std::vector<int> records = extensionRecords(tables.citytec);
    for (int k = 0; k < kSettlements; ++k) {
        std::string extensions = "*";
        for (int e = 0; e < 5; ++e)
            sections::appendListEntry(extensions,
                                      extensionNumber(tables.citytec.Get(
                                          records[static_cast<std::size_t>((k + e) % records.size())])));
        doc.insert(doc.end(), {LevelDocument::CellKey(k % kColumns, k / kColumns * 2), k % 2 ? "3" : "4",
                               std::to_string(k % 9 + 1), "0001000", extensions, "#"});
    }
    doc.insert(doc.end(), {"##", "[army]"});
    const std::string unitType = text::copy(tables.figuresconfig.Get(0), 2, 3);
    for (int k = 0; k < kTroops; ++k)
        doc.insert(doc.end(), {LevelDocument::CellKey(k % kColumns, k / kColumns * 3 % (2 * kRows)), unitType,
                               std::to_string(k % 9 + 1), "0005", "0000", "l", k % 2 ? "1" : "3", "?", "#"});
    doc.insert(doc.end(), {"##", "[player-colors]", "255", "16711680", "32768", "16776960", "8421504",
                           "65535", "32896", "65280", "8388736", "##", "[level-info]", "15.12.2026", "002",
                           "##", "[valid-level]", "y", "##"});
    LevelDocument level(doc);
    sections::appendGameSections(level, "000000000", "gross.lev");
    level.SetSectionLine(sections::kGameOptions, sections::gameoptions::kCurrentPlayer, "9");
    return level;
}

struct RunningGame {
    std::ostringstream out;
    platform::ScriptedPlatform platform{out};
    game::GameProgram program{{bench::gameData().string()}, platform};
    LevelDocument start;

    RunningGame() {
        program.activate();
        game::Tfmain& fmain = program.fmain();
        if (!fmain.context().view.startupDone) throw std::runtime_error("start-up failed: " + out.str());
        fmain.control("Cautosave").setChecked(true);
        // The figures are neither sorted nor redrawn: both are options of their own, not the round end.
        fmain.control("carmyoptimize").setChecked(false);
        fmain.control("ceinhneu").setChecked(false);
        start = largeGame(fmain.context().tables);
        fmain.context().level = start;
    }
};

RunningGame& game() {
    static RunningGame running;
    return running;
}

// Runs `operation` and one scan for a missing header in each iteration;
// `fresh` restores the document first, outside both timings.
void againstScan(benchmark::State& state, const char* operation, bool fresh) {
    RunningGame& running = game();
    game::Tfmain& fmain = running.program.fmain();
    double operationSeconds = 0;
    double scanSeconds = 0;
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            fmain.context().level = running.start;
            fmain.context().game.gameOver = false;
            // A running game keeps the drawing list in step with the level
            // after every move; so does the restored one before the turn ends.
            game::rebuildDrawingList(fmain);
            state.ResumeTiming();
        }
        const auto begin = Clock::now();
        fmain.call(operation);
        const auto called = Clock::now();
        benchmark::DoNotOptimize(findLine(fmain.context().level, "[campaign]"));
        const auto scanned = Clock::now();
        operationSeconds += std::chrono::duration<double>(called - begin).count();
        scanSeconds += std::chrono::duration<double>(scanned - called).count();
    }
    if (fmain.context().game.gameOver) state.SkipWithError("the game ended; the goals should keep it going");
    state.counters["ratio"] = operationSeconds / scanSeconds;
}

void BM_FindSectionMissing(benchmark::State& state) {
    const LevelDocument& level = game().start;
    for (auto _ : state)
        benchmark::DoNotOptimize(findLine(level, "[campaign]"));
}
BENCHMARK(BM_FindSectionMissing)->Unit(benchmark::kMicrosecond);

void BM_RoundEnd(benchmark::State& state) {
    againstScan(state, "erbeendenClick", true);
    if (game().program.fmain().context().level.SectionLine(sections::kGameOptions, 2) != "1")
        state.SkipWithError("the round did not end");
}
BENCHMARK(BM_RoundEnd)->Unit(benchmark::kMicrosecond);

void BM_Eresakt(benchmark::State& state) {
    againstScan(state, "eresaktClick", true);
}
BENCHMARK(BM_Eresakt)->Unit(benchmark::kMicrosecond);

void BM_Esplebt(benchmark::State& state) {
    againstScan(state, "esplebtClick", false);
}
BENCHMARK(BM_Esplebt)->Unit(benchmark::kMicrosecond);

void BM_Chkgewbed(benchmark::State& state) {
    againstScan(state, "chkgewbedClick", false);
}
BENCHMARK(BM_Chkgewbed)->Unit(benchmark::kMicrosecond);

void BM_Epoints(benchmark::State& state) {
    againstScan(state, "epointsClick", false);
}
BENCHMARK(BM_Epoints)->Unit(benchmark::kMicrosecond);

} // namespace
