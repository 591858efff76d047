// SPDX-License-Identifier: GPL-2.0-or-later
// The trade panel: its controls, choosing the amounts and giving.
#include "game/fmain/trade_panel.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "document/sections.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"
#include "text/delphi.h"

#include <algorithm>
#include <limits>
#include <string>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

namespace {

constexpr const char* kNoRecipient =
    "Bitte w\xE4hlen sie einen Spieler als Empf\xE4nger f\xFCr den Handel aus";

// Player 3 has the button "chan3". Player numbers start at 1, while recipients_ starts at 0.
std::string recipientButton(int player) {
    return "chan" + text::intToStr(player);
}

} // namespace

// The last number is the index into columns_, so the two resources need different ones, both below
// 2. All handlers work through these records, and the code for both resources is the same.
const TradePanel::Resource TradePanel::kGold{"sgold", "lgold3", "lgold2", sections::player::kGold,
                                             uniconf::kResource1Name, 0};
const TradePanel::Resource TradePanel::kMana{"smana", "lmana3", "lmana2", sections::player::kMana,
                                             uniconf::kResource2Name, 1};

// The references are bound in the initializer list, so both controls must exist before this panel
// is built. The controls are added before the operations, whose handlers use columns_ and
// recipients_.
TradePanel::TradePanel(Tfmain& form)
    : form_(form), panel_(form.control("xhandel")), message_(form.control("lmess")) {
    addControls();
    form.addOperation("ehandelClick",
                      "opens the trade panel: amounts from the current player's stock, "
                      "the other players of the game as recipients",
                      [this] { ehandelClick(); });
    form.addOperation("sgoldChange", "trade panel: shows the amount of resource 1 chosen on the slider",
                      [this] { sgoldChange(); });
    form.addOperation("smanaChange", "trade panel: shows the amount of resource 2 chosen on the slider",
                      [this] { smanaChange(); });
    form.addOperation("ehandelokgoldClick",
                      "trade panel: gives the chosen amount of resource 1 to the chosen player",
                      [this] { ehandelokgoldClick(); });
    form.addOperation("ehandelokmanaClick",
                      "trade panel: gives the chosen amount of resource 2 to the chosen player",
                      [this] { ehandelokmanaClick(); });
    form.addOperation("ok4Click", "closes the trade panel and unlocks the side bar and the map",
                      [this] { ok4Click(); });
}

void TradePanel::addControls() {
    Control& panel = panel_;
    // The buttons stand 28 apart: player 1 at top 36, player 9 at 260. The pointers are kept so
    // that later calls need no lookup by name; recipients_ has nine places, which kPlayerCount
    // must not exceed.
    for (int player = 1; player <= sections::kPlayerCount; ++player)
        recipients_[static_cast<std::size_t>(player - 1)] =
            &form_.add(ControlKind::RadioButton, recipientButton(player), &panel)
                 .setBounds(24, 36 + (player - 1) * 28, 220, 22)
                 .setFont(9, false, kPanelText);
    const struct {
        const char* label;
        const Resource* resource;
        int left;
    } columns[] = {{"Lres1", &kGold, 270}, {"Lres2", &kMana, 410}};
    for (const auto& column : columns) {
        // This label already exists and is only moved over its column; the slider and the amount
        // below it are created here.
        form_.control(column.label).setBounds(column.left, 36, 120, 18);
        Column& kept = columns_[column.resource->column];
        // The range stays empty until ehandelClick sets it from the stock.
        kept.slider = &form_.add(ControlKind::ScrollBar, column.resource->slider, &panel)
                           .setOrientation(forms::Orientation::Vertical)
                           .setBounds(column.left + 8, 60, 20, 220)
                           .setRange(0, 0);
        kept.amount = &addLabel(form_, column.resource->amount, panel, column.left + 36, 160, 90, "0");
        kept.barLabel = &form_.control(column.resource->barLabel);
    }
}

void TradePanel::resetSlider(const Resource& resource, std::int64_t stock) {
    // A negative stock gives an empty slider, and one beyond the int range is cut to 2147483647.
    // Only the amount that can be chosen at once is limited by this, not the stock in the
    // document.
    const int top = static_cast<int>(std::clamp<std::int64_t>(stock, 0, std::numeric_limits<int>::max()));
    const Column& column = columns_[resource.column];
    column.slider->setRange(0, top).setPosition(top);
    // Written outright, since max minus position is 0 here; the label is then right whether or not
    // moving the thumb runs the change handler.
    column.amount->setCaption("0");
}

