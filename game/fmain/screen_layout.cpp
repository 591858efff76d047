// SPDX-License-Identifier: GPL-2.0-or-later
// The game screen's layout for the window's size.
#include "game/fmain/screen_layout.h"

#include "game/fmain/game_screen_panels.h"
#include "game/fmain/map_view.h"
#include "game/fmain/panel_table.h"
#include "game/fmain/tfmain.h"

#include <algorithm>
#include <memory>

namespace vallorn::game {

using forms::Control;

namespace {
// Below this width the resource bar gets a second line for the message.
constexpr int kNarrowScreen = 1000;
constexpr int kNarrowResourceBarHeight = 60;
constexpr int kNarrowMessageLeft = 10;
constexpr int kNarrowMessageTop = 33;
// The message line keeps this distance from the resource bar's right edge.
constexpr int kMessageRightMargin = 10;

void place(Control& control, const Box& box) {
    control.setBounds(box.left, box.top, box.width, box.height);
}

// Uses the same integer halves as the centring in layoutForWindow, so a panel placed there is
// recognised exactly and one that is a single pixel off counts as moved. A panel 561 wide on a
// screen 1024 wide must have left 512 - 280 = 232.
bool centredFor(const Control& panel, int width, int height) {
    return panel.left() == width / 2 - panel.width() / 2 && panel.top() == height / 2 - panel.height() / 2;
}

} // namespace

int followScrollOffset(int offset, int oldArea, int newArea, int picture) {
    // The centred case is recomputed instead of shifted, because the halves round differently.
    // With areas 601 and 800 and a picture of 400, offset 100 becomes 200, while the shift would
    // give 199 and the map would no longer count as centred at the next resize.
    if (offset == oldArea / 2 - picture / 2) return newArea / 2 - picture / 2;
    // Half the growth keeps the centre point in place: offset -300 in an area of 600 shows map
    // point 600 at the centre, and in an area of 800 the offset -200 shows the same point.
    const int moved = offset + (newArea - oldArea) / 2;
    return picture > newArea ? clampScrollOffset(moved, newArea, picture) : moved;
}

GameScreenLayout gameScreenLayout(int width, int height, int messageHeight) {
    // The test takes the full client width, side bar included: 999 gives the two-line bar, 1000
    // the single line.
    const bool narrow = width < kNarrowScreen;
    const int barHeight = narrow ? kNarrowResourceBarHeight : kResourceBarHeight;
    GameScreenLayout layout;
    layout.sideBar = {width - kSideBarWidth, 0, kSideBarWidth, height};
    layout.resourceBar = {0, 0, width - kSideBarWidth, barHeight};
    layout.map = {0, barHeight, width - kSideBarWidth, height - barHeight};
    const int messageLeft = narrow ? kNarrowMessageLeft : kMessageLeft;
    // The message line reaches to the bar's right edge, so long messages of
    // fights and refusals are not cut short on a wide screen.
    layout.message = {messageLeft, narrow ? kNarrowMessageTop : kMessageTop,
                      std::max(kMessageWidth, layout.resourceBar.width - messageLeft - kMessageRightMargin),
                      messageHeight};
    return layout;
}

// Sets only the bar's height and the message's left and top; the message keeps its width until
// placeGameScreen. The screen height passed on has no effect on the values used here.
void placeResourceBar(Tfmain& form, int width) {
    Control& message = form.control("lmess");
    const GameScreenLayout layout =
        gameScreenLayout(width, form.context().view.screenHeight, message.height());
    form.control("xresourc").setHeight(layout.resourceBar.height);
    message.setLeft(layout.message.left).setTop(layout.message.top);
}

void placeGameScreen(Tfmain& form, int width, int height) {
    Control& message = form.control("lmess");
    const GameScreenLayout layout = gameScreenLayout(width, height, message.height());
    place(form.control("xgmenu"), layout.sideBar);
    place(form.control("xmap"), layout.map);
    place(form.control("xresourc"), layout.resourceBar);
    place(message, layout.message);
}

void layoutForWindow(Tfmain& form) {
    GameContext& context = form.context();
    const int width = std::max(form.width(), kMinimumLayoutWidth);
    const int height = std::max(form.height(), kMinimumLayoutHeight);
    // The old screen size and the old map area must be read before placeGameScreen and the
    // assignments below replace them, since centredFor and followScrollOffset compare against
    // them.
    const int oldWidth = context.view.screenWidth;
    const int oldHeight = context.view.screenHeight;
    // A reference to the live control, so area.width() further down already gives the new width.
    const Control& area = form.control("xmap");
    const int oldAreaWidth = area.width();
    const int oldAreaHeight = area.height();

    context.view.screenWidth = width;
    context.view.screenHeight = height;
    placeGameScreen(form, width, height);
    GameScreenPanels::fitSideBar(form);
    form.control("backpicture").setBounds(0, 0, form.width(), form.height());
    for (const PanelDescription& row : panelDescriptions()) {
        if (!row.centred) continue;
        Control& panel = form.control(row.name);
        if (centredFor(panel, oldWidth, oldHeight))
            panel.setLeft(width / 2 - panel.width() / 2).setTop(height / 2 - panel.height() / 2);
    }

    // Without a map picture there is no offset to follow; the layout above is complete by then.
    if (context.view.mapPicture.width() == 0) return;
    context.view.mapLeft =
        followScrollOffset(context.view.mapLeft, oldAreaWidth, area.width(), context.view.mapPicture.width());
    context.view.mapTop = followScrollOffset(context.view.mapTop, oldAreaHeight, area.height(),
                                             context.view.mapPicture.height());
    Control& land = form.control("iland");
    if (land.picture()) land.setLeft(context.view.mapLeft).setTop(context.view.mapTop);
    if (context.view.mapInputEnabled) form.mapView().FormPaint();
}

} // namespace vallorn::game
