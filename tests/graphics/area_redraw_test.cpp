// SPDX-License-Identifier: GPL-2.0-or-later
// Redrawing a painted cell's neighbourhood gives the picture a whole
// rendering and a whole figure layer give.
#include "fixture.h"
#include "graphics/area_redraw.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vallorn {
namespace {

using testing::randomMap;
using testing::TempDataDir;

// Checks that repairing part of a picture gives the same pixels as drawing everything again. The
// landscape tests render a random map once, change cells in the text grid, redraw only the united
// boxes of the old and new tile, and compare with renderWhole on the same grid and tile cache. The
// grid must change before the area is redrawn, because the redraw reads the tiles from it. The
// last test does the same for figures, against a picture with all of them drawn in list order.
Bitmap renderWhole(const std::vector<std::string>& daten, RenderBackground background, TileCache& tiles) {
    Bitmap out;
    LandscapeRenderer(tiles).render(daten, background, out);
    return out;
}

TEST(PixelRect, UniteAndClip) {
    // The first box spans 0..10 both ways, the second 5..15 across and -5..5 down, so the union
    // starts at (0, -5) and is 15 wide and 15 high.
    EXPECT_EQ(unite({0, 0, 10, 10}, {5, -5, 10, 10}), (PixelRect{0, -5, 15, 15}));
    // An empty box adds nothing; it does not stretch the union to the origin.
    EXPECT_EQ(unite({}, {5, 5, 1, 1}), (PixelRect{5, 5, 1, 1}));
    // Across, -5..15 is cut to 0..15; down, 90..110 is cut to 90..100.
    EXPECT_EQ(clip({-5, 90, 20, 20}, 100, 100), (PixelRect{0, 90, 15, 10}));
    EXPECT_TRUE(clip({100, 0, 5, 5}, 100, 100).empty());
}

// Random cells painted one after the other on random maps: after each, the
// damaged boxes of the old and the new tile rendered anew equal a whole
// rendering of the changed grid, for both backgrounds and for tiles narrower
// and wider than a cell step.
TEST(AreaRedraw, PaintedNeighbourhoodEqualsAWholeRendering) {
    for (const int tileWidth : {30, 52}) {
        for (const RenderBackground background : {RenderBackground::game, RenderBackground::editor}) {
            SCOPED_TRACE(tileWidth);
            TempDataDir dir;
            std::mt19937 random(99);
            std::vector<std::string> daten = randomMap(dir, random, tileWidth, "0300 0150 0030 0030", 10, 10);
            TileCache tiles(dir.root());
            // Rendered in full only here. Every later step patches this same picture, so an error
            // left by one step would still show in later comparisons.
            Bitmap picture = renderWhole(daten, background, tiles);
            const LandscapeSize size = parseLandscapeSize(daten[0]);
            const std::vector<std::string> codes{"aa", "bb", "cc", "dd", "ee", "ff"};
            for (int step = 0; step < 60; ++step) {
                const std::int64_t i = random() % 10;
                const std::int64_t j = random() % 10;
                std::string& row = daten[static_cast<std::size_t>(j + 1)];
                // Copied before the replacement, since the box of the old tile is still needed
                // afterwards.
                const std::string old = row.substr(static_cast<std::size_t>(5 * i), 2);
                const std::string code = codes[random() % codes.size()];
                row.replace(static_cast<std::size_t>(5 * i), 2, code);
                // Both boxes count: the old tile may have covered pixels that the new one leaves
                // bare.
                const PixelRect damaged = unite(cellTileBox(size, i, j, tiles.tile(old)),
                                                cellTileBox(size, i, j, tiles.tile(code)));
                renderLandscapeArea(daten, background, tiles, picture, damaged);
                ASSERT_EQ(picture, renderWhole(daten, background, tiles)) << "step " << step;
            }
        }
    }
}

// The tall tile "ee" first painted after the whole rendering: its box,
// taller than the cell band, is redrawn with the cells above it.
TEST(AreaRedraw, ATallTileNewToTheMapIsRedrawnWithTheCellsItCovers) {
    TempDataDir dir;
    std::mt19937 random(5);
    std::vector<std::string> daten = randomMap(dir, random, 30, "0300 0150 0030 0030", 10, 10);
    for (std::size_t j = 1; j < daten.size(); ++j)
        for (std::size_t at = daten[j].find("ee"); at != std::string::npos; at = daten[j].find("ee"))
            daten[j].replace(at, 2, "aa");
    TileCache tiles(dir.root());
    Bitmap picture = renderWhole(daten, RenderBackground::editor, tiles);
    const LandscapeSize size = parseLandscapeSize(daten[0]);
    for (const auto& [i, j] : {std::pair{3, 4}, std::pair{0, 1}, std::pair{9, 9}}) {
        const std::string old =
            daten[static_cast<std::size_t>(j + 1)].substr(static_cast<std::size_t>(5 * i), 2);
        daten[static_cast<std::size_t>(j + 1)].replace(static_cast<std::size_t>(5 * i), 2, "ee");
        const PixelRect damaged =
            unite(cellTileBox(size, i, j, tiles.tile(old)), cellTileBox(size, i, j, tiles.tile("ee")));
        EXPECT_EQ(damaged.height, 42);
        renderLandscapeArea(daten, RenderBackground::editor, tiles, picture, damaged);
        ASSERT_EQ(picture, renderWhole(daten, RenderBackground::editor, tiles));
    }
}

TEST(AreaRedraw, FiguresInTheAreaAreDrawnOverTheLandscapeAsAWholeLayer) {
    Bitmap landscape(120, 90, Rgb{10, 20, 30});
    // The diagonal makes landscape copied from a wrong offset visible, which a plain colour would
    // hide.
    for (int y = 0; y < 90; ++y)
        landscape.setPixel(y, y, Rgb{200, 200, 0});
    const Rgb transparent{255, 0, 255};
    const Rgb key{0, 255, 0};
    Bitmap sprite(20, 25, Rgb{90, 0, 0});
    for (int y = 0; y < 25; y += 3)
        sprite.setPixel(y % 20, y, key);
    sprite.setPixel(18, 24, key);
    sprite.setPixel(19, 24, transparent);
    sprite.setPixel(5, 5, transparent);
    const MaskedPicture figure = MaskedPicture::figure(sprite);
    // The first figure overlaps the second and the fourth, so the drawing order shows. The third
    // is cut off at the bottom (70 + 25 > 90) and the fourth at the left and top.
    const std::vector<DrawnFigure> figures{{&figure, 10, 10, Rgb{1, 1, 255}},
                                           {&figure, 20, 15, Rgb{255, 1, 1}},
                                           {&figure, 100, 70, Rgb{7, 7, 7}},
                                           {&figure, -5, -8, Rgb{9, 9, 9}}};
    Bitmap whole = landscape;
    for (const DrawnFigure& f : figures)
        f.figure->drawOwned(whole, f.left, f.top, f.owner);
    Bitmap picture(120, 90, Rgb{}); // anything outside the areas is not compared
    for (const PixelRect rect :
         {PixelRect{0, 0, 120, 90}, PixelRect{15, 12, 30, 20}, PixelRect{95, 60, 40, 40}}) {
        Bitmap partly = whole;
        // This colour occurs nowhere in the finished picture, so a pixel the redraw misses inside
        // the area is noticed, as is one it changes outside.
        partly.fillRect(rect.left, rect.top, rect.width, rect.height, Rgb{0, 0, 1});
        redrawFiguresInArea(partly, landscape, figures, rect);
        EXPECT_EQ(partly, whole);
    }
}

} // namespace
} // namespace vallorn
