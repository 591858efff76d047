// SPDX-License-Identifier: GPL-2.0-or-later
// A whole turn change at the end of a round (erbeendenClick: drawing list,
// next player display, movement points of every troop) on a running game
// with 500 troops, and the movement-point restore alone.
#include "document/sections.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/fmain/turn_sequence.h"
#include "game/game_program.h"
#include "game/rules/round_end.h"
#include "platform/scripted_platform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

using namespace vallorn;
namespace fs = std::filesystem;

// A data directory assembled from the test fixtures, removed at the end.
class FixtureData {
  public:
    FixtureData() : root_(fs::temp_directory_path() / ("vallorn-bench-turns-" + std::to_string(getpid()))) {
        for (const char* fixture : {"minimal", "startup", "game"})
            fs::copy(fs::path(VALLORN_SOURCE_DIR) / "tests/fixtures" / fixture, root_,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ~FixtureData() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

// mini.lev with 500 troops of both players, half of them moved this round,
// and the game sections of a running game whose last player is on turn.
LevelDocument runningGame(const fs::path& root, int troops) {
    LevelDocument level;
    level.LoadFromFile(root / "levels" / "mini.lev");
    const int army = level.FindSection("[army]");
    const LineView lines = level.lines();
    const int end = static_cast<int>(std::find(lines.begin() + army + 1, lines.end(), "##") - lines.begin());
    level.DeleteLines(army + 1, end - army - 1);
    std::vector<std::string> body;
    for (int k = 0; k < troops; ++k)
        body.insert(body.end(), {LevelDocument::CellKey(k % 6, k / 6 % 10), "001", k % 2 ? "1" : "2", "0005",
                                 "0000", "l", k % 4 < 2 ? "8" : "3", "?", "#"});
    level.InsertLines(army + 1, std::move(body));
    sections::appendGameSections(level, "000000000", "mini.lev");
    level.SetSectionLine("[game-options]", 3, "2");
    return level;
}

void BM_TurnChangeAtRoundEnd(benchmark::State& state) {
    const FixtureData data;
    std::ostringstream out;
    platform::ScriptedPlatform platform(out);
    game::GameProgram program({data.root().string()}, platform);
    program.activate();
    game::Tfmain& fmain = program.fmain();
    const LevelDocument start = runningGame(data.root(), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        fmain.context().level = start;
        state.ResumeTiming();
        fmain.call("erbeendenClick");
    }
    if (fmain.context().level.SectionLine("[game-options]", 2) != "1")
        state.SkipWithError("the round did not end");
}
BENCHMARK(BM_TurnChangeAtRoundEnd)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_RestoreMovementPoints(benchmark::State& state) {
    const FixtureData data;
    GameTables tables;
    tables.uniconf.LoadFromFile(data.root() / "data" / "uniconf.dat");
    tables.figuresconfig.LoadFromFile(data.root() / "figures" / "config.dat");
    const LevelDocument start = runningGame(data.root(), static_cast<int>(state.range(0)));
    LevelDocument level;
    for (auto _ : state) {
        state.PauseTiming();
        level = start;
        state.ResumeTiming();
        rules::restoreMovementPoints(rules::RulesContext{level, tables, rules::Options{}, {}, {}});
    }
}
BENCHMARK(BM_RestoreMovementPoints)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
