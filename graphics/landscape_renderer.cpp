// Landscape rendering: size line, cell placement, backgrounds and progress.
#include "graphics/landscape_renderer.h"

#include "document/sections.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vallorn {

namespace {

const Rgb black{0, 0, 0};
const Rgb editorGrey{0x55, 0x55, 0x55};

const std::string& lineAt(const std::vector<std::string>& lines, std::int64_t index) {
    static const std::string empty;
    if (index < 0 || index >= static_cast<std::int64_t>(lines.size())) return empty;
    return lines[static_cast<std::size_t>(index)];
}

struct PlacedTile {
    const MaskedPicture* tile;
    std::int64_t left;
    std::int64_t top;
};

// The output picture while a rendering runs. Its background is laid down one
// pixel row at a time, just before the first tile touches that row, so the row
// is still in the processor's cache when the tiles are copied onto it: the
// picture goes through memory about once instead of twice.
class Canvas {
  public:
    Canvas(Bitmap& output, PictureSize size, RenderBackground background)
        : output_(output), background_(background) {
        const Rgb colour = background == RenderBackground::game ? black : editorGrey;
        if (output.width() == size.width && output.height() == size.height) {
            filledRows_ = 0; // the rows still hold an older picture
            return;
        }
        output.reset(size.width, size.height, colour);
        if (background == RenderBackground::editor) output.frameRect(0, 0, size.width, size.height, black);
        filledRows_ = size.height;
    }

    // Background for every row up to and including `y`.
    void prepareRowsThrough(std::int64_t y) {
        const int last = static_cast<int>(std::min<std::int64_t>(y, output_.height() - 1));
        for (; filledRows_ <= last; ++filledRows_)
            fillRow(filledRows_);
    }
    void finish() { prepareRowsThrough(output_.height() - 1); }

    // Draws the tiles of one row line in cell order, after laying down the
    // background of every row they reach.
    void drawLine(const std::vector<PlacedTile>& line) {
        std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
        for (const PlacedTile& placed : line)
            bottom = std::max(bottom, placed.top + placed.tile->height());
        prepareRowsThrough(bottom - 1);
        for (const PlacedTile& placed : line)
            placed.tile->draw(output_, placed.left, placed.top);
    }

    // Tile after tile (the cells of a row line whose later cell failed to load).
    void drawTiles(const std::vector<PlacedTile>& tiles) {
        finish();
        for (const PlacedTile& placed : tiles)
            placed.tile->draw(output_, placed.left, placed.top);
    }

  private:
    void fillRow(int y) {
        const int width = output_.width();
        std::uint8_t* row = output_.row(y);
        if (background_ == RenderBackground::game) {
            std::memset(row, 0, static_cast<std::size_t>(width) * Bitmap::bytesPerPixel);
            return;
        }
        // Editor: grey inside a one-pixel black frame.
        const bool edge = y == 0 || y == output_.height() - 1;
        std::memset(row, edge ? 0 : editorGrey.r, static_cast<std::size_t>(width) * Bitmap::bytesPerPixel);
        output_.setPixel(0, y, black);
        output_.setPixel(width - 1, y, black);
    }

    Bitmap& output_;
    RenderBackground background_;
    int filledRows_ = 0;
};

// Tiles of two-character codes are remembered per rendering in a table indexed
// by the two bytes, sparing a text copy and a cache lookup per cell.
using TilesByCode = std::vector<const MaskedPicture*>;

// The tiles of row line j with their top-left corners, in cell order. When a
// tile cannot be loaded, `line` holds the cells before it.
void placeRowLine(TileSource& tiles, TilesByCode& byCode, const std::string& row, std::int64_t j,
                  const LandscapeSize& size, std::vector<PlacedTile>& line) {
    const std::int64_t columns = size.columns();
    for (std::int64_t i = 0; i < columns; ++i) {
        const CellOrigin origin = landscapeCellOrigin(i, j, size.stepWidth, size.tileHeight);
        const std::size_t at = static_cast<std::size_t>(5 * i);
        const MaskedPicture* tile = nullptr;
        if (at + 2 <= row.size()) {
            const std::size_t code = static_cast<std::size_t>(static_cast<unsigned char>(row[at])) << 8 |
                                     static_cast<unsigned char>(row[at + 1]);
            if (!byCode[code]) byCode[code] = &tiles.tile(std::string_view(row).substr(at, 2));
            tile = byCode[code];
        } else {
            tile = &tiles.tile(cellTerrainCode(row, i)); // a short line: the code is shorter
        }
        line.push_back(PlacedTile{tile, origin.x, origin.y + size.tileHeight - tile->height()});
    }
}

} // namespace

