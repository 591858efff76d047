// SPDX-License-Identifier: GPL-2.0-or-later
// The map view's update after a troop moves, on the bundled 64 x 42 level:
// the figure layer's redraw plus everything the Qt view does until the
// visible part of the map is in the window's backing store, against the
// same redraw in a game without a view, side by side in the same iterations
// (counter "ratio": the whole path over the redraw alone).
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise. The
// bundled data set is read from $VALLORN_GAMEDATA, else from the build's
// gamedata folder; it is not written to (no autosave, no map picture saved).
#include "bench/large_level.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "graphics/bitmap.h"
#include "platform/scripted_platform.h"
#include "qtview/map_canvas.h"
#include "qtview/program_view.h"

#include <QApplication>
#include <QScreen>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace vallorn;

// The game started on the large level on a screen of the given size, with or
// without its Qt view; moveTroop() puts the first troop of "[army]" one hex
// to the side or back.
class LargeGame {
  public:
    LargeGame(int screenWidth, int screenHeight, bool withView) {
        platform_.setScreenSize({screenWidth, screenHeight});
        program_ =
            std::make_unique<game::GameProgram>(std::vector<std::string>{bench::gameData().string()}, platform_);
        if (withView) {
            view_ = std::make_unique<qtview::ProgramView>(*program_, nullptr);
            view_->attachMapCanvas(program_->mainForm(), "xmap", "iland");
            view_->start();
            for (int i = 0; i < 1000 && view_->activations() == 0; ++i)
                QCoreApplication::processEvents();
        } else {
            program_->activate();
        }
        bench::startLargeLevel(
            program_->fmain(), [&](const char* operation) { run(operation); }, [&] { return log_.str(); });
        if (view_) QCoreApplication::processEvents();
        findFreeNeighbour();
        if (view_) checkShown();
    }

    void moveTroop() {
        LevelDocument& level = program_->fmain().context().level;
        const std::string& now = level.Get(troopLine_);
        level.Put(troopLine_, now == home_ ? away_ : home_);
    }

    // The redraw after a move, as the game runs it: through the dispatcher,
    // which refreshes the view afterwards; then the view's pending painting.
    void redraw() {
        run("efullfigrendClick");
        if (view_) QCoreApplication::processEvents();
    }

  private:
    // Once, before any timing: after a move the window's backing store shows
    // the troop's new place as the picture has it, so the path measured is
    // the one that brings the change to the screen.
    void checkShown() {
        // The first redraw after the start shows the whole picture (the view
        // got the picture only after the start's redraw); later ones name areas.
        redraw();
        const forms::Control& land = program_->fmain().control("iland");
        const std::uint64_t seen = land.revision();
        moveTroop();
        redraw();
        const auto areas = land.areasDrawnSince(seen);
        if (!areas || areas->empty()) throw std::runtime_error("the redraw named no changed areas");
        qtview::FormWindow& window = *view_->window(program_->mainForm());
        const qtview::MapCanvas& canvas = *window.mapCanvas();
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        if (const char* folder = std::getenv("VALLORN_SCREENSHOTS"))
            shown.save(
                QStringLiteral("%1/map-view-%2.png").arg(QString::fromLocal8Bit(folder)).arg(shown.width()));
        const Bitmap& picture = program_->fmain().context().view.mapPicture;
        int compared = 0;
        for (const forms::PictureArea& area : *areas)
            for (int y = area.top; y < area.top + area.height; ++y)
                for (int x = area.left; x < area.left + area.width; ++x) {
                    const QPoint onCanvas = QPoint(x, y) - canvas.scrollOffset();
                    if (!canvas.rect().contains(onCanvas)) continue;
                    const QPoint at = canvas.mapTo(&window, onCanvas);
                    if (window.childAt(at) != &canvas) continue; // under a panel
                    const Rgb colour = picture.pixel(x, y);
                    if (shown.pixelColor(at) != QColor(colour.r, colour.g, colour.b))
                        throw std::runtime_error("the window does not show the moved troop");
                    ++compared;
                }
        if (compared == 0) throw std::runtime_error("the moved troop is out of sight");
        moveTroop();
        redraw();
    }

