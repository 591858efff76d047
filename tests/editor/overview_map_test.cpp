// SPDX-License-Identifier: GPL-2.0-or-later
// The overview map follows every painting, whatever the render mode: after
// each change it equals an overview drawn whole from the grid, and the
// painted hex shows its new terrain's colour.
#include "editor/editor_program.h"
#include "editor/overview_map.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "ge2/tge2.h"
#include "tests/support/answering_platform.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace vallorn;

// Runs a whole editor on scratch data and makes a level through the "neulev" form, so each test
// starts with an overview already on show. paint() drives the editor through its controls, shown()
// and atHex() read the resulting picture, and drawnWhole() builds a second picture from the same
// grid and tiles to compare with.
class OverviewMapTest : public ::testing::Test {
  protected:
    OverviewMapTest() : konstrukt_({scratch_.path().string()}, platform_) {
        EXPECT_TRUE(konstrukt_.activate());
        forms::Form& neulev = konstrukt_.form("neulev");
        neulev.control("Edit1").setText("8");
        neulev.control("Edit2").setText("6");
        EXPECT_TRUE(konstrukt_.runOperation(neulev, "BitBtn1Click"));
    }

    editor::Tmain& main() { return konstrukt_.main(); }
    // Reads the control's picture at the moment of the call, so it shows the last operation's
    // result. The control must already have a picture, because the pointer is followed at once;
    // the constructor sees to that by making a level.
    const Bitmap& shown() { return *main().control("iuebersicht").picture(); }

    // Chooses the terrain, reports the choice with changed(), then names the hex and clicks. An
    // ASSERT that fails in here ends only paint(), not the test that called it.
    void paint(const char* terrain, int x, int y) {
        forms::Control& list = main().control("ListBox1");
        list.setItemIndex(list.indexOfItem(terrain));
        ASSERT_TRUE(konstrukt_.changed(list));
        // The labels carry the hex with at least two digits: 3 becomes "03", 12 would stay "12".
        // They must be set before mapimageClick runs, as no mouse position is passed to it.
        main().control("Label3").setCaption((x < 10 ? "0" : "") + std::to_string(x));
        main().control("Label4").setCaption((y < 10 ? "0" : "") + std::to_string(y));
        ASSERT_TRUE(konstrukt_.runOperation(konstrukt_.form("landscape"), "mapimageClick"));
    }

    // The overview drawn whole from the grid as it stands.
    Bitmap drawnWhole() {
        // The second image is added on the first call and reused afterwards, since a form refuses
        // two controls with the same name.
        forms::Control& image = main().find("reference") != nullptr
                                    ? main().control("reference")
                                    : main().add(forms::ControlKind::Image, "reference");
        const forms::Control& overview = main().control("iuebersicht");
        // The reference box takes the overview's width, because the two bitmaps can only be equal
        // if they have the same size.
        image.setBounds(4, overview.top(), overview.width(), 142);
        editor::OverviewMap reference(image);
        const forms::Control& map = konstrukt_.form("landscape").control("mapimage");
        // The OverviewMap is new on each call and remembers no earlier drawing, so follow() has to
        // draw every cell. That makes it a fair check on an overview that was updated piece by
        // piece.
        reference.follow(konstrukt_.ge2().control("daten").lines().lines(), map.width(), map.height(), {},
                         konstrukt_.ge2().tiles());
        return reference.terrain();
    }

    // The overview pixel over the centre of hex (x, y).
    Rgb atHex(int x, int y) {
        // Finds the hex centre in map pixels, then scales it to the overview. Columns lie 40
        // pixels apart, rows 15, and odd rows sit 20 further right: hex (3, 4) has its centre at
        // (135, 75), hex (5, 7) at (235, 120). Multiplying before dividing keeps the whole-number
        // division from losing the position.
        const forms::Control& map = konstrukt_.form("landscape").control("mapimage");
        const int centreX = 40 * x + 15 + (y % 2 != 0 ? 20 : 0);
        const int centreY = 15 * y + 15;
        return shown().pixel(centreX * shown().width() / map.width(),
                             centreY * shown().height() / map.height());
    }

    // Takes the expected colour from the tiles the editor itself has loaded, so the tests hold no
    // colour values of their own.
    Rgb colourOf(const char* code) { return editor::meanTileColour(konstrukt_.ge2().tiles().tile(code)); }

