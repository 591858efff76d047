// SPDX-License-Identifier: GPL-2.0-or-later
// The figure-layer redraw (efullfigrendClick: drawing list brought in step with
// the document, then the figures drawn) on the large bundled level, filled up
// to 300 troops and buildings: the whole redraw (landscape copied, every
// building and troop drawn) and the redraw after nothing changed, each against
// one plain copy of the landscape into the map picture (the floor of any
// whole redraw).
//
// The bundled data set is read from $VALLORN_GAMEDATA, else from the build's
// gamedata folder; it is not written to (no autosave, no map picture saved).
#include "bench/large_level.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "ge2/tge2.h"
#include "platform/scripted_platform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace vallorn;

constexpr int kFigures = 300;

int countEntries(const LevelDocument& level, std::string_view header) {
    int count = 0;
    level.ForEachEntry(level.FindSection(header), [&](int) { return ++count, true; });
    return count;
}

// The game started on the large level with troops added on free hexes until
// troops and buildings number 300.
class LargeGame {
  public:
    LargeGame() {
        program_ = std::make_unique<game::GameProgram>(std::vector<std::string>{bench::gameData().string()},
                                                       platform_);
        program_->activate();
        game::Tfmain& fmain = program_->fmain();
        bench::startLargeLevel(
            fmain, [&](const char* operation) { fmain.call(operation); }, [&] { return log_.str(); });
        addTroops(fmain.context());
    }

    game::Tfmain& fmain() const { return program_->fmain(); }
    const Bitmap& landscape() const { return *program_->ge2().output(); }

  private:
    static void addTroops(game::GameContext& context) {
        LevelDocument& level = context.level;
        const int existing = countEntries(level, "[army]") + countEntries(level, "[objects]");
        std::set<std::string> taken;
        for (int i = level.FindSection("[army]") + 1; i < level.Count() && level.Get(i) != "##"; ++i)
            taken.insert(level.Get(i));
        const sections::MapDimensions map = sections::mapDimensions(level);
        const int columns = static_cast<int>(map.cellsPerRow());
        const int rows = static_cast<int>(map.gridRows());
        int missing = kFigures - existing;
        int end = level.FindSection("[army]") + 1;
        while (level.Get(end) != "##")
            ++end;
        for (int step = 0; missing > 0 && step < columns * rows; ++step) {
            // Spread over the map: every seventh position, wrapping around.
            const int cell = step * 7 % (columns * rows);
            const std::string key = LevelDocument::CellKey(cell % columns, cell / columns);
            if (!taken.insert(key).second) continue;
            const int owner = 1 + missing % 9;
            for (const std::string& line :
                 {key, std::string("001"), std::to_string(owner), std::string("0010"), std::string("0000"),
                  std::string(missing % 2 ? "r" : "l"), std::string("18"), std::string("?"),
                  std::string("#")})
                level.Insert(end++, line);
            --missing;
        }
    }

    std::ostringstream log_;
    platform::ScriptedPlatform platform_{log_};
    std::unique_ptr<game::GameProgram> program_;
};

LargeGame& largeGame() {
    static LargeGame game;
    return game;
}

void BM_PlainCopyOfMapPicture(benchmark::State& state) {
    LargeGame& game = largeGame();
    Bitmap& picture = game.fmain().context().view.mapPicture;
    for (auto _ : state) {
        picture.draw(game.landscape(), 0, 0);
        benchmark::DoNotOptimize(picture.bytes().data());
    }
    state.counters["pixels"] = picture.width() * picture.height();
}
BENCHMARK(BM_PlainCopyOfMapPicture)->Unit(benchmark::kMicrosecond);

// The whole redraw, forced: before every redraw the map picture counts as
// drawn into by someone else (iland invalidated), so the layer cannot keep
// its last figures and copies the landscape and draws every figure again.
void BM_FullFigureLayerRedraw(benchmark::State& state) {
    LargeGame& game = largeGame();
    game::Tfmain& fmain = game.fmain();
    forms::Control& iland = fmain.control("iland");
    fmain.call("efullfigrendClick");
    for (auto _ : state) {
        iland.invalidate();
        fmain.call("efullfigrendClick");
        benchmark::DoNotOptimize(fmain.context().view.mapPicture.bytes().data());
    }
    state.counters["figures"] =
        countEntries(fmain.context().level, "[army]") + countEntries(fmain.context().level, "[objects]");
}
BENCHMARK(BM_FullFigureLayerRedraw)->Unit(benchmark::kMicrosecond);

// The redraw after nothing changed: the drawing list is compared with the
// document and no box differs, so nothing is drawn.
void BM_UnchangedFigureLayerRedraw(benchmark::State& state) {
    LargeGame& game = largeGame();
    game::Tfmain& fmain = game.fmain();
    fmain.call("efullfigrendClick");
    for (auto _ : state) {
        fmain.call("efullfigrendClick");
        benchmark::DoNotOptimize(fmain.context().view.mapPicture.bytes().data());
    }
}
BENCHMARK(BM_UnchangedFigureLayerRedraw)->Unit(benchmark::kMicrosecond);

// Both against a plain copy in the same iterations, so the ratio holds
// whatever the machine's speed does meanwhile (counters "full_ratio" and
// "unchanged_ratio"; goal of the forced one: at most 3).
void BM_FigureLayerRedrawAgainstCopy(benchmark::State& state) {
    LargeGame& game = largeGame();
    game::Tfmain& fmain = game.fmain();
    forms::Control& iland = fmain.control("iland");
    Bitmap copy = fmain.context().view.mapPicture;
    using Clock = std::chrono::steady_clock;
    double copySeconds = 0;
    double fullSeconds = 0;
    double unchangedSeconds = 0;
    fmain.call("efullfigrendClick");
    for (auto _ : state) {
        const auto start = Clock::now();
        copy.draw(game.landscape(), 0, 0);
        benchmark::DoNotOptimize(copy.bytes().data());
        const auto copied = Clock::now();
        iland.invalidate();
        fmain.call("efullfigrendClick");
        const auto full = Clock::now();
        fmain.call("efullfigrendClick");
        const auto unchanged = Clock::now();
        copySeconds += std::chrono::duration<double>(copied - start).count();
        fullSeconds += std::chrono::duration<double>(full - copied).count();
        unchangedSeconds += std::chrono::duration<double>(unchanged - full).count();
    }
    state.counters["full_ratio"] = fullSeconds / copySeconds;
    state.counters["unchanged_ratio"] = unchangedSeconds / copySeconds;
}
BENCHMARK(BM_FigureLayerRedrawAgainstCopy)->Unit(benchmark::kMicrosecond);

} // namespace
