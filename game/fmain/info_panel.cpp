// SPDX-License-Identifier: GPL-2.0-or-later
// The info panel and the way between it and the main menu.
#include "game/fmain/info_panel.h"

#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

// The umlaut is one byte, \xF6, as in Windows-1252, and so is the dash \x96 in the credits below.
// A UTF-8 character typed here would put two or more bytes into the caption.
std::vector<std::string> dataNotFoundNotice() {
    return {
        "Wenn Sie diesen Text sehen, wurden keine Spieldateien ",
        "gefunden. Bitte beenden Sie das Spiel, starten es erneut ",
        "und geben Sie den korrekten Pfad der Spieldateien an. ",
        "Falls Sie keine Spieldateien besitzen, k\xF6nnen sie sich von ",
        "https://vallorn.example/daten welche ",
        "herunterladen.",
    };
}

// Calls show() on its panel while it is being built, which the initialisation panel and the main
// menu do not do.
InfoPanel::InfoPanel(Tfmain& form)
    : form_(form), panel_(addScreenPanel(form, "xDesinerInfo", "Vallorn Engine", 600, 420).show()) {
    Control& panel = panel_;
    addLabel(form, "lcredits1", panel, 20, 30, 560, "Vallorn \x96 rundenbasierte Hex-Strategie");
    addLabel(form, "lcredits2", panel, 20, 50, 560, "Programmierung, Grafik und Daten: das Vallorn-Team");
    addLabel(form, "lthanks", panel, 20, 76, 560, "Thanks to all the friendly Beta Testers");
    form.add(ControlKind::Memo, "modinfo", &panel)
        .setBounds(20, 104, 560, 220)
        .setReadOnly(true)
        .setWordWrap(true)
        .setScrollBars(forms::ScrollBars::Vertical)
        .setColor(forms::kBlack)
        .setFont(10, false, kPanelText)
        .setLines(dataNotFoundNotice());
    addLabel(form, "loadinfo1", panel, 20, 334, 300, "");
    addPictureButton(form, "ok1", panel, 240, 366, 120, 36, "OK");

    // Both handlers capture this, so the InfoPanel has to stay at its address for as long as the
    // form can run the operations.
    form.addOperation("ok1Click", "info panel OK: shows the main menu", [this] { ok1Click(); });
    form.addOperation("binfoClick", "main menu Info: shows the info panel", [this] { binfoClick(); });
}

// The pointer is not refreshed once it is set, so xhmenu must not be rebuilt during the life of
// this panel.
Control& InfoPanel::mainMenu() {
    if (mainMenu_ == nullptr) mainMenu_ = &form_.control("xhmenu");
    return *mainMenu_;
}

// The menu is shown before the panel is hidden, here and the other way round in binfoClick, so one
// of the two screens is up at every point of the change.
void InfoPanel::ok1Click() {
    mainMenu().show();
    panel_.hide();
}

void InfoPanel::binfoClick() {
    panel_.show();
    mainMenu().hide();
}

} // namespace vallorn::game
