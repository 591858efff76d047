// Controls of the side bar, the resource bar and the map area.
#include "game/fmain/game_screen_panels.h"

#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

GameScreenPanels::GameScreenPanels(Tfmain& form) {
    Control& map = form.add(ControlKind::Panel, "xmap").setBounds(0, kResourceBarHeight, 864, 735).hide();
    form.add(ControlKind::Image, "iland", &map).setBounds(0, 0, 0, 0).hide();

    Control& bar = addScreenPanel(form, "xgmenu", "", kSideBarWidth, 768);
    form.add(ControlKind::Panel, "Pancol", &bar).setBounds(10, 12, 140, 24).setFont(9, true);
    form.add(ControlKind::Panel, "pancol2", &bar).setBounds(10, 40, 140, 20).setFont(8, false);
    form.add(ControlKind::Image, "ieinheit", &bar).setBounds(32, 68, 96, 96);
    int top = 300;
    for (const char* name :
         {"egmenu", "erbeenden", "estadt", "etruppe", "ediploma", "ehandel", "eforsch", "eauftrag"}) {
        addPictureButton(form, name, bar, 10, top, 140, 36);
        top += 42;
    }
    form.add(ControlKind::Memo, "mdebug", &bar)
        .setBounds(4, 640, 152, 120)
        .setScrollBars(forms::ScrollBars::Vertical)
        .setLines({"Diese Liste zeigt Debug Informationen"})
        .hide();

    Control& resources = addScreenPanel(form, "xresourc", "", 864, kResourceBarHeight);
    addLabel(form, "lmess", resources, kMessageLeft, kMessageTop, 330, "");
}

} // namespace vallorn::game
