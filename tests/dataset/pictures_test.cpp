// SPDX-License-Identifier: GPL-2.0-or-later
// The pictures of the bundled data set: every picture a table names exists
// and loads, tiles have their hex shape and transparent corners, figures
// carry an owner-colour key, menu pictures have their agreed sizes.
#include "dataset_support.h"

#include "graphics/bitmap.h"
#include "text/delphi.h"

#include <gtest/gtest.h>

namespace vallorn::dataset_test {
namespace {

#ifdef VALLORN_DATASET_PICTURES
// With the pictures built the macro is a harmless expression and the test runs on. Without them
// GTEST_SKIP returns from the enclosing function, so it has to stand in the TEST body itself,
// ahead of the first load. In a helper it would leave only the helper.
#define SKIP_WITHOUT_PICTURES() (void)0
#else
#define SKIP_WITHOUT_PICTURES() GTEST_SKIP() << "built without Qt: the data set has no pictures"
#endif

// A failed load is recorded but does not end the caller, which then gets a default-constructed
// Bitmap. That is why the tile test and expectFigure assert the size before they read a pixel.
Bitmap load(const std::filesystem::path& path) {
    Bitmap picture;
    EXPECT_NO_THROW(picture = loadBitmap(path, PictureRole::sprite)) << path;
    return picture;
}

// The bottom right pixel names the transparent colour. In a 30 x 30 cell that is (29,29), which
// insideHex puts outside the hex.
Rgb transparentOf(const Bitmap& b) {
    return b.pixel(b.width() - 1, b.height() - 1);
}
// Needs a width of at least 2, which expectFigure asserts before calling.
Rgb keyOf(const Bitmap& b) {
    return b.pixel(b.width() - 2, b.height() - 1);
}

int countColour(const Bitmap& b, Rgb colour) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) == colour;
    return n;
}

// The hex of a 30 x 30 cell, decided at pixel centres: (10,0) (20,0) (30,15) (20,30) (10,30) (0,15).
bool insideHex(int x, int y) {
    // d is the distance to the nearer of the top and bottom edges. Row 0 has d = 0.5, so cx may
    // run from 9.67 to 20.33 and x from 10 to 19. Rows 14 and 15 have d = 14.5 and take in all 30
    // columns.
    const double cx = x + 0.5, cy = y + 0.5, d = std::min(cy, 30 - cy);
    return cx >= 10 - 2 * d / 3 && cx <= 20 + 2 * d / 3;
}

TEST(DatasetPictures, MenuPicturesHaveTheAgreedSizes) {
    SKIP_WITHOUT_PICTURES();
    const LineStore& menu = tables().menugraph;
    // Lines count from 0 and the highest one checked below is 133, hence 134.
    EXPECT_GE(menu.Count(), 134);
    struct Expect {
        std::vector<int> lines;
        int width, height;
    };
    const Expect expected[] = {
        {{0}, 1024, 768},
        {{1, 70, 80, 82, 100, 110, 122, 124, 126, 130}, 120, 36},
        {{10, 11, 12, 13, 14}, 300, 52},
        {{20, 21, 30, 31, 40, 50, 51, 52, 53, 54, 55, 56, 57, 81, 101, 123, 125, 133}, 140, 36},
        {{41, 42, 43}, 24, 24},
        {{59}, 96, 96},
        {{60, 61, 62, 63, 64}, 220, 40},
        {{71, 72, 131}, 160, 36},
        {{120, 121}, 180, 36},
    };
    for (const auto& group : expected)
        for (int line : group.lines) {
            SCOPED_TRACE("medata.dat line " + std::to_string(line) + ": " + menu.Get(line));
            // An empty name would turn the path into the folder itself.
            ASSERT_FALSE(menu.Get(line).empty());
            int w = 0, h = 0;
            ASSERT_TRUE(pictureLoads(builtData() / "menue" / menu.Get(line), PictureRole::screen, w, h));
            EXPECT_EQ(w, group.width);
            EXPECT_EQ(h, group.height);
        }
    for (int line : {90, 91}) {
        // Starts outside the accepted range, so a colour left unset cannot pass the range check.
        std::int64_t colour = -1;
        EXPECT_TRUE(text::tryStrToInt(menu.Get(line), colour)) << line;
        EXPECT_TRUE(colour >= 0 && colour <= 0xFFFFFF) << line;
    }
}

