// SPDX-License-Identifier: GPL-2.0-or-later
// Ending turns and rounds, the computer hand-over.
#include "game/fmain/turn_sequence.h"

#include "data/checked_math.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/figure_layer.h"
#include "game/fmain/map_view.h"
#include "game/fmain/objectives_panel.h"
#include "game/fmain/panel_table.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/fmain/turn_display.h"
#include "game/rules/army_entries.h"
#include "game/rules/document_lookups.h"
#include "text/delphi.h"
#include "text/errors.h"

namespace vallorn::game {

namespace gameoptions = sections::gameoptions;

namespace {
// The side-bar buttons locked from a hand-over until the computer starts.
void lockTurnButtons(Tfmain& form, bool locked) {
    // The same flag picks the buttons for locking and unlocking, so exactly the set disabled by a
    // hand-over is enabled again by kistarterTimer.
    for (const SideBarButton& button : sideBarButtons())
        if (button.locksAtHandOver) form.control(button.name).setEnabled(!locked);
}
// The document counts finished rounds and the caption names the running one: 0 finished gives
// "Aktuelle Runde 1".
std::string roundCaption(std::int64_t roundsCompleted) {
    return "Aktuelle Runde " + text::intToStr(checked::add(roundsCompleted, 1));
}
} // namespace

// The three controls must already exist on the form, since looking up an unknown name throws. The
// operations registered here capture this object, so it has to live as long as they can be called.
TurnSequence::TurnSequence(Tfmain& form, TurnDisplay& turnDisplay, ObjectivesPanel& objectives)
    : form_(form), turnDisplay_(turnDisplay), objectives_(objectives), message_(form.control("lmess")),
      roundCaption_(form.control("pancol2")), computerTimer_(form.control("kistarter")) {
    form.addOperation("erbeendenClick",
                      "ends the current player's turn: next player, or the round end after the last; "
                      "hands over to a computer player",
                      [this] { erbeendenClick(); });
    form.addOperation("kistarterTimer",
                      "the 500 ms timer after a hand-over: unlocks the side bar and starts the computer "
                      "player's turn",
                      [this] { kistarterTimer(); });
}

void TurnSequence::erbeendenClick() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    rules.say("Berechne Werte,...");
    form_.repaint();
    // Sorting moves army entries and can delete doubled "#" lines, so it has to run before
    // GameSections::find below, whose line numbers would otherwise be stale.
    if (rules.options.optimiseFigures) rules::sortarmies(rules);
    game::rebuildDrawingList(form_);

    LevelDocument& level = context.level;
    // Found once for the turn change and the round end: reading and writing
    // lines moves no section.
    const rules::GameSections found = rules::GameSections::find(level);
    const int options = found.gameOptions;
    const std::string current = level.Get(options + gameoptions::kCurrentPlayer);
    // The two numbers are compared as text and for equality only. With "3" taking part, "2" moves
    // on to player 3 and "3" ends the round.
    if (current !=
        rules::lineBelow(level, found.playerOptions, sections::playeroptions::kPlayersTakingPart)) {
        const std::int64_t next = checked::add(text::strToInt(current), 1);
        // Player numbers index the player sections and the computer marks.
        if (next < 1 || next > sections::kPlayerCount)
            throw DataError("Spieler " + text::intToStr(next) +
                            " gibt es nicht: die Spielerzahl in [player-options] passt nicht zum Spielstand");
        // The current player is held in the document and in the context; both change together, and
        // only after the range check, so a rejected number leaves both as they were.
        level.Put(options + gameoptions::kCurrentPlayer, text::intToStr(next));
        context.game.currentPlayer = static_cast<int>(next);
        turnDisplay_.showTurn(currentOptions(form_).redrawAfterRound, found); // elspielerClick
    } else {
        endRound(found);
    }

    // Either branch has set the new player by now, player 1 after a round end, so one test serves
    // both. A finished game starts no computer turn.
    if (sections::isComputerPlayer(level, options, context.game.currentPlayer) && !context.game.gameOver)
        handOverToComputer(form_);
    else
        context.view.timerWasEnabled = false;
    form_.mapView().FormPaint();
    form_.repaint();
}

void TurnSequence::endRound(const rules::GameSections& found) {
    GameContext& context = form_.context();
    const int options = found.gameOptions;
    LevelDocument& level = context.level;
    level.Put(options + gameoptions::kCurrentPlayer, "1");
    context.game.currentPlayer = 1;
    // Converted and raised before the counter is written back, so text that is not a number leaves
    // the old count standing.
    const std::int64_t rounds =
        checked::add(text::strToInt(level.Get(options + gameoptions::kRoundsCompleted)), 1);
    level.Put(options + gameoptions::kRoundsCompleted, text::intToStr(rounds));
    roundCaption_.setCaption(roundCaption(rounds));
    // The steps of eresaktClick, elspielerClick, esplebtClick and
    // chkgewbedClick over the sections found once; restoring the movement
    // points and finding the living players share one walk over "[army]".
    const rules::RulesContext ctx = rulesContext(form_);
    // Income comes before showTurn so that the resources shown for player 1 already include it.
    rules::payRoundIncome(ctx, found);
    turnDisplay_.showTurn(ctx.options.redrawAfterRound, found);
    rules::restoreMovementPointsAndMarkLiving(ctx, found);
    // The goals are checked last, once the living players have been marked.
    objectives_.checkGoals(found);
}

void handOverToComputer(Tfmain& form) {
    forms::Control& message = form.control("lmess");
    // The suffix is added to whatever the line shows, so showTurn has to set its message first;
    // kistarterTimer later replaces the whole text.
    message.setCaption(message.caption() + " - KI zug");
    form.context().view.mapInputEnabled = false;
    form.control("kistarter").setEnabled(true);
    lockTurnButtons(form, true);
}

void TurnSequence::kistarterTimer() {
    GameContext& context = form_.context();
    context.view.mapInputEnabled = true;
    lockTurnButtons(form_, false);
    // Switched off before the computer moves, so each hand-over starts one turn.
    computerTimer_.setEnabled(false);
    context.view.timerWasEnabled = false;
    message_.setCaption("Computer Zug...");
    // Repainted now because the call below runs the computer's turn before returning.
    form_.repaint();
    form_.program().form("fai").call("estartaiClick");
}

} // namespace vallorn::game
