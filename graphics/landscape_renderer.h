// SPDX-License-Identifier: GPL-2.0-or-later
// The landscape renderer (the window class Tge2 of both programs is a thin
// wrapper around it): composes the map picture of a level from the body of its
// "[landscape]" section, a size line followed by one line per grid row.
#pragma once

#include "document/line_array.h"
#include "graphics/bitmap.h"
#include "graphics/tile_cache.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn {

// The size line "WWWW HHHH AAAA BBBB": map width and height in pixels, the
// tile step width A and the tile height B.
struct LandscapeSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t stepWidth = 0;
    std::int64_t tileHeight = 0;

    // Cells per row line (W div A) and hex rows (H div B); there are 2 × rows row lines.
    std::int64_t columns() const { return width / stepWidth; }
    std::int64_t rows() const { return height / tileHeight; }
};

// Throws ConversionError for a field that is not a number and DataError for a
// step width or tile height of 0 or a negative field, and for the sizes
// sections::checkMapDimensions refuses (a tile above 1024 pixels, a picture
// above 64 megapixels).
LandscapeSize parseLandscapeSize(std::string_view sizeLine);

// The real size of the map picture (sections::mapPictureSize). Cells of a
// row line stand A + A div 3 pixels apart and odd row lines lie B div 2
// lower, so the picture is made wide and high enough to show every cell:
// width max(W, (W div A − 1) × (A + A div 3) + A), height H + B div 2 when
// there is at least one row.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize landscapePictureSize(const LandscapeSize& size);

// Top-left corner of the cell box of cell i on row line j (before a tile's
// bottom alignment): odd row lines are shifted left by 2 × (A div 3) and up by B div 2.
struct CellOrigin {
    std::int64_t x = 0;
    std::int64_t y = 0;
};
CellOrigin landscapeCellOrigin(std::int64_t i, std::int64_t j, std::int64_t stepWidth,
                               std::int64_t tileHeight);

enum class RenderBackground {
    game,   // black
    editor, // grey 0x55 with a one-pixel black frame
};

struct RenderProgress {
    enum class Step { start, beforeRowLine, afterRowLine, done };
    Step step = Step::start;
    std::int64_t rowLine = 0; // j, for beforeRowLine and afterRowLine
    std::int64_t rows = 0;    // H div B
};
using RenderProgressFn = std::function<void(const RenderProgress&)>;

// The progress texts of the game's label lprogress ("0/N" at the start, then
// "(j + 1) div 2/N" after row line j) and the editor's label lprogr.
std::string gameRenderProgressText(const RenderProgress& progress);
// "Rendere... " + (100 div rows) × (j div 2) + " %" before row line j,
// "Rendere... 100 %" when done; empty for the other steps.
std::string editorRenderProgressText(const RenderProgress& progress);

class LandscapeRenderer {
  public:
    explicit LandscapeRenderer(TileSource& tiles) : tiles_(tiles) {}

    // Renders `daten` (size line, then row lines) into `output`, which gets the
    // picture's size and the background. A size line that parseLandscapeSize
    // refuses, or a row line with fewer cells than the size line asks for
    // (sections::checkMapRows), is refused before `output` changes. Another
    // error (a tile that cannot be loaded) ends the rendering with the exception; the cells drawn
    // so far stay in `output` over the background. While it runs (in the
    // progress callback), rows below the current row line may not show the
    // background yet.
    void render(LineView daten, RenderBackground background, Bitmap& output,
                const RenderProgressFn& progress = {}) const;

    // Draws cell i of row line j (line j + 1 of daten) standing on the bottom of
    // the cell box at (x, y) of height `tileHeight`.
    void segment(LineView daten, Bitmap& output, std::int64_t x, std::int64_t y, std::int64_t i,
                 std::int64_t j, std::int64_t tileHeight) const;

  private:
    TileSource& tiles_;
};

} // namespace vallorn
