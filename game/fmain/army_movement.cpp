// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse order for the selected troop and the building rule.
#include "game/fmain/army_movement.h"

#include "data/checked_math.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/combat.h"
#include "game/fmain/map_view.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/rules/document_lookups.h"
#include "game/rules/unit_terrain_rules.h"
#include "text/delphi.h"

#include <array>

namespace vallorn::game {

namespace army = sections::army;

namespace {

constexpr const char* kMoveDone = "Bewegung ausgef\xFC"
                                  "hrt";
constexpr const char* kTakenOver = "Geb\xE4ude \xFC"
                                   "bernommen";

bool evenRow(std::int64_t y) {
    return y % 2 == 0;
}

// Whether a troop (of anyone) stands on one of the three hexes of the
// three-cell building anchored at (bx, by).
bool troopInBuilding(const rules::RulesContext& ctx, std::int64_t bx, std::int64_t by) {
    const std::int64_t upperRightX = evenRow(by) ? bx : checked::add(bx, 1);
    const std::array<std::pair<std::int64_t, std::int64_t>, 3> hexes{
        {{bx, by}, {upperRightX, checked::sub(by, 1)}, {bx, checked::sub(by, 2)}}};
    for (const auto& [x, y] : hexes)
        if (rules::findarmy(ctx, {x, y}) >= 0) return true;
    return false;
}

void takeOver(const rules::RulesContext& ctx, int objectKey, std::int64_t player) {
    ctx.say(kTakenOver);
    ctx.level.Put(objectKey + sections::object::kOwner, text::intToStr(player));
}

} // namespace

StepTurn stepTurn(std::int64_t sx, std::int64_t sy, std::int64_t tx, std::int64_t ty) {
    // Positions come from two-digit texts; differences of such numbers cannot overflow.
    const std::int64_t dx = tx - sx;
    const std::int64_t dy = ty - sy;
    if (dx == 0 && (dy == 2 || dy == -2)) return StepTurn::Straight;
    if (dy != 1 && dy != -1) return StepTurn::NotANeighbour;
    if (evenRow(sy)) {
        if (dx == 0) return StepTurn::Right;
        if (dx == -1) return StepTurn::Left;
    } else {
        if (dx == 0) return StepTurn::Left;
        if (dx == 1) return StepTurn::Right;
    }
    return StepTurn::NotANeighbour;
}

BuildingDecision buildingRule(const rules::RulesContext& ctx, std::int64_t tx, std::int64_t ty,
                              std::int64_t player) {
    const LevelDocument& level = ctx.level;
    const std::string& alliances = level.SectionLine(sections::kDiplomacy, player);
    // T itself, its lower-left neighbour and the hex below it: the anchors of
    // every building that can cover T.
    const std::int64_t below = checked::add(ty, 1);
    const std::array<std::pair<std::int64_t, std::int64_t>, 3> anchors{
        {{tx, ty}, {evenRow(ty) ? checked::sub(tx, 1) : tx, below}, {tx, checked::add(ty, 2)}}};
    std::array<int, 3> objects{};
    for (std::size_t k = 0; k < anchors.size(); ++k)
        objects[k] = rules::findobject(ctx, {anchors[k].first, anchors[k].second});
    if (objects[0] < 0 && objects[1] < 0 && objects[2] < 0) {
        ctx.say(kMoveDone);
        return {true, false};
    }

    std::array<bool, 3> ok{};
    BuildingDecision decision;
    for (std::size_t k = 0; k < anchors.size(); ++k) {
        const int object = objects[k];
        if (object < 0) {
            ok[k] = true;
            continue;
        }
        const std::int64_t size =
            buildingSize(ctx.tables.objconfig, level.Get(object + sections::object::kType));
        const std::int64_t owner = text::strToInt(level.Get(object + sections::object::kOwner));
        if (size == 1) {
            if (k != 0) {
                ok[k] = true; // a one-cell building beside T does not cover it
                continue;
            }
            ok = {true, true, true};
            if (owner == player)
                ctx.say(kMoveDone);
            else if (text::charAt(alliances, owner) == '0')
                takeOver(ctx, object, player);
            else
                decision.alliedBuilding = true;
            break;
        }
        if (size != 3) continue; // a building of unknown size never lets anyone in
        if (owner == player) {
            ctx.say(kMoveDone);
            ok[k] = true;
            continue;
        }
        ok[k] = !troopInBuilding(ctx, anchors[k].first, anchors[k].second);
        if (!ok[k]) continue;
        const char relation = text::charAt(alliances, owner);
        if (relation == '0')
            takeOver(ctx, object, player);
        else if (relation == '1')
            decision.alliedBuilding = true;
    }
    decision.moveAllowed = ok[0] && ok[1] && ok[2] && !decision.alliedBuilding;
    return decision;
}

ArmyMovement::ArmyMovement(Tfmain& form) : form_(form) {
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
    context.alliedBuilding = false;
    if (!context.mapInputEnabled) {
        context.moveAllowed = false;
        return;
    }
    const BuildingDecision decision =
        buildingRule(rulesContext(form_), context.target.x, context.target.y, context.currentPlayer);
    context.moveAllowed = decision.moveAllowed;
    context.alliedBuilding = decision.alliedBuilding;
}

void ArmyMovement::armyMoveOrder() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    const int entry = rules::findarmy(rules, context.selected);
    if (entry < 0) return;
    LevelDocument& level = context.level;
    if (text::strToInt(level.Get(entry + army::kOwner)) != context.currentPlayer) {
        rules.say("Sorry, das ist nicht ihre Einheit,...");
        return;
    }
    rules.say("Bewegung wird \xFC"
              "berpr\xFC"
              "ft,...");
    form_.repaint();

