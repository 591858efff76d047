// SPDX-License-Identifier: GPL-2.0-or-later
// Controls of the initialisation panel, the game menu and the in-game dialogs.
#include "game/fmain/shell_panels.h"

#include "game/fmain/panel_kit.h"
#include "game/fmain/panel_table.h"
#include "game/fmain/tfmain.h"

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

// Builds the game menu and then the in-game dialogs from rows of the panel table, giving them to
// the form under names by which the start-up later finds them. Only controls and positions are set
// here; pictures, the directory of the file list and the resource names come during the start-up,
// so renaming a control here means renaming it there.
ShellPanels::ShellPanels(Tfmain& form) : form_(form) {
    addGameMenuPanel();
    addDialogPanels();
}

void ShellPanels::addGameMenuPanel() {
    const PanelDescription& menu = panelDescription("xgoptions");
    Control& panel = addScreenPanel(form_, menu.name, menu.caption, menu.width, menu.height);
    addLabel(form_, "ltdateiname", panel, 16, 30, 220, "Dateiname:");
    form_.add(ControlKind::Edit, "edname", &panel).setBounds(16, 50, 220, 22).setText("*.sav");
    form_.add(ControlKind::FileListBox, "FileListBox2", &panel)
        .setBounds(16, 80, 220, 252)
        .setFileEdit("edname")
        .setMask("*.sav");
    // Buttons run down the right side in table order: tops 36, 96, 156, so 40 high with 20 between
    // them.
    int top = 36;
    for (const PanelButton& button : buttonsOf(menu)) {
        addPictureButton(form_, button.name, panel, 260, top, button.width, 40);
        top += 60;
    }
}

void ShellPanels::addDialogPanels() {
    // Buttons sit along the bottom edge, left to right, centred as a group.
    for (const PanelDescription& d : panelDescriptions()) {
        if (!d.bottomButtons) continue;
        Control& panel = addScreenPanel(form_, d.name, d.caption, d.width, d.height);
        const std::span<const PanelButton> buttons = buttonsOf(d);
        int total = 0;
        for (const PanelButton& b : buttons)
            total += b.width;
        const int gap = 16;
        const int count = static_cast<int>(buttons.size());
        // Two buttons of 100 in a panel of 400 give (400 - 200 - 16) / 2 = 92; the second starts
        // at 208 and ends at 308, again 92 from the edge.
        int left = (d.width - total - gap * (count - 1)) / 2;
        for (const PanelButton& b : buttons) {
            addPictureButton(form_, b.name, panel, left, d.height - 52, b.width, 36);
            left += b.width + gap;
        }
    }
    // Resource names the start-up writes (the trade dialog).
    Control& trade = form_.control("xhandel");
    // Looked up after the loop, which builds the dialogs.
    addLabel(form_, "Lres1", trade, 24, 40, 240, "");
    addLabel(form_, "Lres2", trade, 280, 40, 240, "");

    addScreenPanel(form_, "xcampaignselect", "", 400, 300);
}

} // namespace vallorn::game
