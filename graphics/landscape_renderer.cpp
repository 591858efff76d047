// SPDX-License-Identifier: GPL-2.0-or-later
// Landscape rendering: size line, cell placement, backgrounds and progress.
#include "graphics/landscape_renderer.h"

#include "graphics/pixel_copy.h"

#include "document/sections.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace vallorn {

namespace {

const Rgb black{0, 0, 0};
const Rgb editorGrey{0x55, 0x55, 0x55};

struct PlacedTile {
    const MaskedPicture* tile;
    std::int64_t left;
    std::int64_t top;
    int shape; // tiles with the same number have the same opaque pixels; -1: not compared
};

// Draws cells of a row line that have the same opaque pixels and do not
// overlap, left to right, pixel row by pixel row: each opaque run is copied
// for every cell in turn, so the copy length stays the same across the cells.
// Cells that reach over the left or right edge are drawn one by one.
VALLORN_WIDE_COPIES void drawUniformLine(Bitmap& output, const std::vector<PlacedTile>& line) {
    const MaskedPicture& shape = *line.front().tile;
    const std::int64_t width = shape.width();
    const std::int64_t top = line.front().top;
    std::size_t first = 0;
    std::size_t last = line.size();
    for (; first < last && line[first].left < 0; ++first)
        line[first].tile->draw(output, line[first].left, top);
    for (; last > first && line[last - 1].left + width > output.width(); --last)
        line[last - 1].tile->draw(output, line[last - 1].left, top);
    constexpr std::size_t bpp = Bitmap::bytesPerPixel;
    const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
    const std::int64_t endRow = std::min<std::int64_t>(shape.height(), output.height() - top);
    for (std::int64_t r = firstRow; r < endRow; ++r) {
        std::uint8_t* to = output.row(static_cast<int>(top + r));
        for (const MaskedPicture::Run& run : shape.rowRuns(static_cast<int>(r))) {
            const std::size_t begin = static_cast<std::size_t>(run.begin) * bpp;
            const std::size_t bytes = static_cast<std::size_t>(run.end - run.begin) * bpp;
            for (std::size_t t = first; t < last; ++t)
                pixelcopy::copyBytes(to + static_cast<std::size_t>(line[t].left) * bpp + begin,
                                     line[t].tile->picture().row(static_cast<int>(r)) + begin, bytes);
        }
    }
}

// The output picture while a rendering runs. Its background is laid down one
// pixel row at a time, just before the first tile touches that row, so the row
// is still in the processor's cache when the tiles are copied onto it: the
// picture goes through memory about once instead of twice.
class Canvas {
  public:
    // The memory is not cleared first: whether it holds an older picture or
    // nothing yet, every row gets its background before anything else.
    Canvas(Bitmap& output, PictureSize size, RenderBackground background)
        : output_(output), background_(background) {
        output.resizeForOverwrite(size.width, size.height);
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
        // A map narrower than one step has no cells, and so no bottom to prepare rows for.
        if (line.empty()) return;
        std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
        for (const PlacedTile& placed : line)
            bottom = std::max(bottom, placed.top + placed.tile->height());
        prepareRowsThrough(bottom - 1);
        // With byte-masked stores a tile row costs the same whatever its runs;
        // otherwise cells that do not overlap (so their order does not matter)
        // are drawn together, shape by shape, which keeps run lengths steady.
        if (MaskedPicture::maskedStoresInUse() || !sideBySide(line)) {
            for (const PlacedTile& placed : line)
                placed.tile->draw(output_, placed.left, placed.top);
            return;
        }
        for (auto& group : groups_)
            group.clear();
        for (const PlacedTile& placed : line) {
            if (placed.shape < 0) {
                placed.tile->draw(output_, placed.left, placed.top);
                continue;
            }
            if (static_cast<std::size_t>(placed.shape) >= groups_.size()) groups_.resize(placed.shape + 1);
            groups_[static_cast<std::size_t>(placed.shape)].push_back(placed);
        }
        for (const auto& group : groups_)
            if (!group.empty()) drawUniformLine(output_, group);
    }

    // Tile after tile (the cells of a row line whose later cell failed to load).
    void drawTiles(const std::vector<PlacedTile>& tiles) {
        finish();
        for (const PlacedTile& placed : tiles)
            placed.tile->draw(output_, placed.left, placed.top);
    }

  private:
    // Whether every cell lies right of the one before it, without overlap.
    static bool sideBySide(const std::vector<PlacedTile>& line) {
        for (std::size_t t = 1; t < line.size(); ++t)
            if (line[t].left < line[t - 1].left + line[t - 1].tile->width()) return false;
        return true;
    }

