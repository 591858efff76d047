// SPDX-License-Identifier: GPL-2.0-or-later
// The whole map picture of a level: landscape, then figures on request.
#include "fixture.h"
#include "graphics/level_picture.h"
#include "text/errors.h"

#include <gtest/gtest.h>

namespace vallorn {
namespace {

// Renders one small level twice, first with default options and then with the editor background
// and figures, and compares the same spot in both pictures. A level without a landscape section
// must be refused with DataError.
TEST(LevelPicture, LandscapeWithAndWithoutFigures) {
    testing::TempDataDir dir;
    const Rgb grass{0, 150, 0};
    const Rgb body{90, 60, 30};
    dir.writeTile("ll", testing::withCorner(30, 30, grass, Rgb{255, 0, 255}));
    Bitmap village(30, 30, body);
    // Both pixels differ from the body colour, so recolouring the left one leaves the rest of the
    // figure alone.
    village.setPixel(28, 29, Rgb{1, 1, 1});
    village.setPixel(29, 29, Rgb{2, 2, 2});
    dir.writeFigure("village.bmp", village);
    const LineStore uniconf({"0030", "0030", "mine.bmp", "mana.bmp", "village.bmp", "city.bmp"});
    const LineStore figuresconfig;
    // 60 / 30 gives two cells per row line. The object at [01-00] lands on the cell with origin
    // (40, 0).
    const LevelDocument level({"[landscape]", "0060 0030 0030 0030", "ll   ll   ", "ll   ll   ", "##",
                               "[objects]", "[01-00]", "3", "1", "#", "##", "[army]", "##", "[player-colors]",
                               "255", "##"});

    const Bitmap bare = renderLevelPicture(level, dir.root(), uniconf, figuresconfig, {});
    ASSERT_EQ(bare.width(), 70);
    ASSERT_EQ(bare.height(), 45);
    EXPECT_EQ(bare.pixel(45, 5), grass);

    const Bitmap withFigures =
        renderLevelPicture(level, dir.root(), uniconf, figuresconfig, {RenderBackground::editor, true});
    // Picture pixel (68, 29) is the figure's (28, 29), since 68 - 40 = 28.
    EXPECT_EQ(withFigures.pixel(45, 5), body);
    EXPECT_EQ(withFigures.pixel(68, 29), (Rgb{255, 0, 0})); // key pixel in player 1's colour
    EXPECT_EQ(withFigures.pixel(69, 44), Rgb{});            // editor frame where no tile covers it

    EXPECT_THROW(renderLevelPicture(LevelDocument({"[army]", "##"}), dir.root(), uniconf, figuresconfig, {}),
                 DataError);
}

} // namespace
} // namespace vallorn
