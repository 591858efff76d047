// SPDX-License-Identifier: GPL-2.0-or-later
// The diplomacy panel: its controls, filling it and storing the row.
#include "game/fmain/diplomacy_panel.h"

#include "document/sections.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"
#include "text/delphi.h"

namespace vallorn::game {

using forms::Control;

namespace {

// The second box is spelt in lower case, as the game has always named it.
std::string allyBox(int player) {
    return player == 2 ? std::string("cdip2") : "Cdip" + text::intToStr(player);
}

std::string answerLabel(int player) {
    return "ldip" + text::intToStr(player);
}

// Character `place` (1-based) of a row is "1": that player is counted as an
// ally. A short row counts the missing places as "0".
bool countsAsAlly(const std::string& row, int place) {
    return static_cast<std::size_t>(place) <= row.size() && row[static_cast<std::size_t>(place) - 1] == '1';
}

} // namespace

DiplomacyPanel::DiplomacyPanel(Tfmain& form) : form_(form) {
    addControls();
    form.addOperation("ediplomaClick",
                      "opens the diplomacy panel with the current player's allies and who counts him as one",
                      [this] { ediplomaClick(); });
    form.addOperation("ok3Click",
                      "diplomacy panel: stores the ticked allies as the player's row and closes the panel",
                      [this] { ok3Click(); });
}

void DiplomacyPanel::addControls() {
    Control& panel = form_.control("xdiplo");
    panel_ = &panel;
    addLabel(form_, "ldipsie", panel, 24, 30, 250, "Sie sind verb\xFCndet mit:");
    addLabel(form_, "ldipmit", panel, 284, 30, 140, "Mit ihnen verb\xFCndet:");
    for (int player = 1; player <= sections::kPlayerCount; ++player) {
        const int top = 54 + (player - 1) * 26;
        const auto i = static_cast<std::size_t>(player - 1);
        allyBoxes_[i] = &addCheckBox(form_, allyBox(player), panel, 24, top, 250, "");
        answers_[i] = &addLabel(form_, answerLabel(player), panel, 284, top + 2, 120, "Nein");
    }
}

void DiplomacyPanel::ediplomaClick() {
    GameContext& context = form_.context();
    const int player = context.game.currentPlayer;
    // Read and converted before the panel changes.
    const std::int64_t players = sections::playersTakingPart(context.level);
    const std::string row = context.level.SectionLine(sections::kDiplomacy, player);

    DialogFrame::open(form_, *panel_);
    filledFor_ = player;
    row_ = row;
    for (int other = 1; other <= sections::kPlayerCount; ++other) {
        const auto i = static_cast<std::size_t>(other - 1);
        selectable_[other] = other <= players && other != player;
        allyBoxes_[i]->setChecked(countsAsAlly(row, other));
        allyBoxes_[i]
            ->setEnabled(selectable_[other])
            .setFont(9, false, selectable_[other] ? kPanelText : kDisabledText);
        const bool countsMe = countsAsAlly(context.level.SectionLine(sections::kDiplomacy, other), player);
        answers_[i]->setCaption(countsMe ? "Ja" : "Nein");
    }
}

void DiplomacyPanel::ok3Click() {
    if (filledFor_ != 0) {
        std::string row = "000000000";
        for (int other = 1; other <= sections::kPlayerCount; ++other) {
            // The places he may not change keep what was read, whatever
            // happened to their boxes meanwhile.
            const bool ally =
                selectable_[other] ? allyBoxes_[static_cast<std::size_t>(other - 1)]->checked()
                                   : countsAsAlly(row_, other);
            if (ally) row[static_cast<std::size_t>(other) - 1] = '1';
        }
        form_.context().level.SetSectionLine(sections::kDiplomacy, filledFor_, row);
        filledFor_ = 0;
    }
    DialogFrame::close(form_, *panel_);
}

} // namespace vallorn::game
