// SPDX-License-Identifier: GPL-2.0-or-later
// Redrawing a rectangle of the map picture: landscape, then figures.
#include "graphics/area_redraw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace vallorn {

namespace {
// Rebuilds rectangles of the map picture from what they are made of, without drawing the whole
// map. There are two layers: renderLandscapeArea draws the grid's tiles into the landscape
// picture, and the two redrawFigures functions copy that landscape and draw the figures over it,
// so the landscape has to be up to date first. changedFigures names the figures that differ
// between two drawings, figureBox turns a figure into its box, and mergeOverlapping makes boxes
// disjoint, as redrawFiguresInAreas needs them. Pixels are mostly put together in a small part
// bitmap and then copied back, so nothing outside the rectangle changes.
const Rgb black{0, 0, 0};
const Rgb editorGrey{0x55, 0x55, 0x55};

// The edges are half-open, so boxes that only touch do not overlap: a box from 0 with width 10
// misses a rectangle whose left is 10.
bool overlaps(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
              const PixelRect& r) {
    return left < r.left + r.width && left + width > r.left && top < r.top + r.height && top + height > r.top;
}

// The rectangle must lie inside the source, because the rows are copied without a bounds check;
// redrawFiguresInArea clips it first.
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
            // The picture's first and last rows belong wholly to the frame, so the side pixels
            // need no extra work there.
            if (at == 0 || at == pictureHeight - 1) {
                part.fillRect(0, y, rect.width, 1, black);
                continue;
            }
            // setPixel ignores places outside the part, so the frame appears only where the
            // rectangle reaches a side. In a picture 100 wide, a rectangle at 80 with width 20
            // gets its right frame at x 19, while the left one falls on -80 and is dropped.
            part.setPixel(-rect.left, y, black);
            part.setPixel(pictureWidth - 1 - rect.left, y, black);
        }
    }
    return part;
}
} // namespace

// A default PixelRect is empty and therefore a neutral start when many rectangles are united in a
// loop, as in mergeOverlapping.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

// A rectangle at left -5 with width 20 becomes left 0 with width 15. One wholly outside comes back
// as the default empty rectangle, so callers need only test empty().
PixelRect clip(const PixelRect& rect, int width, int height) {
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.left + rect.width, width);
    const int bottom = std::min(rect.top + rect.height, height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// A tile higher than its cell sticks out at the top: with a cell origin at y 60, a tileHeight of
// 30 and a tile 50 high, the box runs from 40 to 90. In the upper rows the top can be negative,
// which is why the box still needs clipping.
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
    // The distance from one column to the next, used below to turn x positions back into column
    // numbers. It has to agree with the spacing of landscapeCellOrigin, or cells would be left
    // out.
    const std::int64_t step = size.stepWidth + size.stepWidth / 3;
    const std::int64_t rowLines = 2 * size.rows();
    const std::int64_t columns = size.columns();
    for (;;) {
        // A tile loaded on the way may be larger than the ones before: then
        // the cells are looked at again with the larger bound.
        const int reachWidth = tiles.largestWidth();
        const int reachHeight = tiles.largestHeight();
        // Each pass starts again from the bare background. Cells missed by the smaller bound may
        // belong beneath ones already drawn, so adding them afterwards would break the drawing
        // order.
        Bitmap part = background(rect, kind, output.width(), output.height());
        for (std::int64_t j = 0; j < rowLines; ++j) {
            const CellOrigin rowOrigin = landscapeCellOrigin(0, j, size.stepWidth, size.tileHeight);
            const std::int64_t bottom = rowOrigin.y + size.tileHeight;
            // Tiles stand on the bottom of the cell and reach up at most reachHeight. For a
            // rectangle from 100 to 150, a row line with its bottom at 180 matters when
            // reachHeight is 60 (up to 120), but not when it is 20 (up to 160).
            if (bottom <= rect.top || bottom - reachHeight >= rect.top + rect.height) continue;
            // Cells whose box, at most reachWidth wide, reaches the rectangle.
            const std::int64_t firstX = rect.left - reachWidth - rowOrigin.x;
            const std::int64_t lastX = rect.left + rect.width - rowOrigin.x;
            // The division rounds towards zero, so one column more is taken on either side and the
            // test in the loop decides exactly. With step 200, reachWidth 150, a row starting at 0
            // and a rectangle from 500 to 600, columns 0 to 4 are looked at.
            const std::int64_t first = std::max<std::int64_t>(0, firstX / step - 1);
            const std::int64_t last = std::min<std::int64_t>(columns - 1, lastX / step + 1);
            for (std::int64_t i = first; i <= last; ++i) {
                const CellOrigin origin = landscapeCellOrigin(i, j, size.stepWidth, size.tileHeight);
                if (origin.x >= rect.left + rect.width || origin.x + reachWidth <= rect.left) continue;
                // Positions are moved into the part's own coordinates; whatever a tile has beyond
                // the rectangle is not copied to the output.
                renderer.segment(daten, part, origin.x - rect.left, origin.y - rect.top, i, j,
                                 size.tileHeight);
            }
        }
        // Only a pass during which the bounds did not grow has looked at every cell that can reach
        // the rectangle, so only its part is copied out.
        if (tiles.largestWidth() == reachWidth && tiles.largestHeight() == reachHeight) {
            output.draw(part, rect.left, rect.top);
            return;
        }
    }
}

