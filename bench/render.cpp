// SPDX-License-Identifier: GPL-2.0-or-later
// Full rendering of a 77 × 50 level (picture 3070 × 1515) with the tile cache
// and run copies, against the literal renderer (tile file loaded per cell,
// pixel by pixel) and against filling the same bitmap once (the memory floor).
#include "graphics/landscape_renderer.h"
#include "tests/graphics/literal_renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace vallorn;

// A data directory with eight hex-shaped tiles (one of them taller than a
// cell) and the row lines of a random 77 × 50 map, made once per run.
class LargeLevel {
  public:
    LargeLevel() {
        root_ =
            std::filesystem::temp_directory_path() / ("vallorn-bench-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "landscape");
        std::mt19937 random(77);
        const Rgb transparent{255, 0, 255};
        for (int k = 0; k < 8; ++k) {
            const int height = k == 7 ? 45 : 30;
            Bitmap tile(30, height, transparent);
            const int top = height - 30;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 30; ++x) {
                    const int inCell = y - top;
                    // Hexagon: slanted left and right edges, everything above the cell is a "tree".
                    const int inset =
                        inCell < 0 ? 10 : (inCell < 15 ? (15 - inCell) * 2 / 3 : (inCell - 14) * 2 / 3);
                    if (x >= inset && x < 30 - inset)
                        tile.setPixel(
                            x, y,
                            Rgb{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(k * 30), 90});
                }
            const std::string code = std::string(1, static_cast<char>('a' + k)) + "1";
            codes_.push_back(code);
            saveBmp(tile, root_ / "landscape" / (code + ".bmp"));
        }
        daten_.push_back("2310 1500 0030 0030");
        for (int j = 0; j < 100; ++j) {
            std::string row;
            for (int i = 0; i < 77; ++i)
                row += codes_[random() % codes_.size()] + "   ";
            daten_.push_back(row);
        }
    }
    ~LargeLevel() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const std::filesystem::path& root() const { return root_; }
    const std::vector<std::string>& daten() const { return daten_; }

  private:
    std::filesystem::path root_;
    std::vector<std::string> codes_;
    std::vector<std::string> daten_;
};

const LargeLevel& level() {
    static const LargeLevel instance;
    return instance;
}

void BM_RenderCached(benchmark::State& state) {
    const LargeLevel& data = level();
    Bitmap out;
    for (auto _ : state) {
        TileCache tiles(data.root()); // a cold cache: a game start loads each tile once
        LandscapeRenderer renderer(tiles);
        renderer.render(data.daten(), RenderBackground::game, out);
        benchmark::DoNotOptimize(out.bytes().data());
    }
    state.counters["pixels"] = static_cast<double>(out.width()) * out.height();
}
BENCHMARK(BM_RenderCached)->Unit(benchmark::kMillisecond);

void BM_RenderCachedWarm(benchmark::State& state) {
    const LargeLevel& data = level();
    TileCache tiles(data.root());
    LandscapeRenderer renderer(tiles);
    Bitmap out;
    for (auto _ : state) {
        renderer.render(data.daten(), RenderBackground::game, out);
        benchmark::DoNotOptimize(out.bytes().data());
    }
}
BENCHMARK(BM_RenderCachedWarm)->Unit(benchmark::kMillisecond);

// The same without byte-masked stores, as on processors without AVX-512.
void BM_RenderCachedWarmRunCopies(benchmark::State& state) {
    MaskedPicture::allowMaskedStores(false);
    BM_RenderCachedWarm(state);
    MaskedPicture::allowMaskedStores(true);
}
BENCHMARK(BM_RenderCachedWarmRunCopies)->Unit(benchmark::kMillisecond);

void BM_RenderLiteralReference(benchmark::State& state) {
    const LargeLevel& data = level();
    for (auto _ : state) {
        Bitmap out = reference::renderLiterally(data.daten(), data.root() / "landscape", 2310, 1500);
        benchmark::DoNotOptimize(out.bytes().data());
    }
}
BENCHMARK(BM_RenderLiteralReference)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: one memset over a bitmap of the rendered picture's size.
void BM_MemsetFloor(benchmark::State& state) {
    Bitmap out(3070, 1515);
    std::size_t byte = 0;
    for (auto _ : state) {
        std::memset(out.row(0), static_cast<int>(++byte & 0xFF), out.bytes().size());
        benchmark::DoNotOptimize(out.bytes().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemsetFloor)->Unit(benchmark::kMillisecond);

// Rendering and the memset floor side by side, iteration by iteration, so
// that both see the same state of the machine; the counter "ratio" is the
// render time over the memset time.
void renderAgainstMemset(benchmark::State& state, bool coldTiles) {
    const LargeLevel& data = level();
    auto tiles = std::make_unique<TileCache>(data.root());
    Bitmap out;
    LandscapeRenderer(*tiles).render(data.daten(), RenderBackground::game, out);
    Bitmap floor(out.width(), out.height());
    std::size_t byte = 0;
    double renderSeconds = 0;
    double memsetSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        if (coldTiles) tiles = std::make_unique<TileCache>(data.root());
        const auto start = Clock::now();
        LandscapeRenderer(*tiles).render(data.daten(), RenderBackground::game, out);
        benchmark::DoNotOptimize(out.bytes().data());
        benchmark::ClobberMemory();
        const auto rendered = Clock::now();
        std::memset(floor.row(0), static_cast<int>(++byte & 0xFF), floor.bytes().size());
        benchmark::DoNotOptimize(floor.bytes().data());
        benchmark::ClobberMemory();
        const auto filled = Clock::now();
        renderSeconds += std::chrono::duration<double>(rendered - start).count();
        memsetSeconds += std::chrono::duration<double>(filled - rendered).count();
    }
    state.counters["ratio"] = renderSeconds / memsetSeconds;
}
void BM_RenderAgainstMemsetWarm(benchmark::State& state) { renderAgainstMemset(state, false); }
void BM_RenderAgainstMemsetCold(benchmark::State& state) { renderAgainstMemset(state, true); }
void BM_RenderAgainstMemsetWarmRunCopies(benchmark::State& state) {
    MaskedPicture::allowMaskedStores(false);
    renderAgainstMemset(state, false);
    MaskedPicture::allowMaskedStores(true);
}
BENCHMARK(BM_RenderAgainstMemsetWarmRunCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAgainstMemsetWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderAgainstMemsetCold)->Unit(benchmark::kMillisecond);

} // namespace
