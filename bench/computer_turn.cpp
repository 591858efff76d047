// SPDX-License-Identifier: GPL-2.0-or-later
// The computer player on the bundled levels, every player a computer:
//  - one whole computer turn on the large level (the hand-over timer to the
//    next hand-over), with and without "Verbessertes Pathfinding", as a
//    share of the 500 ms hand-over delay;
//  - the distribution of the turn times over a 200-round game;
//  - simulate's throughput in rounds per second on each bundled level.
#include "bench/large_level.h"
#include "game/simulation/simulation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace vallorn;

std::unique_ptr<game::Simulation> startGame(const char* level, bool improvedPathfinding, std::uint32_t seed) {
    auto simulation = std::make_unique<game::Simulation>(game::SimulationSettings{
        bench::gameData() / "levels" / level, bench::gameData(), 1000, seed, improvedPathfinding});
    simulation->start();
    return simulation;
}

// One computer turn per iteration; a game that ends is started again with
// the next seed (not timed).
void BM_ComputerTurnLargeLevel(benchmark::State& state) {
    const bool improved = state.range(0) != 0;
    std::uint32_t seed = 1;
    auto simulation = startGame("grosses-land.lev", improved, seed);
    double seconds = 0;
    std::int64_t turns = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const bool played = simulation->playTurn();
        const auto end = std::chrono::steady_clock::now();
        if (!played) {
            state.PauseTiming();
            simulation = startGame("grosses-land.lev", improved, ++seed);
            state.ResumeTiming();
            continue;
        }
        seconds += std::chrono::duration<double>(end - begin).count();
        ++turns;
    }
    if (turns > 0)
        state.counters["share_of_500ms_percent"] = seconds / static_cast<double>(turns) / 0.5 * 100;
}
BENCHMARK(BM_ComputerTurnLargeLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 200-round game on the large level; the turn times' median, 90th and
// 99th percentile and maximum in milliseconds.
void BM_TurnTimesOver200Rounds(benchmark::State& state) {
    const bool improved = state.range(0) != 0;
    std::vector<double> times;
    for (auto _ : state) {
        const auto simulation = startGame("grosses-land.lev", improved, 1);
        times.clear();
        while (simulation->roundsPlayed() < 200) {
            const auto begin = std::chrono::steady_clock::now();
            if (!simulation->playTurn()) break;
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times.empty() ? 0.0 : times[static_cast<std::size_t>(q * (times.size() - 1))];
    };
    state.counters["turns"] = static_cast<double>(times.size());
    state.counters["p50_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = at(1.0);
}
BENCHMARK(BM_TurnTimesOver200Rounds)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// Rounds per second of a 30-round simulate (fewer when the game ends first).
void simulateRounds(benchmark::State& state, const char* level) {
    std::int64_t rounds = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        const auto simulation = startGame(level, false, 1);
        while (simulation->roundsPlayed() < 30 && simulation->playRound()) {
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        rounds += simulation->roundsPlayed();
    }
    state.counters["rounds_per_second"] = seconds > 0 ? static_cast<double>(rounds) / seconds : 0;
}
void BM_SimulateDuell(benchmark::State& state) {
    simulateRounds(state, "duell.lev");
}
void BM_SimulateInselreich(benchmark::State& state) {
    simulateRounds(state, "inselreich.lev");
}
void BM_SimulateGrossesLand(benchmark::State& state) {
    simulateRounds(state, "grosses-land.lev");
}
BENCHMARK(BM_SimulateDuell)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SimulateInselreich)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SimulateGrossesLand)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
