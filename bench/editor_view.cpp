// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's view update after a click in "Echtes rendering" on a new
// 77 x 50 level (a 3070 x 1515 map picture): the paint plus everything the Qt
// view does until the window's backing store shows the new pixels, against
// the same paint in an editor without a view, side by side in the same
// iterations (counter "ratio": the whole path over the paint alone). The
// hexes painted lie in the part of the map the window shows. Counter
// "conversion_ratio" sets the view's work (the whole path less the paint)
// against converting the whole map picture for the screen once, which a
// view that repainted the picture whole would do at every click.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "bench/large_editor.h"
#include "qtview/program_view.h"
#include "qtview/qt_text.h"

#include <QApplication>
#include <QScreen>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

using namespace vallorn;
using bench::LargeEditor;

QApplication& application() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_editor_view";
    static char* argv[] = {name, nullptr};
    // Left to the end of the process: Qt's own clean-up at exit would run
    // after parts of Qt it needs are gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class ViewedEditor {
  public:
    ViewedEditor()
        : editor_(0, "DirectRender1Click", [this](editor::EditorProgram& program) {
              application();
              view_ = std::make_unique<qtview::ProgramView>(program, nullptr);
              view_->start();
              for (int i = 0; i < 1000 && view_->activations() == 0; ++i)
                  QCoreApplication::processEvents();
          }) {
        QCoreApplication::processEvents();
        checkShown();
    }
    ~ViewedEditor() { view_.reset(); } // the view goes before the program it shows
    ViewedEditor(const ViewedEditor&) = delete;
    ViewedEditor& operator=(const ViewedEditor&) = delete;
    LargeEditor& editor() { return editor_; }
    void paint() {
        editor_.paint();
        QCoreApplication::processEvents();
    }

  private:
    // Once, before any timing: after a click the window shows the picture's
    // new pixels at the hex.
    void checkShown() {
        for (int i = 0; i < 4; ++i) {
            editor_.prepare(10, 30);
            paint();
        }
        forms::Form& landscape = editor_.program().form("landscape");
        QWidget* map = view_->widget(landscape, "mapimage");
        QWidget* window = view_->window(landscape);
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
        const Bitmap& picture = *editor_.main().mapPicture();
        int compared = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                const QPoint at = map->mapTo(window, QPoint(x, y));
                if (!shown.rect().contains(at)) continue;
                const Rgb colour = picture.pixel(x, y);
                if (shown.pixelColor(at) != QColor(colour.r, colour.g, colour.b))
                    throw std::runtime_error("the window does not show the painted hexes");
                ++compared;
            }
        if (compared == 0) throw std::runtime_error("the painted hexes are out of sight");
    }

    std::unique_ptr<qtview::ProgramView> view_;
    LargeEditor editor_;
};

void BM_EditorViewUpdateAgainstPaint(benchmark::State& state) {
    static LargeEditor& alone = *new LargeEditor(0, "DirectRender1Click");
    static ViewedEditor& viewed = *new ViewedEditor; // kept to the end, as the application is
    using Clock = std::chrono::steady_clock;
    double aloneSeconds = 0;
    double viewedSeconds = 0;
    double conversionSeconds = 0;
    for (auto _ : state) {
        alone.prepare(10, 30);
        viewed.editor().prepare(10, 30);
        const auto start = Clock::now();
        alone.paint();
        const auto painted = Clock::now();
        viewed.paint();
        const auto shown = Clock::now();
        const QImage converted =
            qtview::wrapPicture(*viewed.editor().main().mapPicture()).convertToFormat(QImage::Format_RGB32);
        benchmark::DoNotOptimize(converted.constBits());
        const auto whole = Clock::now();
        aloneSeconds += std::chrono::duration<double>(painted - start).count();
        viewedSeconds += std::chrono::duration<double>(shown - painted).count();
        conversionSeconds += std::chrono::duration<double>(whole - shown).count();
    }
    state.counters["conversion_ratio"] = (viewedSeconds - aloneSeconds) / conversionSeconds;
    state.counters["ratio"] = viewedSeconds / aloneSeconds;
    state.counters["paint_ms"] = 1000 * aloneSeconds / static_cast<double>(state.iterations());
    state.counters["whole_ms"] = 1000 * viewedSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EditorViewUpdateAgainstPaint)->Unit(benchmark::kMillisecond);

} // namespace