LandscapeSize parseLandscapeSize(std::string_view sizeLine) {
    // The size line has the layout of the level's dimension line.
    const sections::MapDimensions d = sections::parseDimensions(sizeLine);
    LandscapeSize size;
    size.width = d.width;
    size.height = d.height;
    size.stepWidth = d.tileWidth;
    size.tileHeight = d.tileHeight;
    if (size.stepWidth == 0 || size.tileHeight == 0)
        throw DataError("Landschaft: Kachelbreite und Kachelh\xF6he d\xFC"
                        "rfen nicht 0 sein (" +
                        std::string(sizeLine) + ")");
    // A negative field would make the row and cell loops run without end.
    if (size.width < 0 || size.height < 0 || size.stepWidth < 0 || size.tileHeight < 0)
        throw DataError("Landschaft: negative Gr\xF6\xDF"
                        "e in der Kopfzeile (" +
                        std::string(sizeLine) + ")");
    return size;
}

PictureSize landscapePictureSize(const LandscapeSize& size) {
    const std::int64_t a = size.stepWidth;
    const std::int64_t reach = (size.columns() - 1) * (a + a / 3) + a;
    const std::int64_t width = std::max(size.width, reach);
    const std::int64_t height = size.rows() >= 1 ? size.height + size.tileHeight / 2 : size.height;
    // The fields have four digits, so these fit easily; Bitmap refuses absurd areas.
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

CellOrigin landscapeCellOrigin(std::int64_t i, std::int64_t j, std::int64_t stepWidth,
                               std::int64_t tileHeight) {
    const bool oddLine = j % 2 != 0;
    CellOrigin origin;
    origin.x = i * stepWidth + (stepWidth / 3) * i - (oddLine ? 2 * (stepWidth / 3) : 0);
    origin.y = tileHeight * (j - j / 2) - (oddLine ? tileHeight / 2 : 0);
    return origin;
}

std::string gameRenderProgressText(const RenderProgress& progress) {
    std::string total(1, '/');
    total += text::intToStr(progress.rows);
    switch (progress.step) {
    case RenderProgress::Step::start:
        return total.insert(0, 1, '0');
    case RenderProgress::Step::afterRowLine:
        return text::intToStr((progress.rowLine + 1) / 2).append(total);
    default:
        return {};
    }
}

std::string editorRenderProgressText(const RenderProgress& progress) {
    switch (progress.step) {
    case RenderProgress::Step::beforeRowLine: {
        // With no rows there is no row line to report; keep the text defined anyway.
        const std::int64_t perRow = progress.rows > 0 ? 100 / progress.rows : 0;
        return "Rendere... " + text::intToStr(perRow * (progress.rowLine / 2)) + " %";
    }
    case RenderProgress::Step::done:
        return "Rendere... 100 %";
    default:
        return {};
    }
}

std::string cellTerrainCode(std::string_view rowLine, std::int64_t i) {
    return text::copy(rowLine, 5 * i + 1, 2);
}

void LandscapeRenderer::render(const std::vector<std::string>& daten, RenderBackground background,
                               Bitmap& output, const RenderProgressFn& progress) const {
    const LandscapeSize size = parseLandscapeSize(lineAt(daten, 0));
    Canvas canvas(output, landscapePictureSize(size), background);

    const auto report = [&](RenderProgress::Step step, std::int64_t rowLine) {
        if (progress) progress(RenderProgress{step, rowLine, size.rows()});
    };
    report(RenderProgress::Step::start, 0);
    const std::int64_t rowLines = 2 * size.rows();
    TilesByCode byCode(1 << 16, nullptr);
    std::vector<PlacedTile> line;
    try {
        for (std::int64_t j = 0; j < rowLines; ++j) {
            report(RenderProgress::Step::beforeRowLine, j);
            const std::string& row = lineAt(daten, j + 1);
            line.clear();
            try {
                placeRowLine(tiles_, byCode, row, j, size, line);
            } catch (...) {
                // The cells before the one that failed are drawn, as cell-by-cell drawing would have.
                canvas.drawTiles(line);
                throw;
            }
            canvas.drawLine(line);
            report(RenderProgress::Step::afterRowLine, j);
        }
    } catch (...) {
        canvas.finish(); // no row may keep an older picture
        throw;
    }
    canvas.finish();
    report(RenderProgress::Step::done, rowLines);
}

void LandscapeRenderer::segment(const std::vector<std::string>& daten, Bitmap& output, std::int64_t x,
                                std::int64_t y, std::int64_t i, std::int64_t j,
                                std::int64_t tileHeight) const {
    const MaskedPicture& tile = tiles_.tile(cellTerrainCode(lineAt(daten, j + 1), i));
    tile.draw(output, x, y + tileHeight - tile.height());
}

} // namespace vallorn
