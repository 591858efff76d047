// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse order for the selected troop and the building rule's operation.
#include "game/fmain/army_movement.h"

#include "data/checked_math.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/figure_layer.h"
#include "game/fmain/map_view.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/rules/combat.h"
#include "game/rules/document_lookups.h"
#include "game/rules/step_rules.h"
#include "game/rules/unit_terrain_rules.h"
#include "text/delphi.h"

#include <array>

namespace vallorn::game {

namespace army = sections::army;

// Carries out a right-click order for the selected troop. armyMoveOrder checks the owner, turns
// the troop and picks one of three ways: a target beyond the neighbouring hexes goes to the path
// mover on the form fai, a neighbour hex with a troop is refused or attacked, and one without goes
// to step. step tests terrain and movement points, then calls emoveallowClick and reads its answer
// from moveAllowed and alliedBuilding in the game context. Selection, target and current player
// come from that same context, so they must be set before an order runs.
ArmyMovement::ArmyMovement(Tfmain& form)
    : form_(form), movePoints_(form.control("lmovep")), troopDialog_(form.control("xeinh")) {
    form.addOperation("armyMoveOrder",
                      "the right-click order of the selected troop towards the target hex: step, attack or "
                      "hand to the path mover",
                      [this] { armyMoveOrder(); });
    form.addOperation("emoveallowClick",
                      "building rule: may the current player's troop enter the target hex (moveAllowed, "
                      "alliedBuilding); may take a building over",
                      [this] { emoveallowClick(); });
}

void ArmyMovement::emoveallowClick() {
    GameContext& context = form_.context();
    // Without this reset the early return below would leave the alliance answer of an earlier
    // query standing.
    context.game.alliedBuilding = false;
    if (!context.view.mapInputEnabled) {
        context.game.moveAllowed = false;
        return;
    }
    // The rule may take the building over, so this call is more than a question: run it only when
    // the troop is really about to enter.
    const rules::BuildingDecision decision = rules::buildingRule(
        rulesContext(form_), context.game.target.x, context.game.target.y, context.game.currentPlayer);
    context.game.moveAllowed = decision.moveAllowed;
    context.game.alliedBuilding = decision.alliedBuilding;
}

void ArmyMovement::armyMoveOrder() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    const int entry = rules::findarmy(rules, context.game.selected);
    // No troop stands on the selected hex, so the order ends without a message.
    if (entry < 0) return;
    LevelDocument& level = context.level;
    if (text::strToInt(level.Get(entry + army::kOwner)) != context.game.currentPlayer) {
        rules.say("Sorry, das ist nicht ihre Einheit,...");
        return;
    }
    rules.say("Bewegung wird \xFC"
              "berpr\xFC"
              "ft,...");
    form_.repaint();

    const sections::MapPosition from = context.game.selected;
    const sections::MapPosition to = context.game.target;
    // Only Left and Right rewrite the facing; other results keep the old one. The facing is stored
    // before the checks below, so a refused step still leaves the troop turned.
    const rules::StepTurn turn = rules::stepTurn(from.x, from.y, to.x, to.y);
    if (turn == rules::StepTurn::Left)
        level.Put(entry + army::kFacing, std::string(army::kFacingLeft));
    else if (turn == rules::StepTurn::Right)
        level.Put(entry + army::kFacing, std::string(army::kFacingRight));
    if (turn == rules::StepTurn::NotANeighbour) {
        handToPathMover(LevelDocument::CellKey(from.x, from.y), LevelDocument::CellKey(to.x, to.y));
        return;
    }
    // A hex beside the map edge is a neighbour too, but a troop there would
    // be lost from the map.
    if (!sections::onMap(sections::mapDimensions(level), to)) {
        rules.say("Ung\xFCltige Position");
        return;
    }

