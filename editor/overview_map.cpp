// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing the overview map from the grid, and its frame.
#include "editor/overview_map.h"

#include "document/sections.h"
#include "editor/level_rules.h"
#include "text/errors.h"

#include <algorithm>

namespace vallorn::editor {

namespace s = vallorn::sections;

namespace {
// The map picture's own background (the renderer's editor grey) where no hex is.
constexpr Rgb kNoHex{0x55, 0x55, 0x55};
constexpr Rgb kViewFrame{0xFF, 0x00, 0x00};
} // namespace

// Adds up each colour channel over the opaque runs, whose end is one past the last pixel, and
// divides by the pixel count in whole numbers: two pixels with red 10 and 13 give 23 / 2 = 11.
Rgb meanTileColour(const MaskedPicture& tile) {
    std::uint64_t sum[3] = {0, 0, 0};
    std::uint64_t count = 0;
    for (int y = 0; y < tile.height(); ++y)
        for (const MaskedPicture::Run run : tile.rowRuns(y))
            for (int x = run.begin; x < run.end; ++x) {
                const Rgb p = tile.picture().pixel(x, y);
                sum[0] += p.r;
                sum[1] += p.g;
                sum[2] += p.b;
                ++count;
            }
    // A tile without opaque pixels would divide by zero below.
    if (count == 0) return kNoHex;
    return Rgb{static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
               static_cast<std::uint8_t>(sum[2] / count)};
}

// The bounds are copied because drawAll resizes the control to the drawn map; fitting against the
// control's current bounds would shrink the box from map to map.
OverviewMap::OverviewMap(forms::Control& image)
    : image_(image), box_{image.left(), image.top(), image.width(), image.height()} {}

void OverviewMap::follow(LineView grid, int pictureWidth, int pictureHeight, const PixelRect& view,
                         TileSource& tiles) {
    // The comparisons stop at the first false one, so grid[0] is read only once the grid is known
    // to have as many lines as the non-empty drawnGrid_. The first call finds drawnGrid_ empty and
    // draws everything.
    const bool sameMap = !drawnGrid_.empty() && grid.size() == drawnGrid_.size() &&
                         grid[0] == drawnGrid_[0] && pictureWidth == pictureWidth_ &&
                         pictureHeight == pictureHeight_;
    if (!sameMap) {
        pictureWidth_ = pictureWidth;
        pictureHeight_ = pictureHeight;
        drawAll(grid, tiles);
        drawnGrid_ = grid.toVector();
    } else {
        for (std::size_t line = 1; line < grid.size(); ++line) {
            if (grid[line] == drawnGrid_[line]) continue;
            const std::int64_t y = static_cast<std::int64_t>(line) - 1;
            // A line may differ without a terrain code differing; then no pixel is redrawn. On odd
            // rows index 0 is x = -1, the half hex at the left edge. After a bad dimension line
            // cellsPerRow_ is 0 and the loop does nothing.
            for (std::int64_t index = 0; index < cellsPerRow_; ++index)
                if (s::cellTerrainCode(grid[line], index) != s::cellTerrainCode(drawnGrid_[line], index))
                    drawPosition(grid, y % 2 == 0 ? index : index - 1, y, tiles);
            // Stored only after the row's cells are compared, since the comparison needs the old
            // text.
            drawnGrid_[line] = grid[line];
        }
    }
    showView(view);
}

void OverviewMap::drawAll(LineView grid, TileSource& tiles) {
    // Cleared first, so a dimension line that fails to parse leaves no sizes of the previous map
    // behind.
    tileWidth_ = tileHeight_ = cellsPerRow_ = 0;
    int width = 0;
    int height = 0;
    try {
        if (!grid.empty() && pictureWidth_ > 0 && pictureHeight_ > 0) {
            const s::MapDimensions d = s::parseDimensions(grid[0]);
            cellsPerRow_ = d.cellsPerRow();
            tileWidth_ = d.tileWidth;
            tileHeight_ = d.tileHeight;
            // Picking divides by (2w) div 3 and h.
            if ((2 * tileWidth_) / 3 > 0 && tileHeight_ > 0) {
                // Fit the picture into the box, keeping its proportions.
                const std::int64_t w = pictureWidth_, h = pictureHeight_;
                // Compares the proportions by cross products, without fractions. A 4000 × 2000
                // picture in a 200 × 150 box: 4000 * 150 >= 2000 * 200, so the width is 200 and
                // the height 2000 * 200 / 4000 = 100. The shorter side is at least 1, so a very
                // flat map keeps a row of pixels.
                if (w * box_.height >= h * box_.width) {
                    width = box_.width;
                    height = static_cast<int>(std::max<std::int64_t>(1, h * box_.width / w));
                } else {
                    height = box_.height;
                    width = static_cast<int>(std::max<std::int64_t>(1, w * box_.height / h));
                }
            }
        }
    } catch (const VallornError&) {
        // The renderer reports a bad dimension line; the overview shows no map.
        width = height = 0;
    }
    // With width and height 0 the area below has no pixels, so drawPixels does not reach the
    // divisions by the tile size.
    terrain_.reset(width, height, kNoHex);
    drawPixels(grid, {0, 0, width, height}, tiles);
    image_.setBounds(box_.left + (box_.width - width) / 2, box_.top, width, height);
}

std::optional<PicturePoint> OverviewMap::picturePoint(int x, int y) const {
    if (terrain_.empty()) return std::nullopt;
    // Clamping keeps the result inside the picture. With a picture 4000 wide and an overview 200
    // wide, x = 0 gives 1 * 4000 / 400 = 10 and x = 199 gives 399 * 4000 / 400 = 3990.
    const std::int64_t ox = std::clamp(x, 0, terrain_.width() - 1);
    const std::int64_t oy = std::clamp(y, 0, terrain_.height() - 1);
    // The centre of the overview pixel.
    return PicturePoint{(2 * ox + 1) * pictureWidth_ / (2 * terrain_.width()),
                        (2 * oy + 1) * pictureHeight_ / (2 * terrain_.height())};
}

// The rectangle may be too large but not too small: drawPixels picks the hex of each pixel anew,
// so a neighbour's pixel caught in it gets its own colour again.
void OverviewMap::drawPosition(LineView grid, std::int64_t x, std::int64_t y, TileSource& tiles) {
    if (terrain_.empty()) return;
    // The picture area where picking finds (x, y): a half-column of
    // (2w) div 3 pixels and one tile height, with a pixel to spare around it.
    const std::int64_t half = (2 * tileWidth_) / 3;
    // Odd rows lie one half-column further right. With w = 60 a half-column is 40, and (3, 5) is
    // column 7, from 10 + 280 - 1 = 289 to 331.
    const std::int64_t column = 2 * x + (y % 2 != 0 ? 1 : 0);
    const std::int64_t left = tileWidth_ / 6 + column * half - 1;
    // Rows are half a tile height apart. With h = 40, row 5 starts at 100 - 20 - 1 = 79 and the
    // band ends at 79 + 80 + 2 = 161.
    const std::int64_t top = y * tileHeight_ / 2 - tileHeight_ / 2 - 1;
    const std::int64_t right = left + half + 2;
    const std::int64_t bottom = top + 2 * tileHeight_ + 2;
    const std::int64_t ow = terrain_.width(), oh = terrain_.height();
    // The divisions drop the fraction, so the area is widened before it is cut to the overview. At
    // 4000 to 200 pixels, 289 to 331 becomes 14 - 1 = 13 up to, but not including, 16 + 2 = 18.
    const std::int64_t ox0 = std::max<std::int64_t>(0, left * ow / pictureWidth_ - 1);
    const std::int64_t oy0 = std::max<std::int64_t>(0, top * oh / pictureHeight_ - 1);
    const std::int64_t ox1 = std::min<std::int64_t>(ow, right * ow / pictureWidth_ + 2);
    const std::int64_t oy1 = std::min<std::int64_t>(oh, bottom * oh / pictureHeight_ + 2);
    if (ox0 >= ox1 || oy0 >= oy1) return;
    drawPixels(grid,
               {static_cast<int>(ox0), static_cast<int>(oy0), static_cast<int>(ox1 - ox0),
                static_cast<int>(oy1 - oy0)},
               tiles);
}

void OverviewMap::drawPixels(LineView grid, const PixelRect& area, TileSource& tiles) {
    const std::int64_t rows = static_cast<std::int64_t>(grid.size()) - 1;
    for (int oy = area.top; oy < area.top + area.height; ++oy)
        for (int ox = area.left; ox < area.left + area.width; ++ox) {
            // Empty only when terrain_ is empty, and then the callers pass no pixels: drawPosition
            // returns early and drawAll passes a 0 × 0 area.
            const std::optional<PicturePoint> point = picturePoint(ox, oy);
            const PickedHex hex = pickHex(point->x, point->y, tileWidth_, tileHeight_);
            const std::int64_t index = s::gridCellIndex(hex.x, hex.y);
            Rgb colour = kNoHex;
            // Picking can land beside the grid, where the pixel stays grey. The row is read at
            // hex.y + 1 because the dimension line comes first.
            if (hex.x >= 0 && hex.y >= 0 && hex.y < rows && index < cellsPerRow_) {
                const std::string code = s::cellTerrainCode(grid[static_cast<std::size_t>(hex.y) + 1], index);
                colour = terrainColour(code, tiles);
            }
            terrain_.setPixel(ox, oy, colour);
        }
}

Rgb OverviewMap::terrainColour(const std::string& code, TileSource& tiles) {
    const auto known = colours_.find(code);
    if (known != colours_.end()) return known->second;
    Rgb colour = kNoHex;
    try {
        colour = meanTileColour(tiles.tile(code));
    } catch (const VallornError&) {
        // A terrain without a tile: the renderer tells so; the overview shows no hex there.
    }
    // The grey of a code without a tile is stored too, so the failing lookup is not repeated for
    // each pixel of that terrain.
    colours_.emplace(code, colour);
    return colour;
}

void OverviewMap::showView(const PixelRect& view) {
    view_ = view;
    compose();
}

// Starts from a fresh copy of terrain_, which wipes the old frame; terrain_ itself stays unframed,
// so scrolling needs no terrain drawing.
void OverviewMap::compose() {
    *picture_ = terrain_;
    if (!terrain_.empty() && !view_.empty()) {
        const std::int64_t ow = terrain_.width(), oh = terrain_.height();
        // Both edges are scaled and then subtracted. A view from 1000 to 1800 in a picture 4000
        // wide is framed from 50 to 90 on an overview 200 wide.
        const std::int64_t left = std::int64_t{view_.left} * ow / pictureWidth_;
        const std::int64_t top = std::int64_t{view_.top} * oh / pictureHeight_;
        const std::int64_t right = (std::int64_t{view_.left} + view_.width) * ow / pictureWidth_;
        const std::int64_t bottom = (std::int64_t{view_.top} + view_.height) * oh / pictureHeight_;
        // At least three pixels, so the frame stays a frame.
        picture_->frameRect(static_cast<int>(left), static_cast<int>(top),
                            static_cast<int>(std::max<std::int64_t>(3, right - left)),
                            static_cast<int>(std::max<std::int64_t>(3, bottom - top)), kViewFrame);
    }
    image_.setPicture(picture_).invalidate();
}

} // namespace vallorn::editor