    void fillRow(int y) {
        const int width = output_.width();
        // A picture no pixel wide has rows without memory.
        if (width <= 0) return;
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
    std::vector<std::vector<PlacedTile>> groups_; // the cells of a row line by shape
};

// Tiles of two-character codes are remembered per rendering in a table indexed
// by the two bytes, sparing a text copy and a cache lookup per cell. A level
// uses few first characters, so the table has a block of 256 entries per
// first character, made when that character first appears. Each tile gets the
// number of its shape, its opaque pixels, the first time it is seen.
class TilesByCode {
  public:
    struct Known {
        const MaskedPicture* tile = nullptr;
        int shape = -1;
    };

    Known& operator()(unsigned char first, unsigned char second) {
        auto& block = blocks_[first];
        if (!block) block = std::make_unique<Block>();
        return (*block)[second];
    }

    int shapeOf(const MaskedPicture& tile) {
        for (std::size_t k = 0; k < shapes_.size(); ++k)
            if (shapes_[k]->sameOpacity(tile)) return static_cast<int>(k);
        shapes_.push_back(&tile);
        return static_cast<int>(shapes_.size()) - 1;
    }

  private:
    using Block = std::array<Known, 256>;
    std::array<std::unique_ptr<Block>, 256> blocks_{};
    std::vector<const MaskedPicture*> shapes_;
};

// The terrain code of cell i on row line j, from a row too short to hold both
// its characters. A row without the cell at all names no tile, so it is
// reported as the map's fault rather than as a missing file ".bmp".
std::string shortRowCode(const std::string& row, std::int64_t i, std::int64_t j) {
    std::string code = sections::cellTerrainCode(row, i);
    if (code.empty())
        throw DataError("Kartenzeile " + text::intToStr(j + 1) + " in [landscape] ist zu kurz: Feld " +
                        text::intToStr(i + 1) + " fehlt");
    return code;
}

// The tiles of row line j with their top-left corners, in cell order. When a
// tile cannot be loaded, `line` holds the cells before it.
void placeRowLine(TileSource& tiles, TilesByCode& byCode, const std::string& row, std::int64_t j,
                  const LandscapeSize& size, std::vector<PlacedTile>& line) {
    const std::int64_t columns = size.columns();
    for (std::int64_t i = 0; i < columns; ++i) {
        const CellOrigin origin = landscapeCellOrigin(i, j, size.stepWidth, size.tileHeight);
        const std::size_t at = static_cast<std::size_t>(5 * i);
        const MaskedPicture* tile = nullptr;
        int shape = -1;
        if (at + 2 <= row.size()) {
            TilesByCode::Known& known =
                byCode(static_cast<unsigned char>(row[at]), static_cast<unsigned char>(row[at + 1]));
            if (!known.tile) {
                known.tile = &tiles.tile(std::string_view(row).substr(at, 2));
                known.shape = byCode.shapeOf(*known.tile);
            }
            tile = known.tile;
            shape = known.shape;
        } else {
            tile = &tiles.tile(shortRowCode(row, i, j));
        }
        line.push_back(PlacedTile{tile, origin.x, origin.y + size.tileHeight - tile->height(), shape});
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
    // Tile sizes and the picture's size within their limits, before any
    // picture is made for the size line.
    sections::checkMapDimensions(d);
    return size;
}

PictureSize landscapePictureSize(const LandscapeSize& size) {
    const sections::MapPictureSize picture =
        sections::mapPictureSize({size.width, size.height, size.stepWidth, size.tileHeight});
    // The fields have four digits, so these fit easily; Bitmap refuses absurd areas.
    return PictureSize{static_cast<int>(picture.width), static_cast<int>(picture.height)};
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

void LandscapeRenderer::render(LineView daten, RenderBackground background, Bitmap& output,
                               const RenderProgressFn& progress) const {
    const LandscapeSize size = parseLandscapeSize(lineAt(daten, 0));
    // Every row line the size line asks for must hold its cells: a short grid
    // is refused before the picture is made.
    sections::checkMapRows({size.width, size.height, size.stepWidth, size.tileHeight},
                           daten.empty() ? LineView{} : LineView(daten.subspan(1)));
    Canvas canvas(output, landscapePictureSize(size), background);

    const auto report = [&](RenderProgress::Step step, std::int64_t rowLine) {
        if (progress) progress(RenderProgress{step, rowLine, size.rows()});
    };
    const std::int64_t rowLines = 2 * size.rows();
    TilesByCode byCode;
    std::vector<PlacedTile> line;
    try {
        report(RenderProgress::Step::start, 0);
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

void LandscapeRenderer::segment(LineView daten, Bitmap& output, std::int64_t x, std::int64_t y,
                                std::int64_t i, std::int64_t j, std::int64_t tileHeight) const {
    const std::string& row = lineAt(daten, j + 1);
    const std::size_t at = static_cast<std::size_t>(5 * i);
    const MaskedPicture& tile =
        tiles_.tile(at + 2 <= row.size() ? std::string_view(row).substr(at, 2) : shortRowCode(row, i, j));
    tile.draw(output, x, y + tileHeight - tile.height());
}

} // namespace vallorn