void redrawFiguresInArea(Bitmap& picture, const Bitmap& landscape, const std::vector<DrawnFigure>& figures,
                         PixelRect rect) {
    // Clipped to the smaller of both pictures, since pixels are read from one and written to the
    // other.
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
    // A figure may lie only partly over the rectangle. Drawing it on the cropped landscape keeps
    // its remaining pixels out of the picture, where they would cover figures that come later in
    // the order.
    Bitmap part = crop(landscape, rect);
    for (const DrawnFigure& f : figures)
        if (overlaps(f.left, f.top, f.figure->width(), f.figure->height(), rect))
            f.figure->drawOwned(part, f.left - rect.left, f.top - rect.top, f.owner);
    picture.draw(part, rect.left, rect.top);
}

// The result lies wholly inside the picture: a figure 40 wide at left -10 gives a box at 0 with
// width 30.
PixelRect figureBox(const DrawnFigure& d, int width, int height) {
    const std::int64_t left = std::max<std::int64_t>(d.left, 0);
    const std::int64_t top = std::max<std::int64_t>(d.top, 0);
    const std::int64_t right = std::min<std::int64_t>(d.left + d.figure->width(), width);
    const std::int64_t bottom = std::min<std::int64_t>(d.top + d.figure->height(), height);
    if (left >= right || top >= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

FigureChanges changedFigures(const std::vector<DrawnFigure>& before, const std::vector<DrawnFigure>& after) {
    // A greedy walk through both drawings: equal figures are partners; at a
    // difference a few figures ahead are looked at for the other one (a
    // troop trained or killed moves the rest of the list by one entry), and
    // when none matches both count as changed (a troop that moved or turned).
    // Any order-keeping pairing of equal figures is right; a closer one only
    // leaves fewer boxes to draw.
    constexpr std::size_t kLookAhead = 16;
    // Both lists come out in ascending order, as i and j only move forward. For A B C before and A
    // X B C after, A is paired, B is found one place behind X, and the result is came = {1} with
    // gone empty.
    FigureChanges changes;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < before.size() && j < after.size()) {
        if (before[i] == after[j]) {
            ++i;
            ++j;
            continue;
        }
        std::size_t skipBefore = 0;
        std::size_t skipAfter = 0;
        // The nearest match wins, and at equal distance an entry missing from `after` is tried
        // first. A gap of up to 16 entries can be bridged; a longer one costs extra boxes but
        // loses no change.
        for (std::size_t k = 1; k <= kLookAhead; ++k) {
            if (i + k < before.size() && before[i + k] == after[j]) {
                skipBefore = k;
                break;
            }
            if (j + k < after.size() && after[j + k] == before[i]) {
                skipAfter = k;
                break;
            }
        }
        // One figure of each list is given up, so both its old and its new box get redrawn and the
        // walk always advances.
        if (skipBefore == 0 && skipAfter == 0) {
            changes.gone.push_back(i++);
            changes.came.push_back(j++);
            continue;
        }
        // At most one of the two skips is set. After it, before[i] and after[j] are the equal pair
        // just found, which the next turn of the loop steps over.
        for (; skipBefore > 0; --skipBefore)
            changes.gone.push_back(i++);
        for (; skipAfter > 0; --skipAfter)
            changes.came.push_back(j++);
    }
    // One list is used up here, so at most one of these loops runs, and what it adds has no
    // partner left.
    for (; i < before.size(); ++i)
        changes.gone.push_back(i);
    for (; j < after.size(); ++j)
        changes.came.push_back(j);
    return changes;
}

namespace {
bool rectsOverlap(const PixelRect& a, const PixelRect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// The rectangles by the cells of a grid they reach into: cell c holds
// items[start[c]] up to items[start[c + 1]], in the order given.
struct RectGrid {
    // The side of a square cell in pixels. Larger cells hold more rectangles to compare, smaller
    // ones list each rectangle more often.
    static constexpr int kCell = 128;
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;
    // One entry more than there are cells, so that the last cell also finds its end at start[c +
    // 1].
    std::vector<std::uint32_t> start;
    // Places in the vector given to the constructor. A rectangle that reaches into several cells
    // is listed once in each of them.
    std::vector<std::uint32_t> items;

    // Calls visit(cell) for every cell the rectangle reaches into.
    template <typename Visit> void forEachCell(const PixelRect& r, Visit visit) const {
        const int firstColumn = std::max(0, (r.left - left) / kCell);
        // The last pixel counts, not the edge behind it: with the grid at 0, a rectangle at 100
        // with width 28 ends at pixel 127 and stays in column 0.
        const int lastColumn = std::min(columns - 1, (r.left + r.width - 1 - left) / kCell);
        const int firstRow = std::max(0, (r.top - top) / kCell);
        const int lastRow = std::min(rows - 1, (r.top + r.height - 1 - top) / kCell);
        for (int y = firstRow; y <= lastRow; ++y)
            for (int x = firstColumn; x <= lastColumn; ++x)
                visit(static_cast<std::size_t>(y) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(x));
    }

    // `rects` lie inside `bounds`; empty ones are left out.
    RectGrid(const std::vector<PixelRect>& rects, const PixelRect& bounds)
        : left(bounds.left), top(bounds.top), columns((bounds.width + kCell - 1) / kCell),
          rows((bounds.height + kCell - 1) / kCell),
          start(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows) + 1, 0) {
        // Each count is stored one place behind its cell, so that the running sum turns counts
        // into starts: counts 2, 0, 1 are stored as 0, 2, 0, 1 and become 0, 2, 2, 3.
        for (const PixelRect& r : rects)
            if (!r.empty()) forEachCell(r, [&](std::size_t c) { ++start[c + 1]; });
        std::partial_sum(start.begin(), start.end(), start.begin());
        items.resize(start.back());
        // The next free place of each cell. It is a copy, because start must keep the beginnings
        // while the items are filled in.
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::size_t k = 0; k < rects.size(); ++k)
            if (!rects[k].empty())
                forEachCell(rects[k],
                            [&](std::size_t c) { items[next[c]++] = static_cast<std::uint32_t>(k); });
    }
};

std::size_t findRoot(std::vector<std::size_t>& parent, std::size_t k) {
    while (parent[k] != k) {
        // Linking each entry to its grandparent on the way shortens the chain for later searches
        // and leaves the root the same.
        parent[k] = parent[parent[k]];
        k = parent[k];
    }
    return k;
}
} // namespace