void TradePanel::ehandelClick() {
    GameContext& context = form_.context();
    const int giver = context.game.currentPlayer;
    // Converted before anything changes on the panel.
    const std::int64_t gold = text::strToInt(sections::playerLine(context.level, giver, kGold.playerLine));
    const std::int64_t mana = text::strToInt(sections::playerLine(context.level, giver, kMana.playerLine));
    // Players are numbered from 1 without gaps, so this count is also the highest number that can
    // receive.
    const std::int64_t players = sections::playersTakingPart(context.level);
    resetSlider(kGold, gold);
    resetSlider(kMana, mana);
    for (int player = 1; player <= sections::kPlayerCount; ++player) {
        Control& button = *recipients_[static_cast<std::size_t>(player - 1)];
        // With three players and player 2 giving, only buttons 1 and 3 can be chosen; the others
        // are greyed.
        const bool choosable = player <= players && player != giver;
        button.setEnabled(choosable).setFont(9, false, choosable ? kPanelText : kDisabledText);
        // Clears the choice of an earlier visit, so that a gift cannot go to a recipient picked by
        // the player before.
        button.setChecked(false);
    }
    DialogFrame::open(form_, panel_);
}

void TradePanel::showAmount(const Resource& resource) {
    const Column& column = columns_[resource.column];
    const Control& slider = *column.slider;
    // The amount runs against the slider: with a stock of 500 and the thumb at 380, 120 is given.
    // give() uses the same formula, and the two must stay alike.
    column.amount->setCaption(text::intToStr(slider.max() - slider.position()));
}

void TradePanel::sgoldChange() {
    showAmount(kGold);
}

void TradePanel::smanaChange() {
    showAmount(kMana);
}

void TradePanel::give(const Resource& resource) {
    GameContext& context = form_.context();
    const Column& column = columns_[resource.column];
    const Control& slider = *column.slider;
    // Widened before subtracting, so the difference cannot overflow an int.
    const std::int64_t chosen = static_cast<std::int64_t>(slider.max()) - slider.position();
    // 0 stands for nobody chosen; the loop stops at the first checked button.
    int recipient = 0;
    for (int player = 1; player <= sections::kPlayerCount && recipient == 0; ++player)
        if (recipients_[static_cast<std::size_t>(player - 1)]->checked()) recipient = player;
    const int giver = context.game.currentPlayer;
    // The buttons are enabled for exactly these players when the panel
    // opens; the operation may be called without opening it, so the check
    // is made here.
    if (recipient == 0 || recipient == giver || recipient > sections::playersTakingPart(context.level)) {
        // Returns before any stock is read or written; the sliders keep their amounts, so the
        // player can pick a recipient and press again.
        message_.setCaption(kNoRecipient);
        return;
    }

    // Both stocks are converted before either is written, so a bad line of
    // the recipient cannot lose the gift. The amount never exceeds what the
    // giver has now, and is never negative.
    const std::int64_t giverStock =
        text::strToInt(sections::playerLine(context.level, giver, resource.playerLine));
    const std::int64_t recipientStock =
        text::strToInt(sections::playerLine(context.level, recipient, resource.playerLine));
    // The stock may have shrunk since the slider was set: with 120 chosen and 80 left, 80 is
    // given. The inner max keeps the upper bound from falling below 0, which clamp requires.
    const std::int64_t amount = std::clamp<std::int64_t>(chosen, 0, std::max<std::int64_t>(giverStock, 0));
    // Both results are worked out before the first write, so a throw here leaves both players'
    // lines unchanged.
    const std::int64_t giverLeft = checked::sub(giverStock, amount);
    const std::int64_t recipientNow = checked::add(recipientStock, amount);
    // A gift of nothing leaves the document as it is.
    if (amount > 0) {
        sections::setPlayerLine(context.level, giver, resource.playerLine, text::intToStr(giverLeft));
        sections::setPlayerLine(context.level, recipient, resource.playerLine, text::intToStr(recipientNow));
    }
    // The range follows the stock that is left, so another gift can follow at once: after 120 of
    // 500 the slider runs to 380 and again stands at nothing. This also happens when the amount
    // was 0.
    resetSlider(resource, giverLeft);
    column.barLabel->setCaption(text::intToStr(giverLeft) + " " +
                                context.tables.uniconf.Get(resource.nameLine));
}

void TradePanel::ehandelokgoldClick() {
    give(kGold);
}

void TradePanel::ehandelokmanaClick() {
    give(kMana);
}

void TradePanel::ok4Click() {
    // An amount still set on a slider is dropped; only the two give buttons move anything.
    DialogFrame::close(form_, panel_);
}

} // namespace vallorn::game
