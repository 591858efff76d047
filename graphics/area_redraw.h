// SPDX-License-Identifier: GPL-2.0-or-later
// Redrawing one rectangle of the map picture after a cell of the landscape
// changed: the landscape inside the rectangle rendered anew from the grid,
// and the figures over it, pixel for pixel what a whole rendering and a
// whole figure layer give there. The editor's painting uses it so that a
// click costs a neighbourhood, not the map.
#pragma once

#include "graphics/bitmap.h"
#include "graphics/figure_layer.h"
#include "graphics/landscape_renderer.h"
#include "graphics/tile_cache.h"

#include <string>
#include <vector>

namespace vallorn {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle holding both (an empty one adds nothing).
PixelRect unite(const PixelRect& a, const PixelRect& b);
// The part of the rectangle inside a picture of that size.
PixelRect clip(const PixelRect& rect, int width, int height);

// The box the tile of cell i on row line j covers on the picture, standing on
// the bottom of its cell (before clipping).
PixelRect cellTileBox(const LandscapeSize& size, std::int64_t i, std::int64_t j, const MaskedPicture& tile);

// Renders the rectangle of `output` (a picture rendered whole from a grid of
// the same size line before) anew from `daten`: the background, then every
// cell whose tile reaches into the rectangle, in the renderer's order. The
// largest tile in `tiles` bounds the cells looked at, so `tiles` must hold
// every tile the grid names: a whole rendering put them there, and the
// painter loads a newly painted tile to know its box.
void renderLandscapeArea(LineView daten, RenderBackground background, TileCache& tiles, Bitmap& output,
                         PixelRect rect);

// Copies the rectangle of `landscape` into `picture` and draws over it the
// part of every figure of `figures` (as the figure layer drew them, in
// order) that falls into the rectangle.
void redrawFiguresInArea(Bitmap& picture, const Bitmap& landscape, const std::vector<DrawnFigure>& figures,
                         PixelRect rect);

// The part of a picture of that size a drawn figure covers (empty when it
// lies outside).
PixelRect figureBox(const DrawnFigure& figure, int width, int height);

// The figures of two drawings over the same landscape that have no partner
// in the other, by their places in `before` and `after`. The partners are
// equal figures in the same order in both drawings, so every pixel the two
// pictures differ in lies in the box of a figure without one.
struct FigureChanges {
    std::vector<std::size_t> gone; // in `before`
    std::vector<std::size_t> came; // in `after`
};
FigureChanges changedFigures(const std::vector<DrawnFigure>& before, const std::vector<DrawnFigure>& after);

// Rectangles that overlap replaced by the smallest rectangle holding them,
// until no two overlap; empty ones left out. Every pixel of the input lies
// in the output.
std::vector<PixelRect> mergeOverlapping(std::vector<PixelRect> rects);

// redrawFiguresInArea for each of the rectangles, which must not overlap,
// with the figures of each found through a grid instead of a walk over all
// of them: many changed boxes cost their own area and their figures, not
// the layer once per box.
void redrawFiguresInAreas(Bitmap& picture, const Bitmap& landscape, const std::vector<DrawnFigure>& figures,
                          const std::vector<PixelRect>& rects);

} // namespace vallorn
