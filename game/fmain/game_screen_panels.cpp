// SPDX-License-Identifier: GPL-2.0-or-later
// Controls of the side bar, the resource bar and the map area.
#include "game/fmain/game_screen_panels.h"

#include "game/fmain/panel_kit.h"
#include "game/fmain/panel_table.h"
#include "game/fmain/tfmain.h"

#include <algorithm>
#include <string>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

namespace {
constexpr int kSideBarButtonsTop = 380;
constexpr int kButtonStep = 42;
constexpr int kCloseButtonStep = 38; // on a short screen
constexpr int kButtonHeight = 36;
constexpr int kMinMemoHeight = 40;
} // namespace

GameScreenPanels::GameScreenPanels(Tfmain& form) {
    Control& map = form.add(ControlKind::Panel, "xmap").setBounds(0, kResourceBarHeight, 864, 735).hide();
    form.add(ControlKind::Image, "iland", &map).setBounds(0, 0, 0, 0).hide();

    Control& bar = addScreenPanel(form, "xgmenu", "", kSideBarWidth, 768);
    form.add(ControlKind::Panel, "Pancol", &bar).setBounds(10, 12, 140, 24).setFont(9, true);
    form.add(ControlKind::Panel, "pancol2", &bar).setBounds(10, 40, 140, 20).setFont(8, false);
    // The information panel: the troop on the selected hex.
    const struct {
        const char* caption;
        const char* value;
    } facts[] = {{"Truppe geh\xF6rt:", "Lnspieler"},
                 {"Einheiten Typ:", "letyp"},
                 {"Einheiten Anzahl:", "lazahl"},
                 {"Lebenspunkte :", "llp"},
                 {"Erfahrung:", "lerfah"},
                 {"Angriffst\xE4rke:", "langriff"},
                 {"Verteidigungsst\xE4rke:", "lvertei"},
                 {"Bewegungs Punkte:", "lmovep"}};
    int row = 66;
    for (const auto& fact : facts) {
        addLabel(form, std::string("lt") + fact.value, bar, 8, row, 144, fact.caption)
            .setFont(7, false, kPanelText);
        addLabel(form, fact.value, bar, 16, row + 11, 136, "").setFont(8, true, kPanelText);
        row += 26;
    }
    form.add(ControlKind::Image, "ieinheit", &bar).setBounds(32, 276, 96, 96);
    int top = kSideBarButtonsTop;
    for (const SideBarButton& button : sideBarButtons()) {
        addPictureButton(form, button.name, bar, 10, top, 140, kButtonHeight);
        top += kButtonStep;
    }
    form.add(ControlKind::Memo, "mdebug", &bar)
        .setBounds(4, kSideBarButtonsTop, 152, 40)
        .setScrollBars(forms::ScrollBars::Vertical)
        .setLines({"Diese Liste zeigt Debug Informationen"})
        .hide();

    Control& resources = addScreenPanel(form, "xresourc", "", 864, kResourceBarHeight);
    addLabel(form, "lgold2", resources, 10, kMessageTop, 160, "");
    addLabel(form, "lmana2", resources, 180, kMessageTop, 160, "");
    addLabel(form, "lforschung2", resources, 350, kMessageTop, 160, "");
    // A message longer than the line ends in "..." with the whole text as its tool tip.
    addLabel(form, "lmess", resources, kMessageLeft, kMessageTop, kMessageWidth, "").setElide(true);
}

void GameScreenPanels::fitSideBar(Tfmain& form) {
    // The buttons keep to the bottom edge; a taller screen gives the room
    // between them and the troop picture to the debug memo. On a short screen
    // (600 pixels) the buttons close up, and the troop picture gives way
    // where it would cover them.
    Control& bar = form.control("xgmenu");
    const int count = static_cast<int>(sideBarButtons().size());
    const int roomyTop = kSideBarButtonsTop + 48;
    int step = kButtonStep;
    int buttonsTop = std::max(roomyTop, bar.height() - 8 - step * count);
    if (buttonsTop + step * (count - 1) + kButtonHeight > bar.height() - 4) {
        step = kCloseButtonStep;
        buttonsTop = bar.height() - 4 - step * (count - 1) - kButtonHeight;
    }
    int top = buttonsTop;
    for (const SideBarButton& button : sideBarButtons()) {
        form.control(button.name).setTop(top);
        top += step;
    }
    Control& picture = form.control("ieinheit");
    picture.setVisible(picture.top() + picture.height() <= buttonsTop - 4);
    const int memoTop = std::min(kSideBarButtonsTop, buttonsTop - 6 - kMinMemoHeight);
    form.control("mdebug").setBounds(4, memoTop, 152, buttonsTop - 6 - memoTop);
}

} // namespace vallorn::game
