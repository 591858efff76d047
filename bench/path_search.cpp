// SPDX-License-Identifier: GPL-2.0-or-later
// The distance field of the path search: the bucket-queue search against the
// alternating sweeps (capped at 100 passes, as a computer player once ran
// them) on the large bundled level, army and target at opposite corners, and
// on a winding corridor of the largest map size. The ratio of the two
// timings in one run is the figure to watch.
#include "game/rules/path_search.h"
#include "bench/large_level.h"
#include "document/sections.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

using namespace vallorn;
using rules::DistanceField;
using rules::PathRequest;

struct Map {
    rules::MovementTables tables;
    std::int64_t columns = 0;
    std::int64_t gridRows = 0;
    PathRequest request;
};

// The movement tables of the started large level; every troop blocks its cell.
const Map& largeLevel() {
    static const Map map = [] {
        std::ostringstream log;
        platform::ScriptedPlatform platform(log);
        platform.setScreenSize({1024, 768});
        game::GameProgram program(std::vector<std::string>{bench::gameData().string()}, platform);
        program.activate();
        game::Tfmain& fmain = program.fmain();
        bench::startLargeLevel(
            fmain, [&](const char* op) { fmain.call(op); }, [&] { return log.str(); });
        Map m;
        m.tables = fmain.context().game.movementTables;
        const sections::MapDimensions d = sections::mapDimensions(fmain.context().level);
        m.columns = d.cellsPerRow();
        m.gridRows = d.gridRows();
        m.request.movementClass = 1;
        // The army on the first land cell from the top left; the target on
        // the land cell farthest from it by movement points.
        for (std::int64_t y = 0; y < m.gridRows && m.request.army == sections::MapPosition{}; ++y)
            for (std::int64_t x = 0; x < m.columns; ++x)
                if (m.tables.passable(x, y, 1)) {
                    m.request.army = {x, y};
                    break;
                }
        PathRequest outward{{-1, -1}, m.request.army, 1, {}};
        DistanceField field = rules::prepareField(m.columns, m.gridRows, m.tables, outward);
        rules::searchField(field, m.tables);
        std::uint16_t farthest = 0;
        for (std::int64_t y = 0; y < m.gridRows; ++y)
            for (std::int64_t x = 0; x < m.columns; ++x)
                if (field.at({x, y}) < DistanceField::kArmyUnreached && field.at({x, y}) >= farthest) {
                    farthest = field.at({x, y});
                    m.request.target = {x, y};
                }
        return m;
    }();
    return map;
}

// Open bands of two grid rows between walls of two that open at one end,
// alternately left and right; the army at the top, the target at the bottom.
const Map& corridor() {
    static const Map map = [] {
        Map m;
        m.columns = 77;
        m.gridRows = 100;
        m.tables.reset(m.columns, m.gridRows / 2);
        for (std::int64_t y = 0; y < m.gridRows; ++y)
            for (std::int64_t x = 0; x < m.columns; ++x) {
                m.tables.setMoveCost(x, y, 2);
                const std::int64_t band = y / 2;
                const bool gap = (band / 2) % 2 == 0 ? x == m.columns - 1 : x == 0;
                m.tables.setPassable(x, y, 1, band % 2 == 0 || gap);
            }
        m.request = {{0, 0}, {0, m.gridRows - 2}, 1, {}};
        return m;
    }();
    return map;
}

void searchOn(benchmark::State& state, const Map& map) {
    std::uint16_t reached = 0;
    for (auto _ : state) {
        DistanceField field = rules::prepareField(map.columns, map.gridRows, map.tables, map.request);
        rules::searchField(field, map.tables);
        reached = field.at(map.request.army);
        benchmark::DoNotOptimize(reached);
    }
    state.counters["army_value"] = reached;
}

void sweepOn(benchmark::State& state, const Map& map) {
    std::uint16_t reached = 0;
    int passes = 0;
    for (auto _ : state) {
        DistanceField field = rules::prepareField(map.columns, map.gridRows, map.tables, map.request);
        passes = rules::sweepField(field, map.tables, 100).passes;
        reached = field.at(map.request.army);
        benchmark::DoNotOptimize(reached);
    }
    state.counters["army_value"] = reached;
    state.counters["passes"] = passes;
}

void BM_SearchLargeLevel(benchmark::State& state) {
    searchOn(state, largeLevel());
}
void BM_SweepLargeLevel(benchmark::State& state) {
    sweepOn(state, largeLevel());
}
void BM_SearchCorridor(benchmark::State& state) {
    searchOn(state, corridor());
}
void BM_SweepCorridor(benchmark::State& state) {
    sweepOn(state, corridor());
}

BENCHMARK(BM_SearchLargeLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepLargeLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchCorridor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SweepCorridor)->Unit(benchmark::kMicrosecond);

} // namespace