    void run(const char* operation) {
        if (!program_->runOperation(program_->mainForm(), operation))
            throw std::runtime_error(std::string(operation) + " failed: " + log_.str());
    }

    // The troop nearest the middle of the map, which the view shows at the
    // start, and a free hex beside it.
    void findFreeNeighbour() {
        const game::GameContext& context = program_->fmain().context();
        const LevelDocument& level = context.level;
        std::set<std::string> taken;
        for (const char* section : {"[army]", "[objects]"})
            for (int i = level.FindSection(section) + 1; i < level.Count() && level.Get(i) != "##"; ++i)
                if (level.Get(i).starts_with("[")) taken.insert(level.Get(i));
        const auto place = [](int x, int y) { return std::pair{x * 40 + (y % 2) * 20, y * 15}; };
        const int middleX = context.view.mapPicture.width() / 2;
        const int middleY = context.view.mapPicture.height() / 2;
        long best = -1;
        for (int i = level.FindSection("[army]") + 1; i < level.Count() && level.Get(i) != "##"; ++i) {
            const std::string& key = level.Get(i);
            if (!key.starts_with("[")) continue;
            const auto [left, top] = place(std::stoi(key.substr(1, 2)), std::stoi(key.substr(4, 2)));
            const long distance = std::labs(left - middleX) + std::labs(top - middleY);
            if (best < 0 || distance < best) best = distance, troopLine_ = i;
        }
        if (best < 0) throw std::runtime_error("the level has no troops");
        home_ = level.Get(troopLine_);
        const int x = std::stoi(home_.substr(1, 2));
        const int y = std::stoi(home_.substr(4, 2));
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{0, -2}}) {
            const std::string key = LevelDocument::CellKey(x + dx, y + dy);
            if (x + dx >= 0 && y + dy >= 0 && !taken.contains(key)) {
                away_ = key;
                return;
            }
        }
        throw std::runtime_error("no free hex beside the troop " + home_);
    }

    std::ostringstream log_;
    platform::ScriptedPlatform platform_{log_};
    std::unique_ptr<game::GameProgram> program_;
    std::unique_ptr<qtview::ProgramView> view_;
    int troopLine_ = 0;
    std::string home_;
    std::string away_;
};

// The games of every screen size, kept between the benchmark's runs; main()
// ends them while the application still runs.
std::map<std::tuple<int, int, bool>, std::unique_ptr<LargeGame>>& games() {
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<LargeGame>> started;
    return started;
}

LargeGame& largeGame(int width, int height, bool withView) {
    std::unique_ptr<LargeGame>& game = games()[{width, height, withView}];
    if (!game) game = std::make_unique<LargeGame>(width, height, withView);
    return *game;
}

// One troop moves in both games; the game without a view redraws, then the
// game with one redraws and its view paints.
void BM_MapViewUpdateAgainstRedraw(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    LargeGame& alone = largeGame(width, height, false);
    LargeGame& viewed = largeGame(width, height, true);
    using Clock = std::chrono::steady_clock;
    double aloneSeconds = 0;
    double viewedSeconds = 0;
    for (auto _ : state) {
        alone.moveTroop();
        viewed.moveTroop();
        const auto start = Clock::now();
        alone.redraw();
        const auto redrawn = Clock::now();
        viewed.redraw();
        const auto shown = Clock::now();
        aloneSeconds += std::chrono::duration<double>(redrawn - start).count();
        viewedSeconds += std::chrono::duration<double>(shown - redrawn).count();
    }
    state.counters["ratio"] = viewedSeconds / aloneSeconds;
    state.counters["redraw_ms"] = 1000 * aloneSeconds / static_cast<double>(state.iterations());
    state.counters["whole_ms"] = 1000 * viewedSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapViewUpdateAgainstRedraw)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

} // namespace

// The application lives on main's stack, so it ends before Qt's own static
// objects, after the views it shows have closed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    games().clear();
    return 0;
}
