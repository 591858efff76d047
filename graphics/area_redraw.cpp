// SPDX-License-Identifier: GPL-2.0-or-later
// Redrawing a rectangle of the map picture: landscape, then figures.
#include "graphics/area_redraw.h"

#include <algorithm>
#include <cstring>

namespace vallorn {

namespace {
const Rgb black{0, 0, 0};
const Rgb editorGrey{0x55, 0x55, 0x55};

bool overlaps(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
              const PixelRect& r) {
    return left < r.left + r.width && left + width > r.left && top < r.top + r.height && top + height > r.top;
}

Bitmap crop(const Bitmap& source, const PixelRect& rect) {
    Bitmap part(rect.width, rect.height);
    const std::size_t bytes = static_cast<std::size_t>(rect.width) * Bitmap::bytesPerPixel;
    for (int y = 0; y < rect.height; ++y)
        std::memcpy(part.row(y),
                    source.row(rect.top + y) + static_cast<std::size_t>(rect.left) * Bitmap::bytesPerPixel,
                    bytes);
    return part;
}

// The background of the rectangle as a whole rendering lays it down,
// including the editor's one-pixel frame along the picture's edges.
Bitmap background(const PixelRect& rect, RenderBackground kind, int pictureWidth, int pictureHeight) {
    Bitmap part(rect.width, rect.height, kind == RenderBackground::game ? black : editorGrey);
    if (kind == RenderBackground::editor) {
        for (int y = 0; y < rect.height; ++y) {
            const int at = rect.top + y;
            if (at == 0 || at == pictureHeight - 1) {
                part.fillRect(0, y, rect.width, 1, black);
                continue;
            }
            part.setPixel(-rect.left, y, black);
            part.setPixel(pictureWidth - 1 - rect.left, y, black);
        }
    }
    return part;
}
} // namespace

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

PixelRect clip(const PixelRect& rect, int width, int height) {
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.left + rect.width, width);
    const int bottom = std::min(rect.top + rect.height, height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelRect cellTileBox(const LandscapeSize& size, std::int64_t i, std::int64_t j, const MaskedPicture& tile) {
    const CellOrigin origin = landscapeCellOrigin(i, j, size.stepWidth, size.tileHeight);
    return {static_cast<int>(origin.x), static_cast<int>(origin.y + size.tileHeight - tile.height()),
            tile.width(), tile.height()};
}

void renderLandscapeArea(LineView daten, RenderBackground kind, TileCache& tiles, Bitmap& output,
                         PixelRect rect) {
    const LandscapeSize size = parseLandscapeSize(lineAt(daten, 0));
    rect = clip(rect, output.width(), output.height());
    if (rect.empty()) return;
    const LandscapeRenderer renderer(tiles);
    const std::int64_t step = size.stepWidth + size.stepWidth / 3;
    const std::int64_t rowLines = 2 * size.rows();
    const std::int64_t columns = size.columns();
    for (;;) {
        // A tile loaded on the way may be larger than the ones before: then
        // the cells are looked at again with the larger bound.
        const int reachWidth = tiles.largestWidth();
        const int reachHeight = tiles.largestHeight();
        Bitmap part = background(rect, kind, output.width(), output.height());
        for (std::int64_t j = 0; j < rowLines; ++j) {
            const CellOrigin rowOrigin = landscapeCellOrigin(0, j, size.stepWidth, size.tileHeight);
            const std::int64_t bottom = rowOrigin.y + size.tileHeight;
            if (bottom <= rect.top || bottom - reachHeight >= rect.top + rect.height) continue;
            // Cells whose box, at most reachWidth wide, reaches the rectangle.
            const std::int64_t firstX = rect.left - reachWidth - rowOrigin.x;
            const std::int64_t lastX = rect.left + rect.width - rowOrigin.x;
            const std::int64_t first = std::max<std::int64_t>(0, firstX / step - 1);
            const std::int64_t last = std::min<std::int64_t>(columns - 1, lastX / step + 1);
            for (std::int64_t i = first; i <= last; ++i) {
                const CellOrigin origin = landscapeCellOrigin(i, j, size.stepWidth, size.tileHeight);
                if (origin.x >= rect.left + rect.width || origin.x + reachWidth <= rect.left) continue;
                renderer.segment(daten, part, origin.x - rect.left, origin.y - rect.top, i, j,
                                 size.tileHeight);
            }
        }
        if (tiles.largestWidth() == reachWidth && tiles.largestHeight() == reachHeight) {
            output.draw(part, rect.left, rect.top);
            return;
        }
    }
}

void redrawFiguresInArea(Bitmap& picture, const Bitmap& landscape, const std::vector<DrawnFigure>& figures,
                         PixelRect rect) {
    rect = clip(rect, std::min(picture.width(), landscape.width()),
                std::min(picture.height(), landscape.height()));
    if (rect.empty()) return;
    // The whole picture (a filled map) is the whole figure layer: drawn in
    // place, without a part to crop and copy back.
    if (rect == PixelRect{0, 0, picture.width(), picture.height()} && landscape.width() == picture.width() &&
        landscape.height() == picture.height()) {
        picture = landscape;
        for (const DrawnFigure& f : figures)
            f.figure->drawOwned(picture, f.left, f.top, f.owner);
        return;
    }
    Bitmap part = crop(landscape, rect);
    for (const DrawnFigure& f : figures)
        if (overlaps(f.left, f.top, f.figure->width(), f.figure->height(), rect))
            f.figure->drawOwned(part, f.left - rect.left, f.top - rect.top, f.owner);
    picture.draw(part, rect.left, rect.top);
}

} // namespace vallorn
