// SPDX-License-Identifier: GPL-2.0-or-later
// The step rules: turning, terrain and movement points, buildings.
#include "game/rules/step_rules.h"

#include "data/checked_math.h"
#include "data/map_tables.h"
#include "document/sections.h"
#include "game/rules/document_lookups.h"
#include "game/rules/hex_geometry.h"
#include "game/rules/unit_terrain_rules.h"
#include "text/delphi.h"

#include <array>

namespace vallorn::rules {

namespace {

constexpr const char* kMoveDone = "Bewegung ausgef\xFC"
                                  "hrt";
// Split after the escape because the following b is a hex digit and would be read as part of it.
constexpr const char* kTakenOver = "Geb\xE4ude \xFC"
                                   "bernommen";

bool evenRow(std::int64_t y) {
    // Comparing with 0 also holds for negative rows, where the remainder of an odd number is -1.
    return y % 2 == 0;
}

// Whether a troop (of anyone) stands on one of the three hexes of the
// three-cell building anchored at (bx, by).
bool troopInBuilding(const RulesContext& ctx, std::int64_t bx, std::int64_t by) {
    // The same three hexes trainingPlace chooses from, so a freshly trained troop also guards the
    // whole building.
    const BuildingHexes hexes = buildingHexes({bx, by});
    for (const sections::MapPosition& p : {hexes.own, hexes.upperRight, hexes.above})
        if (findarmy(ctx, p) >= 0) return true;
    return false;
}

void takeOver(const RulesContext& ctx, int objectKey, std::int64_t player) {
    ctx.say(kTakenOver);
    // Changes the live document at once; buildingRule does not collect its writes for later.
    ctx.level.Put(objectKey + sections::object::kOwner, text::intToStr(player));
}

} // namespace

StepCheck checkStepPoints(const RulesContext& ctx, std::int64_t points, std::string_view code) {
    const std::int64_t cost = movecost(ctx, code);
    // With 5 points and a cost of 3 the step leaves 2. A refusal hands back the points unchanged,
    // next to the cost that was too high.
    if (points < cost) return {StepRefusal::MovementPoints, cost, points};
    return {StepRefusal::None, cost, checked::sub(points, cost)};
}

StepCheck checkClassStep(const RulesContext& ctx, std::int64_t movementClass, std::string_view pointsText,
                         std::string_view code) {
    const LineStore& terrains = ctx.tables.landconfig;
    // A terrain refusal returns before the points text is converted, so cost and left are both 0
    // and left does not tell what the troop still has.
    if (!terrainAllowsClass(terrains, findTerrain(terrains, code), movementClass))
        return {StepRefusal::Terrain, 0};
    return checkStepPoints(ctx, text::strToInt(pointsText), code);
}

StepCheck checkTypeStep(const RulesContext& ctx, std::string_view type, std::string_view pointsText,
                        std::string_view code) {
    if (!landallowedmove(ctx, code, type)) return {StepRefusal::Terrain, 0};
    return checkStepPoints(ctx, text::strToInt(pointsText), code);
}

StepTurn stepTurn(std::int64_t sx, std::int64_t sy, std::int64_t tx, std::int64_t ty) {
    // Positions come from two-digit texts; differences of such numbers cannot overflow.
    const std::int64_t dx = tx - sx;
    const std::int64_t dy = ty - sy;
    // In this grid the hexes straight above and below lie two rows away, while rows one apart hold
    // the side neighbours. A step onto the same hex has dy 0 and falls through to NotANeighbour.
    if (dx == 0 && (dy == 2 || dy == -2)) return StepTurn::Straight;
    if (dy != 1 && dy != -1) return StepTurn::NotANeighbour;
    // Odd rows sit half a hex further right, so the same dx means different sides: (4,6) to (4,7)
    // turns right, (4,7) to (4,6) turns left. The sign of dy plays no part.
    if (evenRow(sy)) {
        if (dx == 0) return StepTurn::Right;
        if (dx == -1) return StepTurn::Left;
    } else {
        if (dx == 0) return StepTurn::Left;
        if (dx == 1) return StepTurn::Right;
    }
    return StepTurn::NotANeighbour;
}

StepRefusal troopRefusal(const RulesContext& ctx, std::int64_t player, std::int64_t otherOwner) {
    // Asked first, so the player's own place in his diplomacy line never matters.
    if (otherOwner == player) return StepRefusal::OwnTroop;
    const std::string& alliances = ctx.level.SectionLine(sections::kDiplomacy, player);
    return text::charAt(alliances, otherOwner) != '0' ? StepRefusal::AlliedTroop : StepRefusal::None;
}

BuildingDecision buildingRule(const RulesContext& ctx, std::int64_t tx, std::int64_t ty,
                              std::int64_t player) {
    const LevelDocument& level = ctx.level;
    const std::string& alliances = level.SectionLine(sections::kDiplomacy, player);
    // T itself, its lower-left neighbour and the hex below it: the anchors of
    // every building that can cover T.
    const std::int64_t below = checked::add(ty, 1);
    // For T at (5,4), an even row, these are (5,4), (4,5) and (5,6); for (5,3) they are (5,3),
    // (5,4) and (5,5). They invert buildingHexes: T is the own hex of the first, the upper right
    // of the second and above the third.
    const std::array<std::pair<std::int64_t, std::int64_t>, 3> anchors{
        {{tx, ty}, {evenRow(ty) ? checked::sub(tx, 1) : tx, below}, {tx, checked::add(ty, 2)}}};
    std::array<int, 3> objects{};
    for (std::size_t k = 0; k < anchors.size(); ++k)
        objects[k] = findobject(ctx, {anchors[k].first, anchors[k].second});
    if (objects[0] < 0 && objects[1] < 0 && objects[2] < 0) {
        ctx.say(kMoveDone);
        return {true, false};
    }

    // All start as refused, so an anchor that no branch below clears blocks the step.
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
        // Read for each object reached, even a one-cell building beside T, so its owner line has
        // to be a number as well.
        const std::int64_t owner = text::strToInt(level.Get(object + sections::object::kOwner));
        if (size == 1) {
            if (k != 0) {
                ok[k] = true; // a one-cell building beside T does not cover it
                continue;
            }
            // A one-cell building on T settles the matter alone: the other two anchors are cleared
            // unseen and the loop ends. For an ally's building the alliedBuilding flag still
            // forbids the step.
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
        // The player's own building is open without a look at the troops in it.
        if (owner == player) {
            ctx.say(kMoveDone);
            ok[k] = true;
            continue;
        }
        // A troop on any of the three hexes keeps a foreign building closed, not just one on T,
        // and then neither the takeover nor the alliance is considered.
        ok[k] = !troopInBuilding(ctx, anchors[k].first, anchors[k].second);
        if (!ok[k]) continue;
        const char relation = text::charAt(alliances, owner);
        if (relation == '0')
            takeOver(ctx, object, player);
        else if (relation == '1')
            decision.alliedBuilding = true;
    }
    // An ally's building forbids the step even with all three anchors cleared, and the flag lets
    // reason() tell that case from a blocked building.
    decision.moveAllowed = ok[0] && ok[1] && ok[2] && !decision.alliedBuilding;
    return decision;
}

} // namespace vallorn::rules
