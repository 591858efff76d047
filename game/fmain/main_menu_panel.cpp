// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu's buttons.
#include "game/fmain/main_menu_panel.h"

#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"

namespace vallorn::game {

using forms::Control;

// Creates the buttons and registers four of their five operations; binfoClick is registered by
// InfoPanel, which owns the change to the info screen.
MainMenuPanel::MainMenuPanel(Tfmain& form)
    : form_(form), panel_(addScreenPanel(form, "xhmenu", "Hauptmen\xFC", 340, 368)) {
    Control& panel = panel_;
    // Once their pictures are loaded the buttons carry no caption: the
    // pictures show what they do. Until then, and when a wrong data directory
    // leaves them without pictures, the captions say it.
    const struct {
        const char* name;
        const char* caption;
        bool enabled;
    } buttons[] = {{"bcampain", "Kampagne", false},
                   {"beinzel", "Einzel oder Hotseat Spiel", false},
                   {"boptions", "Optionen", false},
                   {"binfo", "Info", true},
                   {"bende", "Beenden", true}};
    // Each button is 52 high with a gap of 14: the tops are 32, 98, 164, 230 and 296, so the last
    // one ends at 348 in a panel of 368. A sixth button needs a higher panel.
    int top = 32;
    for (const auto& b : buttons) {
        // Info and Beenden are enabled from the start, so the player can read the notice about the
        // data files and quit even when the start-up did not complete.
        addPictureButton(form, b.name, panel, 20, top, 300, 52, b.caption).setEnabled(b.enabled);
        top += 66;
    }
    form.addOperation("bcampainClick", "main menu Kampagne: says that campaigns are not programmed yet",
                      [this] { bcampainClick(); });
    form.addOperation("beinzelClick",
                      "main menu single or hotseat game: shows the setup panel with a fresh file list",
                      [this] { beinzelClick(); });
    form.addOperation("boptionsClick", "main menu Optionen: shows the options panel",
                      [this] { boptionsClick(); });
    form.addOperation("bendeClick", "main menu Beenden: closes the window, which ends the game",
                      [this] { bendeClick(); });
}

void MainMenuPanel::bcampainClick() {
    form_.platform().showMessage(platform::MessageKind::Information, "Sorry, noch nicht programmiert");
}

// Fills the three pointers together and takes setup_ as the sign that this has happened.
// beinzelClick and boptionsClick call it before they dereference one of them.
void MainMenuPanel::bindLaterPanels() {
    if (setup_ != nullptr) return;
    setup_ = &form_.control("xeinzel");
    levelList_ = &form_.control("FileListBox1");
    options_ = &form_.control("xoptions");
}

void MainMenuPanel::beinzelClick() {
    bindLaterPanels();
    setup_->show();
    panel_.hide();
    // Read again at every visit, so level files that were added since the last one appear in the
    // list.
    levelList_->updateFileList();
}

void MainMenuPanel::boptionsClick() {
    bindLaterPanels();
    options_->show();
    panel_.hide();
}

void MainMenuPanel::bendeClick() {
    form_.close();
}

} // namespace vallorn::game
