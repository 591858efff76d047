// SPDX-License-Identifier: GPL-2.0-or-later
// Controls of the initialisation panel, the game menu and the in-game dialogs.
#include "game/fmain/shell_panels.h"

#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

ShellPanels::ShellPanels(Tfmain& form) : form_(form) {
    addGameMenuPanel();
    addDialogPanels();
}

void ShellPanels::addGameMenuPanel() {
    Control& panel = addScreenPanel(form_, "xgoptions", "Spiel Optionen", 500, 348);
    addLabel(form_, "ltdateiname", panel, 16, 30, 220, "Dateiname:");
    form_.add(ControlKind::Edit, "edname", &panel).setBounds(16, 50, 220, 22).setText("*.sav");
    form_.add(ControlKind::FileListBox, "FileListBox2", &panel)
        .setBounds(16, 80, 220, 252)
        .setFileEdit("edname")
        .setMask("*.sav");
    int top = 36;
    for (const char* name : {"bsave1", "bcanc", "boptions2", "bhmenu", "bende1"}) {
        addPictureButton(form_, name, panel, 260, top, 220, 40);
        top += 60;
    }
}

void ShellPanels::addDialogPanels() {
    struct Button {
        const char* name;
        int width;
    };
    struct Dialog {
        const char* name;
        const char* title;
        int width;
        int height;
        Button buttons[3];
    };
    // Buttons sit along the bottom edge, left to right; OK last.
    const Dialog dialogs[] = {
        {"xdiplo", "Diplomatie", 440, 360, {{"ok3", 120}, {nullptr, 0}, {nullptr, 0}}},
        {"xhandel", "Handeln", 540, 360, {{"ehandelokgold", 160}, {"ehandelokmana", 160}, {"ok4", 120}}},
        {"xauftrag", "Level Beschreibung", 540, 440, {{"epoints", 140}, {"ok5", 120}, {nullptr, 0}}},
        {"xstadt", "", 560, 420, {{"exeinhbau", 180}, {"exstadtbau", 180}, {"ok6", 120}}},
        {"xresourcen", "", 420, 300, {{"ok8", 120}, {nullptr, 0}, {nullptr, 0}}},
        {"xerforschung", "Forschung", 580, 440, {{"eerforschen", 140}, {"ok7", 120}, {nullptr, 0}}},
        {"xeinhbau", "Truppe ausbilden", 540, 420, {{"eerzeugearmy", 140}, {"ok9", 120}, {nullptr, 0}}},
        {"xstadtupgr", "", 540, 420, {{"estdupgr", 140}, {"ok10", 120}, {nullptr, 0}}},
        {"xgamestat", "Spiel Statistik", 580, 440, {{"ok11", 120}, {nullptr, 0}, {nullptr, 0}}},
    };
    for (const Dialog& d : dialogs) {
        Control& panel = addScreenPanel(form_, d.name, d.title, d.width, d.height);
        int total = 0, count = 0;
        for (const Button& b : d.buttons)
            if (b.name != nullptr) total += b.width, ++count;
        const int gap = 16;
        int left = (d.width - total - gap * (count - 1)) / 2;
        for (const Button& b : d.buttons) {
            if (b.name == nullptr) continue;
            addPictureButton(form_, b.name, panel, left, d.height - 52, b.width, 36);
            left += b.width + gap;
        }
    }
    // Resource names the start-up writes (the trade dialog).
    Control& trade = form_.control("xhandel");
    addLabel(form_, "Lres1", trade, 24, 40, 240, "");
    addLabel(form_, "Lres2", trade, 280, 40, 240, "");

    addScreenPanel(form_, "xcampaignselect", "", 400, 300);
}

} // namespace vallorn::game
