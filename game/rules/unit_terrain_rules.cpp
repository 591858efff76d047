// Terrain and unit table rules.
#include "game/rules/unit_terrain_rules.h"

#include "game/rules/checked_math.h"
#include "game/rules/document_lookups.h"
#include "text/delphi.h"
#include "text/errors.h"

namespace vallorn::rules {

int landsectionindex(const RulesContext& ctx, std::string_view code) {
    return headerIndex(ctx.tables.landconfig, bracketed(code));
}

int unitsection(const RulesContext& ctx, std::string_view type) {
    return headerIndex(ctx.tables.figuresconfig, bracketed(type));
}

UnitStats unitstats(const RulesContext& ctx, std::string_view type) {
    const std::string& line = lineAt(ctx.tables.figuresconfig, std::int64_t{unitsection(ctx, type)} + 5);
    return UnitStats{text::strToInt(text::copy(line, 1, 3)), text::strToInt(text::copy(line, 5, 3)),
                     text::strToInt(text::copy(line, 9, 3)), text::strToInt(text::copy(line, 13, 3))};
}

std::int64_t unitspeed(const RulesContext& ctx, std::string_view type) {
    const std::string& line = lineAt(ctx.tables.figuresconfig, std::int64_t{unitsection(ctx, type)} + 5);
    return text::strToInt(text::copy(line, 13, 3));
}

std::int64_t movecost(const RulesContext& ctx, std::string_view code) {
    const int record = landsectionindex(ctx, code);
    std::int64_t speed = 0;
    if (!text::tryStrToInt(lineAt(ctx.tables.landconfig, std::int64_t{record} + 1), speed)) return 20;
    return checked::sub(20, checked::mul(2, speed));
}

bool landallowedmove(const RulesContext& ctx, std::string_view code, std::string_view type) {
    const std::string& movementClass =
        lineAt(ctx.tables.figuresconfig, std::int64_t{unitsection(ctx, type)} + 3);
    if (movementClass.size() != 1)
        ctx.say("Funktion landallowedmove: Fehler: Einheit " + std::string(type) +
                " ist existiert nicht oder hat eine fehlerhafte Konfiguration");
    std::int64_t c = 0;
    if (!text::tryStrToInt(movementClass, c)) return false;
    const int record = landsectionindex(ctx, code);
    return lineAt(ctx.tables.landconfig, std::int64_t{record} + 1 + c) == "1";
}

bool canarmyenter(const RulesContext& ctx, std::string_view x, std::string_view y, std::string_view x2,
                  std::string_view y2) {
    const int army = findarmy(ctx, x, y);
    // Without an army there is nothing that could enter.
    if (army < 0) return false;
    const std::string terrain = terrainat(ctx, x2, y2);
    const std::string& type = lineAt(ctx.level, std::int64_t{army} + 1);
    if (!landallowedmove(ctx, terrain, type)) return false;
    std::int64_t points = 0;
    if (!text::tryStrToInt(lineAt(ctx.level, std::int64_t{army} + 6), points)) return false;
    return points >= movecost(ctx, terrain);
}

} // namespace vallorn::rules
