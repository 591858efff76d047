// The editor's painting on a new 77 x 50 level of the bundled data set, each
// measured side by side in the same iterations with what a click cost before
// the painted neighbourhood was redrawn alone: a whole rendering of the map
// with the whole figure layer (counter "ratio": the measured step over that).
//
//  - painting in "Echtes rendering": the damaged neighbourhood rendered anew
//    with its figures (pixel for pixel what a whole rendering gives; the
//    tests compare them);
//  - painting in "Schelles rendering" with 0 and with 1,000 troops;
//  - writedata alone.
//
// The bundled data set is read from $VALLORN_GAMEDATA, else from the build's
// gamedata folder; nothing is written to it.
#include "document/level_document.h"
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "platform/scripted_platform.h"
#include "text/delphi.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace vallorn;

std::filesystem::path gameData() {
    if (const char* path = std::getenv("VALLORN_GAMEDATA")) return path;
    return std::filesystem::path(VALLORN_BINARY_DIR) / "gamedata";
}

// The editor with a new 77 x 50 level, `troops` troops of player 1 spread
// over the map, in a render mode.
class LargeEditor {
  public:
    LargeEditor(int troops, const char* renderMode) {
        program_ = std::make_unique<editor::EditorProgram>(std::vector<std::string>{gameData().string()}, platform_);
        program_->activate();
        forms::Form& neulev = program_->form("neulev");
        neulev.control("Edit1").setText("77");
        neulev.control("Edit2").setText("50");
        run(neulev, "BitBtn1Click");
        LevelDocument& level = main().daten();
        const int army = level.FindSection("[army]");
        int line = army + 1;
        for (int n = 0; n < troops; ++n) {
            const int x = n % 77;
            const int y = (n / 77) * 7 % 100;
            for (const std::string& value : {LevelDocument::CellKey(x, y), std::string("001"), std::string("1"),
                                             std::string("0005"), std::string("0000"), std::string("l"),
                                             std::string("8"), std::string("?"), std::string("#")})
                level.Insert(line++, value);
        }
        run(main(), "RenderNow1Click");
        run(main(), renderMode);
        if (main().dialogValues().description.empty()) throw std::runtime_error("the level was not read");
    }

    editor::Tmain& main() const { return program_->main(); }

    // Before a click: a random hex under the mouse, and the other of two
    // terrains (a meadow and a mountain) chosen in the palette.
    void prepare() {
        std::uniform_int_distribution<int> column(0, 75);
        std::uniform_int_distribution<int> row(0, 99);
        main().control("Label3").setCaption(text::zeropad(column(random_), 2));
        main().control("Label4").setCaption(text::zeropad(row(random_), 2));
        forms::Control& list = main().control("ListBox1");
        list.setItemIndex(list.itemIndex() == 1 ? 9 : 1);
        run(main(), "ListBox1Click");
    }
    // The click.
    void paint() { run(program_->form("landscape"), "mapimageClick"); }

    // What one click cost when every click rendered the map: the landscape
    // and then every figure, whole.
    void renderWhole() { run(main(), "RenderNow1Click"); }
    void writedata() { main().writedata(); }

  private:
    void run(forms::Form& form, const char* operation) {
        if (!program_->runOperation(form, operation))
            throw std::runtime_error(std::string(operation) + " failed: " + log_.str());
    }

    std::ostringstream log_;
    platform::ScriptedPlatform platform_{log_};
    std::unique_ptr<editor::EditorProgram> program_;
    std::mt19937 random_{17};
};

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

} // namespace
