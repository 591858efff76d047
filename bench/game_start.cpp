// SPDX-License-Identifier: GPL-2.0-or-later
// The game start on the large bundled level, from the setup panel's start
// button to the first player's turn (bgamestart1Click: the level read and
// checked, the game data set up, the landscape rendered, the figures drawn,
// the first turn shown), against the rendering of the same landscape alone,
// measured in the same iteration: `ratio` is everything but the rendering
// over the rendering. The rendering alone draws into the picture the start
// drew, so it meets no fresh memory; the start's own rendering and its copy
// of the picture into the map picture do.
//
// The bundled data set is read from $VALLORN_GAMEDATA, else from the build's
// gamedata folder; it is not written to (no autosave, no map picture saved).
#include "bench/large_level.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "ge2/tge2.h"
#include "platform/scripted_platform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vallorn;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point begin) {
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

void BM_GameStartAgainstRender(benchmark::State& state) {
    double startSeconds = 0;
    double renderSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ostringstream log;
        platform::ScriptedPlatform platform{log};
        auto program = std::make_unique<game::GameProgram>(
            std::vector<std::string>{bench::gameData().string()}, platform);
        program->activate();
        game::Tfmain& fmain = program->fmain();
        state.ResumeTiming();
        bench::startLargeLevel(
            fmain,
            [&](const char* operation) {
                const bool timed = std::string_view(operation) == "bgamestart1Click";
                const auto begin = Clock::now();
                fmain.call(operation);
                if (timed) startSeconds += secondsSince(begin);
            },
            [&] { return log.str(); });
        const auto begin = Clock::now();
        program->ge2().call("RenderClick");
        renderSeconds += secondsSince(begin);
        benchmark::DoNotOptimize(program->ge2().output()->row(0));
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["start_ms"] = startSeconds / iterations * 1000;
    state.counters["render_ms"] = renderSeconds / iterations * 1000;
    state.counters["ratio"] = renderSeconds > 0 ? (startSeconds - renderSeconds) / renderSeconds : 0;
}
BENCHMARK(BM_GameStartAgainstRender)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