std::vector<PixelRect> mergeOverlapping(std::vector<PixelRect> rects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    // Rectangles that overlap share a grid cell: each round joins those of
    // every cell into groups and replaces each group by its bounds, until a
    // round joins nothing. A group's bounds may reach another group, hence
    // the rounds.
    while (rects.size() > 1) {
        // The bounds and the grid are made anew in each round, as the rectangles and their places
        // in the vector have changed.
        PixelRect bounds;
        for (const PixelRect& r : rects)
            bounds = unite(bounds, r);
        const RectGrid grid(rects, bounds);
        std::vector<std::size_t> parent(rects.size());
        std::iota(parent.begin(), parent.end(), std::size_t{0});
        bool joined = false;
        for (std::size_t c = 0; c + 1 < grid.start.size(); ++c)
            for (std::uint32_t a = grid.start[c]; a < grid.start[c + 1]; ++a)
                for (std::uint32_t b = a + 1; b < grid.start[c + 1]; ++b) {
                    const std::size_t ra = findRoot(parent, grid.items[a]);
                    const std::size_t rb = findRoot(parent, grid.items[b]);
                    // Two rectangles can meet in several cells; once they are in one group the
                    // overlap test is skipped.
                    if (ra == rb || !rectsOverlap(rects[grid.items[a]], rects[grid.items[b]])) continue;
                    parent[rb] = ra;
                    joined = true;
                }
        // Nothing joined means that no two overlap. Each round that joins leaves fewer rectangles,
        // so the loop ends.
        if (!joined) break;
        std::vector<PixelRect> groups(rects.size());
        for (std::size_t k = 0; k < rects.size(); ++k) {
            // The bounds gather at the root's place and the other places stay empty until they are
            // erased. Boxes {0,0,10,10} and {5,5,10,10} become {0,0,15,15}, which now overlaps
            // {12,0,5,4}, a box neither of them touched, so the next round gives {0,0,17,15}.
            PixelRect& group = groups[findRoot(parent, k)];
            group = unite(group, rects[k]);
        }
        std::erase_if(groups, [](const PixelRect& r) { return r.empty(); });
        rects = std::move(groups);
    }
    return rects;
}