TEST(DatasetPictures, TilesAreHexesWithTransparentCorners) {
    SKIP_WITHOUT_PICTURES();
    const LineStore& palette = tables().landindex;
    for (int k = 0; k < palette.Count(); ++k) {
        // The first two characters are the terrain code and also the file name: "ll Grasland"
        // leads to ll.bmp.
        const std::string code = palette.Get(k).substr(0, 2);
        SCOPED_TRACE(code);
        const Bitmap tile = load(builtData() / "landscape" / (code + ".bmp"));
        ASSERT_EQ(tile.width(), 30);
        ASSERT_GE(tile.height(), 30);
        const Rgb transparent = transparentOf(tile);
        // A tile may be taller than its cell. The hex fills the bottom 30 rows, so a tile 40 high
        // starts it at row 10, and the rows above that are free to hold anything.
        const int top = tile.height() - 30;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool clear = tile.pixel(x, top + y) == transparent;
                // Pixels outside the hex in the upper half pass either way. The first row with
                // corners to check is 16, where x = 0 and x = 29 must be clear.
                if (insideHex(x, y)) {
                    ASSERT_FALSE(clear) << "hole at " << x << "," << top + y;
                } else if (y >= 15) {
                    // Below the hex's middle the corners belong to the lower neighbours.
                    ASSERT_TRUE(clear) << "corner drawn at " << x << "," << top + y;
                }
            }
    }
}

// The assertion on the width returns from this helper only, so the calling test goes on with its
// next figure.
void expectFigure(const std::filesystem::path& path) {
    SCOPED_TRACE(path.filename().string());
    const Bitmap figure = load(path);
    ASSERT_GE(figure.width(), 2);
    const Rgb transparent = transparentOf(figure), key = keyOf(figure);
    EXPECT_NE(key, transparent);
    // The owner colour must cover an area, not just the marker pixel.
    EXPECT_GE(countColour(figure, key), 8);
    EXPECT_GT(countColour(figure, transparent), 0);
}

TEST(DatasetPictures, EveryUnitHasItsThreePictures) {
    SKIP_WITHOUT_PICTURES();
    const LineStore& units = tables().figuresconfig;
    for (int i = 0; i < units.Count(); i += 10) {
        const std::string file = units.Get(i + 1);
        // Cuts ".bmp" and adds the suffix: "a.bmp" becomes "a-r.bmp". This relies on the ending
        // that the unit table test checks.
        const std::string right = file.substr(0, file.size() - 4) + "-r.bmp";
        expectFigure(builtData() / "figures" / file);
        expectFigure(builtData() / "figures" / right);
        int w = 0, h = 0;
        EXPECT_TRUE(pictureLoads(builtData() / "figures" / ("big-" + file), PictureRole::sprite, w, h)) << file;
        // Left and right figures are mirror images above the row of the two marker pixels.
        const Bitmap l = load(builtData() / "figures" / file), r = load(builtData() / "figures" / right);
        ASSERT_EQ(l.width(), r.width());
        int differing = 0;
        // Column x is held against width - 1 - x. The last row is left out because both files keep
        // their markers at its right end, where a mirrored picture would have them at the left.
        for (int y = 0; y < l.height() - 1; ++y)
            for (int x = 0; x < l.width(); ++x)
                differing += l.pixel(x, y) != r.pixel(l.width() - 1 - x, y);
        EXPECT_EQ(differing, 0) << file;
    }
}

TEST(DatasetPictures, EveryBuildingHasAFigureAndAPanelPicture) {
    SKIP_WITHOUT_PICTURES();
    for (int line = 2; line <= 5; ++line)
        expectFigure(builtData() / "figures" / tables().uniconf.Get(line));
    const Bitmap city = load(builtData() / "figures" / tables().uniconf.Get(5));
    EXPECT_EQ(city.width(), 50) << "the city spans its own hex and the upper right neighbour";
    EXPECT_EQ(city.height(), 60) << "and the hex above";
    // The loop variable is a std::string because "[" + kind would not compile with a plain
    // character pointer.
    for (const std::string kind : {"1", "2", "3", "4"}) {
        const int i = find(tables().obset, "[" + kind + "]");
        int w = 0, h = 0;
        EXPECT_TRUE(pictureLoads(builtData() / "figures" / tables().obset.Get(i + 2), PictureRole::sprite, w, h)) << kind;
    }
}

} // namespace
} // namespace vallorn::dataset_test
