// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's painting on a new 77 x 50 level of the bundled data set, each
// measured side by side in the same iterations with what a click cost before
// the painted neighbourhood was redrawn alone: a whole rendering of the map
// with the whole figure layer (counter "ratio": the measured step over that).
//
//  - painting in "Echtes rendering": the damaged neighbourhood rendered anew
//    with its figures (pixel for pixel what a whole rendering gives; the
//    tests compare them);
//  - painting in "Schelles rendering" with 0 and with 1,000 troops;
//  - writedata alone;
//  - filling the whole map (every hex one terrain) with another, with its
//    redraw, in the fast mode (mode 0) and "Echtes rendering" (mode 1), and
//    without rendering (mode 2: the fill and its undo step alone).
//
// Undo and redo of a stroke of 100 hexes are measured side by side with the
// stroke itself (counters "undo_ratio" and "redo_ratio": undo or redo over
// the stroke).
//
// The bundled data set is read from $VALLORN_GAMEDATA, else from the build's
// gamedata folder; nothing is written to it.
#include "bench/large_editor.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace vallorn;

using bench::LargeEditor;

template <typename Step> void sideBySide(benchmark::State& state, LargeEditor& editor, Step step) {
    using Clock = std::chrono::steady_clock;
    double stepSeconds = 0;
    double wholeSeconds = 0;
    for (auto _ : state) {
        editor.prepare();
        const auto start = Clock::now();
        step();
        const auto stepped = Clock::now();
        editor.renderWhole();
        const auto rendered = Clock::now();
        stepSeconds += std::chrono::duration<double>(stepped - start).count();
        wholeSeconds += std::chrono::duration<double>(rendered - stepped).count();
    }
    state.counters["ratio"] = stepSeconds / wholeSeconds;
    state.counters["step_ms"] = 1000 * stepSeconds / static_cast<double>(state.iterations());
    state.counters["whole_ms"] = 1000 * wholeSeconds / static_cast<double>(state.iterations());
}

void BM_PaintRealRenderingAgainstWholeRendering(benchmark::State& state) {
    LargeEditor editor(0, "DirectRender1Click");
    sideBySide(state, editor, [&] { editor.paint(); });
}
BENCHMARK(BM_PaintRealRenderingAgainstWholeRendering)->Unit(benchmark::kMillisecond);

void BM_PaintFastRenderingAgainstWholeRendering(benchmark::State& state) {
    LargeEditor editor(static_cast<int>(state.range(0)), "Velrend1Click");
    sideBySide(state, editor, [&] { editor.paint(); });
}
BENCHMARK(BM_PaintFastRenderingAgainstWholeRendering)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_WritedataAgainstWholeRendering(benchmark::State& state) {
    LargeEditor editor(static_cast<int>(state.range(0)), "Keinrendering1Click");
    sideBySide(state, editor, [&] { editor.writedata(); });
}
BENCHMARK(BM_WritedataAgainstWholeRendering)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FillWholeMapAgainstWholeRendering(benchmark::State& state) {
    const char* modes[] = {"Velrend1Click", "DirectRender1Click", "Keinrendering1Click"};
    LargeEditor editor(static_cast<int>(state.range(0)), modes[state.range(1)]);
    editor.setFillMode(true);
    // prepare() swaps the terrain each time: every fill paints the whole map.
    sideBySide(state, editor, [&] { editor.paint(); });
}
BENCHMARK(BM_FillWholeMapAgainstWholeRendering)
    ->ArgNames({"troops", "mode"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond);

void BM_UndoRedoStrokeAgainstStroke(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    LargeEditor editor(static_cast<int>(state.range(0)),
                       state.range(1) != 0 ? "DirectRender1Click" : "Velrend1Click");
    editor.main().commitStep();
    double strokeSeconds = 0;
    double undoSeconds = 0;
    double redoSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        editor.stroke(100);
        const auto stroked = Clock::now();
        editor.undo();
        const auto undone = Clock::now();
        editor.redo();
        const auto redone = Clock::now();
        strokeSeconds += std::chrono::duration<double>(stroked - start).count();
        undoSeconds += std::chrono::duration<double>(undone - stroked).count();
        redoSeconds += std::chrono::duration<double>(redone - undone).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["undo_ratio"] = undoSeconds / strokeSeconds;
    state.counters["redo_ratio"] = redoSeconds / strokeSeconds;
    state.counters["stroke_ms"] = 1000 * strokeSeconds / iterations;
    state.counters["undo_ms"] = 1000 * undoSeconds / iterations;
    state.counters["redo_ms"] = 1000 * redoSeconds / iterations;
}
BENCHMARK(BM_UndoRedoStrokeAgainstStroke)
    ->ArgNames({"troops", "real"})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
