// SPDX-License-Identifier: GPL-2.0-or-later
// The objectives panel and the victory check.
#include "game/fmain/objectives_panel.h"

#include "data/economy_tables.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/statistics_panel.h"
#include "game/fmain/tfmain.h"
#include "game/rules/round_end.h"
#include "text/delphi.h"

#include <utility>

namespace vallorn::game {

namespace {
// Each goal: its text (filled at the game start) and its "erfüllt" entry.
constexpr const char* kGoalRows[][2] = {{"lgoldwin", "lgoldok"},
                                        {"lmanawin", "lmanaok"},
                                        {"ltecwin2", "ltecok"},
                                        {"lsleftwin", "lsleftok"},
                                        {"ldiplomatwin", "ldiplomatok"}};
// The rows' places in goalTexts_ and goalStates_.
enum Goal : std::size_t { kGold, kMana, kTechnology, kPlayersLeft, kAlliance };
// Goal texts start at 24 and are 8 narrower than this, so they end at 346, short of the state
// column at 360.
constexpr int kGoalTextWidth = 330;
constexpr int kStateLeft = 360;
} // namespace

// Builds its controls inside xauftrag, which must already exist, as must the statistics panel, the
// side bar and the message label.
ObjectivesPanel::ObjectivesPanel(Tfmain& form, StatisticsPanel& statistics)
    : form_(form), statistics_(statistics), panel_(form.control("xauftrag")),
      statisticsPanel_(form.control("xgamestat")), sideBar_(form.control("xgmenu")),
      message_(form.control("lmess")) {
    forms::Control& panel = panel_;
    // Leaves a margin of 16 on both sides.
    const int inner = panel.width() - 32;
    description_ = &form.add(forms::ControlKind::Memo, "mauftrag", &panel)
        .setBounds(16, 28, inner, 150)
        .setReadOnly(true)
        .setWordWrap(true)
        .setScrollBars(forms::ScrollBars::Vertical);
    addLabel(form, "ltauftragziele", panel, 16, 190, kGoalTextWidth, "Gewinnbedingungen:")
        .setFont(9, true, kTitleText);
    addLabel(form, "ltauftragok", panel, kStateLeft, 190, panel.width() - kStateLeft - 16, "erf\xFCllt")
        .setFont(9, true, kTitleText);
    int top = 214;
    // Counts along kGoalRows, so the order of the rows there must match the enum Goal; otherwise a
    // state would appear beside the wrong goal.
    std::size_t goal = 0;
    for (const auto& row : kGoalRows) {
        goalTexts_[goal] = &addLabel(form, row[0], panel, 24, top, kGoalTextWidth - 8, "");
        goalStates_[goal] =
            &addLabel(form, row[1], panel, kStateLeft, top, panel.width() - kStateLeft - 16, "");
        ++goal;
        top += 22;
    }
    // After five rows of 22 from 214, top is 324, which puts this text at 332.
    gameEnd_ = &addLabel(form, "lspielende", panel, 16, top + 8, inner, "").setWordWrap(true).setHeight(36);
    addHiddenButton(form, "chkgewbed");

    form.addOperation("eauftragClick",
                      "side bar: opens the level description with the goals and which of them the current "
                      "player meets",
                      [this] { eauftragClick(); });
    form.addOperation("ok5Click", "closes the objectives panel (and the statistics over it)",
                      [this] { ok5Click(); });
    form.addOperation(
        "chkgewbedClick",
        "round end: checks the level's goals for every living player; when they are met the game "
        "ends and shows the statistics",
        [this] { chkgewbedClick(); });
}

// Works out the goals afresh at each opening, for the current player only, and changes no game
// state; ending the game is left to checkGoals.
void ObjectivesPanel::eauftragClick() {
    const rules::RulesContext ctx = rulesContext(form_);
    const int player = form_.context().game.currentPlayer;
    const LineStore& uniconf = ctx.tables.uniconf;
    const std::string& met = uniconf.Get(uniconf::kConditionMetText);
    const std::string& open = uniconf.Get(uniconf::kConditionOpenText);
    // A goal the level does not set gets an empty state, so its row claims neither success nor
    // failure.
    const auto state = [&](bool set, bool isMet) { return set ? (isMet ? met : open) : std::string(); };

    const rules::GameSections sections = rules::GameSections::find(ctx.level);
    const rules::WinConditions conditions = rules::WinConditions::read(ctx.level, sections);
    // Living players are marked anew here, whereas checkGoals takes the marks stored in the level
    // below the game options.
    const rules::GoalCheck goals(ctx, sections, conditions, rules::markLivingPlayers(ctx, sections));
    // The && keeps goldMet from being asked when the level has no gold goal; the mana, technology
    // and alliance rows do the same.
    goalStates_[kGold]->setCaption(state(conditions.goldGoal, conditions.goldGoal && goals.goldMet(player)));
    goalStates_[kMana]->setCaption(state(conditions.manaGoal, conditions.manaGoal && goals.manaMet(player)));
    // This goal does not depend on the current player, so while it is open the row tells how many
    // players are left instead of the general text.
    goalStates_[kPlayersLeft]->setCaption(
        !conditions.survivorsGoal ? std::string()
        : goals.survivorsMet()    ? met
                                  : "Es leben noch " + text::intToStr(goals.livingCount()) + " Spieler");
    goalStates_[kTechnology]->setCaption(
        state(conditions.technologyGoal, conditions.technologyGoal && goals.technologyMet(player)));
    goalStates_[kAlliance]->setCaption(
        state(conditions.allianceGoal, conditions.allianceGoal && goals.allianceMet(player)));
    gameEnd_->setCaption(
        conditions.allLivingMustMeet
            ? "Das Spiel ist zu ende, sobald alle lebenden Spieler diese Gewinnbedingungen erf\xFCllen"
            : "Das Spiel ist zu ende, sobald der erste Spieler diese Gewinnbedingungen erf\xFCllt");
    // Opened last, when all captions are up to date.
    DialogFrame::open(form_, panel_);
}

void ObjectivesPanel::ok5Click() {
    DialogFrame::close(form_, panel_);
    // The statistics can lie over this panel and would otherwise stay on the screen alone.
    statisticsPanel_.hide();
}

// Looks the sections up for a check on its own; checkGoals takes them as a parameter, so a caller
// that already has them need not search again.
void ObjectivesPanel::chkgewbedClick() {
    checkGoals(rules::GameSections::find(form_.context().level));
}

// Counts as finished both the dead players and the living ones who meet all goals. When one winner
// is enough, the first living player to meet them ends the game. When all living players must meet
// them, the count has to reach kPlayers: of nine players with seven dead, one winner makes 8 and
// play goes on, two make 9 and it ends. With nobody alive the count is full as well, so the game
// ends without a winner.
void ObjectivesPanel::checkGoals(const rules::GameSections& sections) {
    GameContext& context = form_.context();
    const rules::RulesContext ctx = rulesContext(form_);
    const rules::GoalCheck goals(
        ctx, sections, rules::WinConditions::read(ctx.level, sections),
        rules::lineBelow(ctx.level, sections.gameOptions, sections::gameoptions::kPlayersAlive));
    int finished = 0;
    bool someoneMet = false;
    for (int player = 1; player <= rules::kPlayers; ++player) {
        if (!goals.alive(player)) {
            ++finished;
            continue;
        }
        // Gold and mana are tested first, so the debug note is written only for players who meet
        // both, even if a later goal then fails.
        if (!goals.goldMet(player) || !goals.manaMet(player)) continue;
        ctx.debug("Geld & Mana ok");
        if (!goals.technologyMet(player) || !goals.playerGoalMet(player)) continue;
        ++finished;
        someoneMet = true;
    }
    const bool ends = (!goals.conditions().allLivingMustMeet && someoneMet) || finished == rules::kPlayers;
    if (!ends) return;
    // The game is marked as over and the side bar and map input are switched off before the
    // statistics open, so no further move can be made behind them. The repaint comes first so that
    // the closing message is already visible.
    context.game.gameOver = true;
    sideBar_.setEnabled(false);
    context.view.mapInputEnabled = false;
    message_.setCaption("Das Spiel ist zu Ende");
    form_.repaint();
    statistics_.epointsClick();
}

// Expects the texts in the order of the enum Goal: gold, mana, technology, players left, alliance.
// It fills only the texts and the description; the states beside them are set by eauftragClick.
void ObjectivesPanel::showLevel(const std::array<std::string, 5>& goalTexts,
                                std::vector<std::string> description) {
    for (std::size_t i = 0; i < goalTexts.size(); ++i)
        goalTexts_[i]->setCaption(goalTexts[i]);
    description_->setLines(std::move(description));
}

} // namespace vallorn::game