    const sections::MapPosition from = context.selected;
    const sections::MapPosition to = context.target;
    const StepTurn turn = stepTurn(from.x, from.y, to.x, to.y);
    if (turn == StepTurn::Left)
        level.Put(entry + army::kFacing, std::string(army::kFacingLeft));
    else if (turn == StepTurn::Right)
        level.Put(entry + army::kFacing, std::string(army::kFacingRight));
    if (turn == StepTurn::NotANeighbour) {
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
    const int other = rules::findarmy(rules, to);
    if (other < 0) {
        step(entry);
        return;
    }
    const std::int64_t otherOwner = text::strToInt(level.Get(other + army::kOwner));
    if (otherOwner == context.currentPlayer) {
        rules.say("Da steht doch schon eine andere Einheit von ihnen");
        return;
    }
    const std::string& alliances = level.SectionLine(sections::kDiplomacy, context.currentPlayer);
    if (text::charAt(alliances, otherOwner) != '0') {
        rules.say("Mit dem Spieler haben sie doch ein B\xFCndniss!!!");
        return;
    }
    rules.say("Einheit greift an!");
    form_.repaint();
    fight(rules, entry, other, context.currentPlayer, FightOrigin::MouseOrder);
    form_.repaint();
    form_.call("efullfigrendClick");
    // The information panel shows the attacker as the fight left it (or the
    // empty hex where it fell), not its numbers from before.
    form_.mapView().showSelectedTroop();
    context.troopSelected = false;
}

void ArmyMovement::step(int entry) {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    LevelDocument& level = context.level;
    const sections::MapPosition to = context.target;
    const std::string terrain = sections::terrainAt(level, to);
    const LineStore& terrains = context.tables.landconfig;
    const int record = findTerrain(terrains, terrain);
    const std::string type = level.Get(entry + army::kType);
    const LineStore& units = context.tables.figuresconfig;
    const std::int64_t movementClass =
        numberAt(units, std::int64_t{findUnit(units, type)} + unit::kMovementClass);
    if (!terrainAllowsClass(terrains, record, movementClass)) {
        rules.say("Die Einheit kann sich nicht auf diesem Untergrund bewegen");
        // The troop has turned.
        form_.call("efullfigrendClick");
        return;
    }
    const std::int64_t points = text::strToInt(level.Get(entry + army::kMovementPoints));
    const std::int64_t cost = rules::movecost(rules, terrain);
    if (points < cost) {
        rules.say("Die Einheit hat nicht mehr gen\xFCgend Bewegungspunkte");
        return;
    }

    emoveallowClick();
    if (context.moveAllowed) {
        const std::int64_t left = checked::sub(points, cost);
        level.Put(entry + army::kMovementPoints, text::intToStr(left));
        level.Put(entry, LevelDocument::CellKey(to.x, to.y));
        if (!currentOptions(form_).animateMoves) form_.call("efullfigrendClick");
        form_.control("lmovep").setCaption(text::intToStr(left) + "/" +
                                           text::intToStr(unitStats(units, type).speed));
        context.troopSelected = true;
        context.selected = to;
        return;
    }
    if (context.alliedBuilding) {
        rules.say("Mit dem Spieler haben sie doch ein B\xFCndniss");
        form_.call("efullfigrendClick");
        return;
    }
    rules.say("Feindliche Einheit in der Stadt, diese muss erst besiegt werden");
}

void ArmyMovement::handToPathMover(const std::string& startKey, const std::string& targetKey) {
    forms::Form& fai = form_.program().form("fai");
    forms::Control& list = fai.control("meigeinh");
    list.clearLines();
    list.addLine(startKey);
    list.addLine(targetKey);
    // The mover walks through the troop dialog, which must not show meanwhile.
    forms::Control& dialog = form_.control("xeinh");
    const int left = dialog.left();
    dialog.setLeft(10000);
    try {
        fai.call("earmy2Click");
    } catch (...) {
        dialog.setLeft(left);
        throw;
    }
    dialog.setLeft(left);
    form_.repaint();
}

} // namespace vallorn::game
