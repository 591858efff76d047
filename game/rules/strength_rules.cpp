// SPDX-License-Identifier: GPL-2.0-or-later
// Fight values, strength scores and alliances.
#include "game/rules/strength_rules.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "document/sections.h"
#include "game/rules/document_lookups.h"
#include "text/delphi.h"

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
    const UnitStats attacker = unitStats(ctx.tables.figuresconfig, attackerType);
    const UnitStats defender = unitStats(ctx.tables.figuresconfig, defenderType);
    CombatValues v;
    v.attackerHitPoints = checked::mul(attackerCount, attacker.hitPoints);
    v.defenderHitPoints = checked::mul(defenderCount, defender.hitPoints);
    v.attack = checked::mul(attackerCount, attacker.attack);
    v.defence = checked::mul(defenderCount, defender.defence);

    for (const Advantage& a : advantagesFor(ctx.tables.armad, attackerType, defenderType)) {
        v.attack = withBonus(v.attack, a.attackBonus);
        v.defence = withBonus(v.defence, a.defenceBonus);
    }

    v.attack =
        withExperience(ctx.tables.uniconf, uniconf::kAttackExperienceDivisor, v.attack, attackerExperience);
    v.defence =
        withExperience(ctx.tables.uniconf, uniconf::kDefenceExperienceDivisor, v.defence, defenderExperience);
    return v;
}

std::int64_t troopstrength(const RulesContext& ctx, std::string_view type, std::int64_t count) {
    const UnitStats s = unitStats(ctx.tables.figuresconfig, type);
    const std::int64_t perUnit =
        checked::add(checked::add(checked::mul(2, s.defence), s.hitPoints), s.attack);
    return checked::mul(perUnit, count);
}

std::int64_t playerstrength(const RulesContext& ctx, std::int64_t p) {
    const std::string& alive =
        ctx.level.SectionLine(sections::kGameOptions, sections::gameoptions::kPlayersAlive);
    if (text::charAt(alive, p) != '1') return -1;
    const std::string owner = text::intToStr(p);
    std::int64_t sum = 0;
    const LevelDocument& level = ctx.level;
    for (int i = armysection(ctx) + 1; i < level.Count() && level.Get(i) != "##"; ++i) {
        const std::string& line = level.Get(i);
        if (sections::isEntryKey(line) && level.Get(i + sections::army::kOwner) == owner)
            sum = checked::add(sum, troopstrength(ctx, level.Get(i + sections::army::kType),
                                                  sections::entryNumber(level, i, sections::army::kUnits)));
    }
    return sum;
}

bool isallied(const RulesContext& ctx, std::int64_t p, std::int64_t q) {
    if (q < 1 || q > 9) return false;
    return text::charAt(ctx.level.SectionLine(sections::kDiplomacy, p), q) == '1';
}

} // namespace vallorn::rules
