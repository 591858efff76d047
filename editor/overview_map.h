// SPDX-License-Identifier: GPL-2.0-or-later
// The overview map of the editor's main window: the whole map at a small
// scale, each pixel coloured by the terrain of the hex under it (the mean
// colour of the terrain's tile), with the part the map window shows framed.
// It is drawn from the renderer's grid; after a change only the cells that
// differ from the last drawing are drawn again.
#pragma once

#include "forms/control.h"
#include "graphics/area_redraw.h"
#include "graphics/bitmap.h"
#include "graphics/tile_cache.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vallorn::editor {

// A point of the map picture.
struct PicturePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

class OverviewMap {
  public:
    // Draws into the picture control `image`; its bounds when built are the
    // box the overview fits into (keeping the map's proportions).
    explicit OverviewMap(forms::Control& image);

    // The grid (the dimension line, then the grid rows) of a map picture of
    // `pictureWidth` × `pictureHeight` pixels, `view` framed. The cells that
    // changed since the last call are drawn again; everything when the size
    // changed. A grid whose dimension line is not one gives an empty
    // overview (the renderer tells what is wrong with it).
    void follow(LineView grid, int pictureWidth, int pictureHeight, const PixelRect& view, TileSource& tiles);
    // The part of the map picture the map window shows, framed on the overview.
    void showView(const PixelRect& view);
    // The point of the map picture under the overview's point (x, y);
    // nullopt while there is no map.
    std::optional<PicturePoint> picturePoint(int x, int y) const;

    // The overview's terrain picture without the frame.
    const Bitmap& terrain() const { return terrain_; }

  private:
    void drawAll(LineView grid, TileSource& tiles);
    // Draws again the overview pixels that show the map position (x, y).
    void drawPosition(LineView grid, std::int64_t x, std::int64_t y, TileSource& tiles);
    void drawPixels(LineView grid, const PixelRect& area, TileSource& tiles);
    Rgb terrainColour(const std::string& code, TileSource& tiles);
    void compose();

    forms::Control& image_;
    PixelRect box_;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    std::int64_t tileWidth_ = 0;
    std::int64_t tileHeight_ = 0;
    std::int64_t cellsPerRow_ = 0;
    std::vector<std::string> drawnGrid_;
    Bitmap terrain_;
    std::shared_ptr<Bitmap> picture_ = std::make_shared<Bitmap>();
    PixelRect view_;
    std::map<std::string, Rgb, std::less<>> colours_;
};

// The mean colour of a tile's opaque pixels (the background grey for a tile without any).
Rgb meanTileColour(const MaskedPicture& tile);

} // namespace vallorn::editor