void redrawFiguresInAreas(Bitmap& picture, const Bitmap& landscape, const std::vector<DrawnFigure>& figures,
                          const std::vector<PixelRect>& rects) {
    const int width = std::min(picture.width(), landscape.width());
    const int height = std::min(picture.height(), landscape.height());
    if (width <= 0 || height <= 0) return;
    // Box k belongs to figure k. A figure outside the picture keeps its place with an empty box,
    // which the grid leaves out.
    std::vector<PixelRect> boxes;
    boxes.reserve(figures.size());
    for (const DrawnFigure& f : figures)
        boxes.push_back(figureBox(f, width, height));
    const RectGrid grid(boxes, {0, 0, width, height});
    std::vector<std::uint32_t> inside;
    // Shared by all rectangles, so its memory is allocated again only when a larger one comes.
    Bitmap part;
    const std::size_t pixelBytes = Bitmap::bytesPerPixel;
    for (PixelRect rect : rects) {
        rect = clip(rect, width, height);
        if (rect.empty()) continue;
        // The figures over the rectangle, in drawing order.
        inside.clear();
        grid.forEachCell(rect, [&](std::size_t c) {
            for (std::uint32_t k = grid.start[c]; k < grid.start[c + 1]; ++k)
                if (rectsOverlap(boxes[grid.items[k]], rect)) inside.push_back(grid.items[k]);
        });
        // The cells deliver figures out of order, and one figure once per cell: lists 3, 7 and 2,
        // 3 have to become 2, 3, 7. Sorting restores the drawing order, and removing repeats keeps
        // a figure from being drawn twice.
        std::sort(inside.begin(), inside.end());
        inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
        // The old pixels need no clearing, as the landscape rows copied next cover the whole part.
        part.resizeForOverwrite(rect.width, rect.height);
        const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * pixelBytes;
        const std::size_t offset = static_cast<std::size_t>(rect.left) * pixelBytes;
        for (int y = 0; y < rect.height; ++y)
            std::memcpy(part.row(y), landscape.row(rect.top + y) + offset, rowBytes);
        for (const std::uint32_t k : inside) {
            const DrawnFigure& f = figures[k];
            f.figure->drawOwned(part, f.left - rect.left, f.top - rect.top, f.owner);
        }
        for (int y = 0; y < rect.height; ++y)
            std::memcpy(picture.row(rect.top + y) + offset, part.row(y), rowBytes);
    }
}

} // namespace vallorn
