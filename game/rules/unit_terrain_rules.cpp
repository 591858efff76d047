// SPDX-License-Identifier: GPL-2.0-or-later
// Terrain and unit table rules.
#include "game/rules/unit_terrain_rules.h"

#include "data/checked_math.h"
#include "data/map_tables.h"
#include "game/rules/document_lookups.h"
#include "game/rules/step_rules.h"
#include "text/delphi.h"

namespace vallorn::rules {

std::int64_t movecost(const RulesContext& ctx, std::string_view code) {
    const LineStore& terrains = ctx.tables.landconfig;
    std::int64_t speed = 0;
    if (!text::tryStrToInt(
            lineAt(terrains, std::int64_t{findTerrain(terrains, code)} + terrain::kWalkingSpeed), speed))
        return 20;
    // A speed of 3 costs 20 - 6 = 14. The fallback above equals the cost at speed 0, and a speed
    // over 10 would make the cost negative, as nothing limits it here.
    return checked::sub(20, checked::mul(2, speed));
}

bool landallowedmove(const RulesContext& ctx, std::string_view code, std::string_view type) {
    const LineStore& units = ctx.tables.figuresconfig;
    const std::string& movementClass =
        lineAt(units, std::int64_t{findUnit(units, type)} + unit::kMovementClass);
    // This reports but does not refuse: a class such as "12" is announced and then still used as a
    // number. Refusal comes from the parse below, when the text is no number.
    if (movementClass.size() != 1)
        ctx.say("Funktion landallowedmove: Fehler: Einheit " + std::string(type) +
                " ist existiert nicht oder hat eine fehlerhafte Konfiguration");
    std::int64_t c = 0;
    if (!text::tryStrToInt(movementClass, c)) return false;
    const LineStore& terrains = ctx.tables.landconfig;
    return terrainAllowsClass(terrains, findTerrain(terrains, code), c);
}

bool canarmyenter(const RulesContext& ctx, sections::MapPosition from, sections::MapPosition to) {
    // The index found here is the army's entry in the document; type and movement points are both
    // read relative to it.
    const int army = findarmy(ctx, from);
    // Without an army there is nothing that could enter.
    if (army < 0) return false;
    const std::string terrain = sections::terrainAt(ctx.level, to);
    const std::string& type = sections::entryLine(ctx.level, army, sections::army::kType);
    // Permission is tested before the points, so a type with a malformed movement class is
    // reported even if the army could not afford the step.
    if (!landallowedmove(ctx, terrain, type)) return false;
    std::int64_t points = 0;
    if (!text::tryStrToInt(sections::entryLine(ctx.level, army, sections::army::kMovementPoints), points))
        return false;
    // The price of the step depends on the terrain being entered; the terrain the army leaves is
    // not passed on.
    return checkStepPoints(ctx, points, terrain).allowed();
}

} // namespace vallorn::rules
