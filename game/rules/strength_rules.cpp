// SPDX-License-Identifier: GPL-2.0-or-later
// Fight values, strength scores and alliances.
#include "game/rules/strength_rules.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "document/sections.h"
#include "game/rules/document_lookups.h"
#include "text/delphi.h"

#include <algorithm>

namespace vallorn::rules {

namespace {

// value + (value × percent) div 100
std::int64_t withBonus(std::int64_t value, std::int64_t percent) {
    // The product is formed before the division, and the division drops the fraction towards zero:
    // 7 with 15 percent gives 105 / 100 = 1, so 8; with -15 percent it gives -1, so 6. Dividing
    // first would lose any percentage below 100.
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
    // Hit points are plain count times table value; neither advantages nor experience change them
    // further down.
    v.attackerHitPoints = checked::mul(attackerCount, attacker.hitPoints);
    v.defenderHitPoints = checked::mul(defenderCount, defender.hitPoints);
    v.attack = checked::mul(attackerCount, attacker.attack);
    v.defence = checked::mul(defenderCount, defender.defence);

    // Bonuses compound, since each pass works on the result of the one before: an attack of 100
    // with bonuses of 10 and 20 goes to 110 and then 132, not 130. As every pass rounds, the order
    // of the advantages can also change the result.
    for (const Advantage& a : advantagesFor(ctx.tables.armad, attackerType, defenderType)) {
        v.attack = withBonus(v.attack, a.attackBonus);
        v.defence = withBonus(v.defence, a.defenceBonus);
    }

    // Experience comes after the advantages, so withExperience receives the value they have
    // already raised. Swapping the two steps would change the rounding.
    v.attack =
        withExperience(ctx.tables.uniconf, uniconf::kAttackExperienceDivisor, v.attack, attackerExperience);
    v.defence =
        withExperience(ctx.tables.uniconf, uniconf::kDefenceExperienceDivisor, v.defence, defenderExperience);
    return v;
}

std::int64_t troopstrength(const RulesContext& ctx, std::string_view type, std::int64_t count) {
    const UnitStats s = unitStats(ctx.tables.figuresconfig, type);
    // Defence counts double: defence 5, hit points 20 and attack 8 make 10 + 20 + 8 = 38 per unit,
    // so ten units score 380.
    const std::int64_t perUnit =
        checked::add(checked::add(checked::mul(2, s.defence), s.hitPoints), s.attack);
    return checked::mul(perUnit, count);
}

std::int64_t playerstrength(const RulesContext& ctx, std::int64_t p) {
    const std::string& alive =
        ctx.level.SectionLine(sections::kGameOptions, sections::gameoptions::kPlayersAlive);
    // The -1 keeps a player who is out apart from a living player without armies, who gets 0.
    if (text::charAt(alive, p) != '1') return -1;
    const std::string owner = text::intToStr(p);
    std::int64_t sum = 0;
    const LevelDocument& level = ctx.level;
    for (int i = armysection(ctx) + 1; i < level.Count() && level.Get(i) != "##"; ++i) {
        const std::string& line = level.Get(i);
        // Owners are compared as text, and type and unit count are read after the owner matches. A
        // malformed army of another player therefore cannot make this sum throw.
        if (sections::isEntryKey(line) && level.Get(i + sections::army::kOwner) == owner)
            sum = checked::add(sum, troopstrength(ctx, level.Get(i + sections::army::kType),
                                                  sections::entryNumber(level, i, sections::army::kUnits)));
    }
    return sum;
}

PlayerStrengths::PlayerStrengths(const RulesContext& ctx) {
    const std::string& alive =
        ctx.level.SectionLine(sections::kGameOptions, sections::gameoptions::kPlayersAlive);
    // Slot 0 stays false, so a player number can serve as the index without shifting.
    for (std::size_t p = 1; p < kSlots; ++p)
        alive_[p] = text::charAt(alive, static_cast<std::int64_t>(p)) == '1';
    const LevelDocument& level = ctx.level;
    // Every entry key, and the "##" the walk ends at, is a structure line;
    // an entry key opens with "[" and is as long as a position key at least.
    const std::vector<int>& marked = level.structureLines();
    const auto tags = level.structureTags();
    const int first = armysection(ctx) + 1;
    // The binary search needs the marked lines in ascending order, and tags[k] must describe line
    // marked[k]. It skips the sections before the armies without reading their lines.
    for (auto k = static_cast<std::size_t>(std::lower_bound(marked.begin(), marked.end(), first) -
                                           marked.begin());
         k < marked.size() && tags[k] != LineStore::sectionEndTag(); ++k) {
        // The tag alone decides here: its top byte is tested as the length and its low byte as the
        // first character, so no text is fetched for lines that are not entry keys.
        if (tags[k] >> 56 < sections::kPositionKeyLength || (tags[k] & 0xFF) != '[') continue;
        const int i = marked[k];
        // The owners 1 to 9 are the one-digit lines "1" to "9".
        const std::string& owner = level.Get(i + sections::army::kOwner);
        if (owner.size() != 1 || owner[0] < '1' || owner[0] > '9') continue;
        const auto p = static_cast<std::size_t>(owner[0] - '0');
        // Once a player has an error, the later armies are passed over. That keeps the first error
        // in document order, the one playerstrength would have thrown, and a dead player's armies
        // are not read at all, as there.
        if (!alive_[p] || errors_[p]) continue;
        try {
            sums_[p] = checked::add(sums_[p], troopstrength(ctx, level.Get(i + sections::army::kType),
                                                            sections::entryNumber(level, i, sections::army::kUnits)));
        } catch (...) {
            // Keeping the exception lets the walk go on, so one player's bad record does not cost
            // the others their sums.
            errors_[p] = std::current_exception();
        }
    }
}

std::int64_t PlayerStrengths::of(std::int64_t p) const {
    // The range is tested before the cast and the array access; 0, 10 and negative numbers give -1
    // like a player who is out.
    if (p < 1 || p >= static_cast<std::int64_t>(kSlots) || !alive_[static_cast<std::size_t>(p)]) return -1;
    if (errors_[static_cast<std::size_t>(p)]) std::rethrow_exception(errors_[static_cast<std::size_t>(p)]);
    return sums_[static_cast<std::size_t>(p)];
}

bool isallied(const RulesContext& ctx, std::int64_t p, std::int64_t q) {
    // Alliance is read from p's row alone, so it can hold one way: p may treat q as an ally while
    // q's row says otherwise.
    if (q < 1 || q > 9) return false;
    return text::charAt(ctx.level.SectionLine(sections::kDiplomacy, p), q) == '1';
}

} // namespace vallorn::rules
