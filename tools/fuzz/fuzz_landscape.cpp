// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the landscape renderer on a fuzzed "[landscape]" body (a size
// line, then row lines) over the small tile set of the test fixtures (codes
// ll, mo, wa, wf; 30 x 30 pixels; other codes have no tile file).
//
// A size line may ask for a picture of hundreds of megabytes, which a real map
// may legitimately do; such inputs are skipped here so that the fuzzer spends
// its time on the rendering rules instead of on memory.
#include "document/line_store.h"
#include "graphics/landscape_renderer.h"
#include "text/errors.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace vallorn;

namespace {
constexpr std::int64_t kMaxPixels = 4'000'000;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TileCache tiles(std::filesystem::path(VALLORN_SOURCE_DIR) / "tests" / "fixtures" / "game");
    LineStore lines;
    lines.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
    const LineView daten = lines.lines();
    if (daten.empty()) return 0;
    try {
        const LandscapeSize parsed = parseLandscapeSize(daten[0]);
        const PictureSize picture = landscapePictureSize(parsed);
        if (std::int64_t{picture.width} * picture.height > kMaxPixels) return 0;
    } catch (const VallornError&) {
        // The renderer must report the same error itself.
    }
    const LandscapeRenderer renderer(tiles);
    const RenderBackground background = size % 2 == 0 ? RenderBackground::game : RenderBackground::editor;
    Bitmap output;
    try {
        renderer.render(daten, background, output, [](const RenderProgress& progress) {
            gameRenderProgressText(progress);
            editorRenderProgressText(progress);
        });
    } catch (const VallornError&) {
    }
    return 0;
}