    rules.debug("Suche fremde Einheit an Position: " + sections::positionText(to.x) + "; " +
                sections::positionText(to.y) +
                "; Starte mit Zeile: " + text::intToStr(rules::armysection(rules)));
    // The same lookup as for the selected hex: a negative result means that no troop blocks the
    // target, and only buildings, terrain and points can still refuse the step.
    const int other = rules::findarmy(rules, to);
    if (other < 0) {
        step(entry);
        return;
    }
    const std::int64_t otherOwner = text::strToInt(level.Get(other + army::kOwner));
    // Own and allied troops are the two cases that end the order here; whatever else the rule
    // answers falls through to the attack.
    const rules::StepRefusal onTarget = rules::troopRefusal(rules, context.game.currentPlayer, otherOwner);
    if (onTarget == rules::StepRefusal::OwnTroop) {
        rules.say("Da steht doch schon eine andere Einheit von ihnen");
        return;
    }
    if (onTarget == rules::StepRefusal::AlliedTroop) {
        rules.say("Mit dem Spieler haben sie doch ein B\xFCndniss!!!");
        return;
    }
    rules.say("Einheit greift an!");
    form_.repaint();
    // Treat both entry lines as stale once the fight has run, since a troop may have fallen in it;
    // nothing below uses them.
    rules::fight(rules, entry, other, context.game.currentPlayer, rules::FightOrigin::MouseOrder);
    form_.repaint();
    form_.figureLayer().efullfigrendClick();
    // The information panel shows the attacker as the fight left it (or the
    // empty hex where it fell), not its numbers from before.
    form_.mapView().showSelectedTroop();
    // An attack drops the selection, whereas a successful step sets it again on the new hex.
    context.game.troopSelected = false;
}

// Expects the key line of a troop of the current player and a target that is on the map and free
// of troops; armyMoveOrder has checked all of this, and step does not check it again.
void ArmyMovement::step(int entry) {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    LevelDocument& level = context.level;
    const sections::MapPosition to = context.game.target;
    const std::string terrain = sections::terrainAt(level, to);
    const std::string type = level.Get(entry + army::kType);
    const LineStore& units = context.tables.figuresconfig;
    const std::int64_t movementClass =
        numberAt(units, std::int64_t{findUnit(units, type)} + unit::kMovementClass);
    const rules::StepCheck check =
        rules::checkClassStep(rules, movementClass, level.Get(entry + army::kMovementPoints), terrain);
    if (check.reason == rules::StepRefusal::Terrain) {
        rules.say("Die Einheit kann sich nicht auf diesem Untergrund bewegen");
        // The troop has turned.
        form_.figureLayer().efullfigrendClick();
        return;
    }
    if (check.reason == rules::StepRefusal::MovementPoints) {
        rules.say("Die Einheit hat nicht mehr gen\xFCgend Bewegungspunkte");
        return;
    }

    // Comes last because it may change who holds the building: a step refused for terrain or
    // points must not take one over.
    emoveallowClick();
    if (context.game.moveAllowed) {
        const std::int64_t left = check.left;
        level.Put(entry + army::kMovementPoints, text::intToStr(left));
        // Moving means rewriting the key line in place. The entry keeps its lines in the document,
        // so the offsets from entry stay valid.
        level.Put(entry, LevelDocument::CellKey(to.x, to.y));
        if (!currentOptions(form_).animateMoves) form_.figureLayer().efullfigrendClick();
        // With 3 points left and a speed of 5 the side bar reads 3/5.
        movePoints_.setCaption(text::intToStr(left) + "/" +
                                           text::intToStr(unitStats(units, type).speed));
        context.game.troopSelected = true;
        // The selection follows the troop, because the next order looks it up by this position.
        context.game.selected = to;
        return;
    }
    // Both refusals leave the troop where it is; this flag only tells an ally's building from an
    // enemy's.
    if (context.game.alliedBuilding) {
        rules.say("Mit dem Spieler haben sie doch ein B\xFCndniss");
        form_.figureLayer().efullfigrendClick();
        return;
    }
    rules.say("Feindliche Einheit in der Stadt, diese muss erst besiegt werden");
}

void ArmyMovement::handToPathMover(const std::string& startKey, const std::string& targetKey) {
    forms::Form& fai = form_.program().form("fai");
    forms::Control& list = fai.control("meigeinh");
    // The list box is how the two keys reach the mover: start first, target second, with nothing
    // left over from an earlier order.
    list.clearLines();
    list.addLine(startKey);
    list.addLine(targetKey);
    // The mover walks through the troop dialog, which must not show meanwhile.
    const int left = troopDialog_.left();
    troopDialog_.setLeft(10000);
    try {
        fai.call("earmy2Click");
    } catch (...) {
        // Puts the dialog back before the exception travels on; otherwise a failed walk would
        // leave it off the screen.
        troopDialog_.setLeft(left);
        throw;
    }
    troopDialog_.setLeft(left);
    form_.repaint();
}

} // namespace vallorn::game
