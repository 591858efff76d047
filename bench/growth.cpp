// SPDX-License-Identifier: GPL-2.0-or-later
// How the costs grow with the troops: levels of 100, 1,000, 3,000 and 5,500
// troops on a 77 x 50 map (nine players, a village, a gold mine and a mana
// source each), timing a computer turn (of the first round: its mean, and the
// slowest as a share of the 500 ms hand-over delay), a round end, the level
// test, the map picture with its figures, and a load and save of the level
// file.
//
// Every iteration times the operation on the level of N troops and on the
// level of 100 side by side, so the counters compare like with like whatever
// the machine's speed does meanwhile:
//   ratio        = time at N / time at 100
//   linear_share = ratio / (N / 100): at most 1 while the cost grows at most
//                  linearly with the troops (a fixed part of the cost keeps
//                  it below 1); above 1 it grows faster.
#include "bench/large_level.h"
#include "data/data_path.h"
#include "document/sections.h"
#include "game/fmain/figure_layer.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "game/simulation/simulation.h"
#include "graphics/level_picture.h"
#include "levelgen/level_plan.h"
#include "levelgen/world.h"
#include "leveltest/level_test.h"
#include "platform/scripted_platform.h"
#include "text/cp1252.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vallorn;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBase = 100;
constexpr int kColumns = 77;
constexpr int kHexRows = 50;

// A folder of our own for the level files, removed when the program ends.
class Scratch {
  public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "vallorn-growth-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

const Scratch& scratch() {
    static const Scratch folder;
    return folder;
}

const LevelTestTables& testTables() {
    static const LevelTestTables tables = LevelTestTables::load(bench::gameData());
    return tables;
}

// The level of `troops` troops, tested (marked valid) and written to the
// scratch folder as it would be by the editor.
struct CrowdedLevel {
    LevelDocument level;
    fs::path file;
};

CrowdedLevel makeLevel(int troops) {
    levelgen::LevelPlan plan{"wachstum-" + std::to_string(troops) + ".lev",
                             levelgen::HexMap(kColumns, kHexRows, "ll"),
                             {"Viele Truppen."},
                             {},
                             9,
                             {},
                             {},
                             {},
                             "04.01.2027"};
    plan.win.survivors = 1;
    for (int n = 0; n < 9; ++n) {
        levelgen::PlayerSetup& setup = plan.setups[static_cast<std::size_t>(n)];
        setup.name = "Spieler " + std::to_string(n + 1);
        setup.colour = levelgen::defaultPlayerColours()[static_cast<std::size_t>(n)];
        setup.gold = 500;
        setup.mana = 200;
        setup.goldPerRound = 20;
        setup.manaPerRound = 10;
        setup.research = 20;
    }
    // Buildings and troops spread over the picture: every seventh visible
    // hex, wrapping around, each hex taken once.
    const std::vector<levelgen::Position> hexes = plan.map.visiblePositions();
    const std::size_t count = hexes.size();
    if (count < static_cast<std::size_t>(troops) + 27) throw std::runtime_error("the map is too small");
    std::size_t step = 0;
    const auto nextHex = [&] { return hexes[step++ * 7 % count]; };
    for (int owner = 1; owner <= 9; ++owner)
        for (const int type : {3, 1, 2})
            plan.buildings.push_back({nextHex(), type, owner, type == 3 ? 200 : 0, "*"});
    for (int k = 0; k < troops; ++k) {
        levelgen::Troop troop;
        troop.position = nextHex();
        troop.type = "001";
        troop.owner = k % 9 + 1;
        troop.size = 5;
        troop.movementPoints = 8;
        plan.troops.push_back(troop);
    }
    CrowdedLevel crowded{levelgen::writeLevel(plan), scratch().path() / plan.fileName};
    const std::vector<std::string> findings = runLevelTest(crowded.level, testTables());
    if (!levelTestPassed(findings)) {
        std::string all;
        for (const std::string& finding : findings)
            all += text::cp1252ToUtf8(finding) + "\n";
        throw std::runtime_error("the crowded level fails its test:\n" + all);
    }
    crowded.level.SaveToFile(crowded.file);
    return crowded;
}

const CrowdedLevel& crowdedLevel(int troops) {
    static std::map<int, CrowdedLevel> levels;
    auto found = levels.find(troops);
    if (found == levels.end()) found = levels.emplace(troops, makeLevel(troops)).first;
    return found->second;
}

// Times `run(N)` and `run(100)` once each per iteration; `prepare` runs
// before each of them, untimed.
template <typename Prepare, typename Run>
void sideBySide(benchmark::State& state, Prepare prepare, Run run) {
    const int troops = static_cast<int>(state.range(0));
    double crowdedSeconds = 0;
    double baseSeconds = 0;
    for (auto _ : state) {
        for (double* total : {&crowdedSeconds, &baseSeconds}) {
            const int n = total == &crowdedSeconds ? troops : kBase;
            state.PauseTiming();
            prepare(n);
            state.ResumeTiming();
            const auto begin = Clock::now();
            run(n);
            *total += std::chrono::duration<double>(Clock::now() - begin).count();
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    const double ratio = crowdedSeconds / baseSeconds;
    state.counters["ms"] = 1000 * crowdedSeconds / iterations;
    state.counters["ms_at_100"] = 1000 * baseSeconds / iterations;
    state.counters["ratio"] = ratio;
    state.counters["linear_share"] = ratio / (static_cast<double>(troops) / kBase);
}

// A whole computer turn (one fire of the hand-over timer) in a game of
// computer players only, always one of the first round's nine turns: the
// game is started again, untimed, after each round, so every level is timed
// with all its troops on the map (fights soon thin a crowded map out).
class ComputerGames {
  public:
    void ready(int troops) {
        std::unique_ptr<game::Simulation>& game = games_[troops];
        if (game && !game->gameOver() && game->roundsPlayed() == 0) return;
        game = std::make_unique<game::Simulation>(
            game::SimulationSettings{crowdedLevel(troops).file, bench::gameData(), 1000000, 1, false});
        game->start();
    }
    void turn(int troops) { games_.at(troops)->playTurn(); }

  private:
    std::map<int, std::unique_ptr<game::Simulation>> games_;
};

void BM_GrowthComputerTurn(benchmark::State& state) {
    static ComputerGames games;
    double slowest = 0;
    bool crowded = false; // sideBySide runs the crowded level first, then the base
    sideBySide(
        state, [&](int n) { games.ready(n); },
        [&](int n) {
            crowded = !crowded;
            const auto begin = Clock::now();
            games.turn(n);
            if (crowded)
                slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - begin).count());
        });
    state.counters["slowest_share_of_500ms_percent"] = slowest / 0.5 * 100;
}

// The game's main window on the bundled data set with a running game of the
// crowded level set in place: player 9 on turn, so ending his turn ends the
// round.
class RoundEnds {
  public:
    RoundEnds() {
        program_.activate();
        game::Tfmain& fmain = program_.fmain();
        if (!fmain.context().view.startupDone) throw std::runtime_error("start-up failed: " + out_.str());
        fmain.control("Cautosave").setChecked(true);
        fmain.control("carmyoptimize").setChecked(false);
        fmain.control("ceinhneu").setChecked(false);
    }
    void restore(int troops) {
        auto found = starts_.find(troops);
        if (found == starts_.end()) {
            LevelDocument level = crowdedLevel(troops).level;
            sections::appendGameSections(level, "000000000", "wachstum.lev");
            level.SetSectionLine(sections::kGameOptions, sections::gameoptions::kCurrentPlayer, "9");
            found = starts_.emplace(troops, std::move(level)).first;
        }
        game::Tfmain& fmain = program_.fmain();
        fmain.context().level = found->second;
        fmain.context().game.gameOver = false;
        game::rebuildDrawingList(fmain);
    }
    void endRound() {
        program_.fmain().call("erbeendenClick");
        if (program_.fmain().context().level.SectionLine(sections::kGameOptions, 2) != "1")
            throw std::runtime_error("the round did not end");
    }

