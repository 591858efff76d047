// Fight values, strength scores and alliances.
#include "game/rules/strength_rules.h"

#include "game/rules/checked_math.h"
#include "game/rules/document_lookups.h"
#include "game/rules/unit_terrain_rules.h"
#include "text/delphi.h"

#include <limits>

namespace vallorn::rules {

namespace {

// value + (value × percent) div 100
std::int64_t withBonus(std::int64_t value, std::int64_t percent) {
    return checked::add(value, checked::mul(percent, value) / 100);
}

} // namespace

CombatValues combatvalues(const RulesContext& ctx, std::string_view attackerType,
                          std::string_view defenderType, std::int64_t attackerExperience,
                          std::int64_t defenderExperience, std::int64_t attackerCount,
                          std::int64_t defenderCount) {
    const UnitStats attacker = unitstats(ctx, attackerType);
    const UnitStats defender = unitstats(ctx, defenderType);
    CombatValues v;
    v.attackerHitPoints = checked::mul(attackerCount, attacker.hitPoints);
    v.defenderHitPoints = checked::mul(defenderCount, defender.hitPoints);
    v.attack = checked::mul(attackerCount, attacker.attack);
    v.defence = checked::mul(defenderCount, defender.defence);

    const std::string pairing = bracketedPair(attackerType, defenderType);
    const LineStore& armad = ctx.tables.armad;
    for (int i = 0; i < armad.Count(); ++i) {
        if (armad.Get(i) != pairing) continue;
        const std::int64_t attackBonus = text::strToInt(lineAt(armad, std::int64_t{i} + 1));
        const std::int64_t defenceBonus = text::strToInt(lineAt(armad, std::int64_t{i} + 2));
        v.attack = withBonus(v.attack, attackBonus);
        v.defence = withBonus(v.defence, defenceBonus);
    }

    const std::int64_t attackDivisor = text::strToInt(lineAt(ctx.tables.uniconf, 9));
    const std::int64_t defenceDivisor = text::strToInt(lineAt(ctx.tables.uniconf, 10));
    v.attack = checked::add(v.attack, text::divide(checked::mul(v.attack, attackerExperience), attackDivisor,
                                                   "uniconf.dat Zeile 9"));
    v.defence = checked::add(v.defence, text::divide(checked::mul(v.defence, defenderExperience),
                                                     defenceDivisor, "uniconf.dat Zeile 10"));
    return v;
}

std::int64_t troopstrength(const RulesContext& ctx, std::string_view type, std::int64_t count) {
    const UnitStats s = unitstats(ctx, type);
    const std::int64_t perUnit =
        checked::add(checked::add(checked::mul(2, s.defence), s.hitPoints), s.attack);
    return checked::mul(perUnit, count);
}

std::int64_t playerstrength(const RulesContext& ctx, std::int64_t p) {
    const std::string& alive = lineAt(ctx.level, std::int64_t{gameoptionssection(ctx)} + 4);
    if (text::charAt(alive, p) != '1') return -1;
    const std::string owner = text::intToStr(p);
    std::int64_t sum = 0;
    const LevelDocument& level = ctx.level;
    for (int i = armysection(ctx) + 1; i < level.Count() && level.Get(i) != "##"; ++i) {
        const std::string& line = level.Get(i);
        if (line.size() > 6 && line[0] == '[' && level.Get(i + 2) == owner)
            sum = checked::add(sum, troopstrength(ctx, level.Get(i + 1), text::strToInt(level.Get(i + 3))));
    }
    return sum;
}

bool isallied(const RulesContext& ctx, std::int64_t p, std::int64_t q) {
    if (q < 1 || q > 9) return false;
    const std::int64_t row = p > std::numeric_limits<int>::max() ? -1 : diplomacysection(ctx) + p;
    return text::charAt(lineAt(ctx.level, row), q) == '1';
}

} // namespace vallorn::rules
