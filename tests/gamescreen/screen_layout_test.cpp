// SPDX-License-Identifier: GPL-2.0-or-later
// The game screen's layout for a window size, and how the map's scroll
// offset follows a new map area.
#include "game/fmain/screen_layout.h"

#include <gtest/gtest.h>

namespace {
using vallorn::game::Box;
using vallorn::game::followScrollOffset;
using vallorn::game::gameScreenLayout;

TEST(ScreenLayout, SideBarAtTheRightEdgeResourceBarAndMapTakeTheRest) {
    const struct {
        int width, height;
        Box sideBar, resourceBar, map, message;
    } cases[] = {
        // Below 1000 pixels the message goes to the resource bar's second line.
        {800, 600, {640, 0, 160, 600}, {0, 0, 640, 60}, {0, 60, 640, 540}, {10, 33, 620, 18}},
        {999, 700, {839, 0, 160, 700}, {0, 0, 839, 60}, {0, 60, 839, 640}, {10, 33, 819, 18}},
        {1000, 700, {840, 0, 160, 700}, {0, 0, 840, 33}, {0, 33, 840, 667}, {520, 9, 330, 18}},
        {1024, 768, {864, 0, 160, 768}, {0, 0, 864, 33}, {0, 33, 864, 735}, {520, 9, 334, 18}},
        {1920, 1080, {1760, 0, 160, 1080}, {0, 0, 1760, 33}, {0, 33, 1760, 1047}, {520, 9, 1230, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto layout = gameScreenLayout(c.width, c.height, 18);
        EXPECT_EQ(layout.sideBar, c.sideBar);
        EXPECT_EQ(layout.resourceBar, c.resourceBar);
        EXPECT_EQ(layout.map, c.map);
        EXPECT_EQ(layout.message, c.message);
    }
}

TEST(ScreenLayout, TheMapOffsetKeepsTheCentreAndStaysWithinTheDragLimits) {
    const struct {
        int offset, oldArea, newArea, picture, expected;
    } cases[] = {
        {317, 864, 640, 230, 205},      // a centred small map stays centred
        {100, 864, 1064, 230, 200},     // a small map keeps the point at the centre
        {-500, 864, 1064, 2000, -400},  // a large map too, within the limits
        {30, 864, 1760, 2000, 30},      // at the left limit it stays there
        {-1166, 864, 1064, 2000, -966}, // at the right limit it follows the edge
        {-1166, 864, 640, 2000, -1278}, // a smaller area: the centre point stays
        {-1370, 864, 640, 2000, -1390}, // but not past the new right limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.oldArea) + "->" +
                     std::to_string(c.newArea));
        EXPECT_EQ(followScrollOffset(c.offset, c.oldArea, c.newArea, c.picture), c.expected);
    }
}

} // namespace