  private:
    std::ostringstream out_;
    platform::ScriptedPlatform platform_{out_};
    game::GameProgram program_{{bench::gameData().string()}, platform_};
    std::map<int, LevelDocument> starts_;
};

void BM_GrowthRoundEnd(benchmark::State& state) {
    static RoundEnds rounds;
    sideBySide(
        state, [&](int n) { rounds.restore(n); }, [&](int) { rounds.endRound(); });
}

void BM_GrowthLevelTest(benchmark::State& state) {
    LevelDocument working;
    sideBySide(
        state, [&](int n) { working = crowdedLevel(n).level; },
        [&](int) { benchmark::DoNotOptimize(runLevelTest(working, testTables())); });
}

// The map picture as the game composes it at start: the landscape and every
// building and troop over it.
void BM_GrowthMapPicture(benchmark::State& state) {
    static const auto table = [](const char* name) {
        LineStore store;
        store.LoadFromFile(resolveDataPath(bench::gameData(), name));
        return store;
    };
    static const LineStore uniconf = table("\\data\\uniconf.dat");
    static const LineStore figuresconfig = table("\\figures\\config.dat");
    sideBySide(
        state, [&](int n) { crowdedLevel(n); },
        [&](int n) {
            benchmark::DoNotOptimize(renderLevelPicture(crowdedLevel(n).level, bench::gameData(), uniconf,
                                                        figuresconfig, {RenderBackground::game, true}));
        });
}

void BM_GrowthLoadAndSave(benchmark::State& state) {
    LevelDocument loaded;
    sideBySide(
        state, [&](int n) { crowdedLevel(n); },
        [&](int n) {
            const fs::path& file = crowdedLevel(n).file;
            loaded.LoadFromFile(file);
            loaded.SaveToFile(file);
        });
}

#define GROWTH_ARGS ->Arg(100)->Arg(1000)->Arg(3000)->Arg(5500)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_GrowthComputerTurn) GROWTH_ARGS->Iterations(45);
BENCHMARK(BM_GrowthRoundEnd) GROWTH_ARGS;
BENCHMARK(BM_GrowthLevelTest) GROWTH_ARGS;
BENCHMARK(BM_GrowthMapPicture) GROWTH_ARGS;
BENCHMARK(BM_GrowthLoadAndSave) GROWTH_ARGS;

} // namespace