    // The order of these three members matters: the editor's constructor uses the scratch path and
    // the platform, and members are destroyed in reverse, so both outlive the editor.
    testsupport::ScratchData scratch_{{"minimal", "startup", "game"}};
    testsupport::AnsweringPlatform platform_;
    editor::EditorProgram konstrukt_;
};

TEST_F(OverviewMapTest, ANewLevelFillsTheBoxWidthAndShowsItsTerrain) {
    EXPECT_EQ(shown().width(), 168);
    EXPECT_EQ(atHex(3, 4), colourOf("ll"));
    // If the two terrains had the same mean colour, the colour checks could not tell a painted hex
    // from an untouched one.
    EXPECT_NE(colourOf("ll"), colourOf("wa"));
}

TEST_F(OverviewMapTest, FollowsPaintingInEveryRenderMode) {
    struct Case {
        const char* mode;
        const char* terrain;
        int x, y;
    };
    // All cases run in one editor, so each overview also carries the strokes before it. They touch
    // even and odd rows and the edges x = 0 and y = 0, and the last one paints water on (3, 4),
    // where the first case already put it.
    const Case cases[] = {
        {"Velrend1Click", "wa Wasser", 3, 4},        {"Velrend1Click", "mo Gebirge", 0, 1},
        {"DirectRender1Click", "wa Wasser", 5, 7},   {"DirectRender1Click", "wf Wald", 6, 0},
        {"Keinrendering1Click", "mo Gebirge", 2, 9}, {"Keinrendering1Click", "wa Wasser", 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.terrain);
        ASSERT_TRUE(konstrukt_.runOperation(main(), c.mode));
        paint(c.terrain, c.x, c.y);
        // The list text starts with the tile code: "wa Wasser" gives "wa".
        EXPECT_EQ(atHex(c.x, c.y), colourOf(std::string(c.terrain).substr(0, 2).c_str()));
        // Only the changed cells were drawn again, yet nothing differs from a whole drawing.
        EXPECT_TRUE(main().refresh().overview().terrain() == drawnWhole());
    }
}

TEST_F(OverviewMapTest, FramesThePartTheMapWindowShowsAndAClickMovesIt) {
    forms::Form& landscape = konstrukt_.form("landscape");
    const forms::Control& map = landscape.control("mapimage");
    // A window of 120 by 90 makes the frame enclose just a part of the map. FormResize then lets
    // the editor take up the new size.
    landscape.setBounds(150, 0, 120, 90);
    ASSERT_TRUE(konstrukt_.runOperation(landscape, "FormResize"));
    const Rgb red{0xFF, 0, 0};
    const int ow = shown().width(), oh = shown().height();
    // Scales the window's place on the map to overview pixels and checks two opposite corners. The
    // right and bottom edges are the last pixels inside, hence the - 1. One pixel further in, the
    // plain terrain must show, so the frame is one pixel thick there; and terrain() itself must
    // not be red, so the frame lies only on the shown picture.
    const auto frame = [&](int left, int top) {
        const int l = left * ow / map.width(), t = top * oh / map.height();
        const int r = (left + 120) * ow / map.width() - 1, b = (top + 90) * oh / map.height() - 1;
        EXPECT_EQ(shown().pixel(l, t), red);
        EXPECT_EQ(shown().pixel(r, b), red);
        EXPECT_EQ(shown().pixel(l + 1, t + 1), main().refresh().overview().terrain().pixel(l + 1, t + 1));
        EXPECT_NE(main().refresh().overview().terrain().pixel(l, t), red);
    };
    frame(0, 0);
    // A click on the overview's middle centres the map window there.
    forms::MouseArgs press;
    press.button = forms::MouseButton::Left;
    press.left = true;
    press.x = ow / 2;
    press.y = oh / 2;
    ASSERT_TRUE(konstrukt_.mouse(main(), &main().control("iuebersicht"), forms::MouseAction::Click, press));
    // Takes the middle of the clicked pixel, (2x + 1) / 2, to map pixels and goes back half a
    // window, 60 across and 45 down. On a map 336 wide with an overview 168 wide, a click at 84
    // gives 169 * 336 / 336 - 60 = 109.
    const int left = static_cast<int>((2 * press.x + 1) * map.width() / (2 * ow)) - 60;
    const int top = static_cast<int>((2 * press.y + 1) * map.height() / (2 * oh)) - 45;
    EXPECT_EQ(landscape.scrollLeft(), left);
    EXPECT_EQ(landscape.scrollTop(), top);
    frame(left, top);
}

} // namespace
