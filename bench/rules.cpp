// SPDX-License-Identifier: GPL-2.0-or-later
// sortarmies on 500 army entries standing in reverse row order.
#include "game/rules/army_entries.h"
#include "text/delphi.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vallorn;

// Builds a level document whose army entries run from the bottom row up, then times how long
// sortarmies takes to put a copy of it in order.
LevelDocument reversedArmies(int entries) {
    std::vector<std::string> lines{"[landscape]", "2310 1500 0030 0030", "##", "[objects]", "##", "[army]"};
    for (int k = 0; k < entries; ++k) {
        // With 500 entries, k = 0 to 4 give row 99, k = 5 gives 98 and k = 499 gives 99 - 99 = 0.
        const int row = 99 - k * 100 / entries; // 99 down to 0, several entries per row
        lines.insert(lines.end(),
                     {LevelDocument::CellKey(k % 77, row), "001", "1", "0001", "0000", "l", "010", "?", "#"});
    }
    lines.insert(lines.end(), {"##", "[player-colors]", "255", "##"});
    return LevelDocument(lines);
}

void BM_SortArmiesReversed(benchmark::State& state) {
    const LevelDocument original = reversedArmies(static_cast<int>(state.range(0)));
    const GameTables tables;
    for (auto _ : state) {
        // An already sorted document would be a different workload, so every iteration starts from
        // the reversed one, copied while the clock is stopped.
        state.PauseTiming();
        LevelDocument level = original;
        state.ResumeTiming();
        const rules::RulesContext ctx{level, tables, rules::Options{}, {}, {}};
        rules::sortarmies(ctx);
        benchmark::DoNotOptimize(level.lines().data());
    }
}
BENCHMARK(BM_SortArmiesReversed)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
