// SPDX-License-Identifier: GPL-2.0-or-later
// One fight between two troops and the battle counts.
#include "game/rules/combat.h"

#include "data/checked_math.h"
#include "data/map_tables.h"
#include "document/sections.h"
#include "game/rules/army_entries.h"
#include "game/rules/document_lookups.h"
#include "game/rules/strength_rules.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vallorn::rules {

namespace army = sections::army;

namespace {

struct Troop {
    int key = 0;
    std::string position;
    std::string type;
    std::int64_t owner = 0;
    std::int64_t units = 0;
    std::int64_t experience = 0;
    std::int64_t hitPointsPerUnit = 0;
};

Troop readTroop(const RulesContext& ctx, int key) {
    const LevelDocument& level = ctx.level;
    Troop t;
    t.key = key;
    t.position = level.Get(key);
    t.type = level.Get(key + army::kType);
    if (findUnit(ctx.tables.figuresconfig, t.type) >= ctx.tables.figuresconfig.Count())
        throw DataError("Einheitentyp " + t.type + " der Truppe " + t.position +
                        " hat keinen Eintrag in figures\\config.dat");
    t.owner = text::strToInt(level.Get(key + army::kOwner));
    t.units = text::strToInt(level.Get(key + army::kUnits));
    t.experience = text::strToInt(level.Get(key + army::kExperience));
    t.hitPointsPerUnit = unitStats(ctx.tables.figuresconfig, t.type).hitPoints;
    // The survivors are the remaining hit points divided by these.
    if (t.hitPointsPerUnit <= 0)
        throw DataError("Einheitentyp " + t.type + " hat keine Lebenspunkte in figures\\config.dat");
    return t;
}

// Units left from the hit points left: a damaged unit still counts.
std::int64_t survivors(std::int64_t hitPoints, std::int64_t perUnit) {
    if (hitPoints % perUnit > 0) hitPoints = checked::add(hitPoints, perUnit);
    return hitPoints / perUnit;
}


const char* outcomeMessage(FightOutcome outcome) {
    switch (outcome) {
    case FightOutcome::BothDestroyed:
        return "Beide Truppen haben sich gegenseitig vernichtet";
    case FightOutcome::AttackerWon:
        return "Sie haben die Schlacht gewonnen; +10 Erfahrung";
    case FightOutcome::AttackerLost:
        return "Ihre Truppen haben die Schlacht verloren; Gegner +5 Erfahrung";
    case FightOutcome::BothSurvived:
        break;
    }
    return "Beide Truppen haben den Kampf \xFC"
           "berlebt; jeder +1 Erfahrung";
}

// The lines a fight rewrites, each kept with the text it had before, so a
// fight that fails half-way (a number that does not convert or overflows)
// puts them back and leaves the document as it was. Nothing else of the
// document changes before the fallen troops are deleted at the fight's end,
// which cannot fail; so this costs a few lines, not a copy of the document.
class FightWrites {
  public:
    explicit FightWrites(LevelDocument& level) : level_(level) {}
    FightWrites(const FightWrites&) = delete;
    FightWrites& operator=(const FightWrites&) = delete;
    ~FightWrites() {
        if (kept_) return;
        // Backwards, so a line written twice gets its first text back.
        for (auto it = before_.rbegin(); it != before_.rend(); ++it)
            level_.Put(it->first, it->second);
    }
    void put(int line, std::string value) {
        if (line < 0 || line >= level_.Count()) return; // a write past the lines does nothing
        before_.emplace_back(line, level_.Get(line));
        level_.Put(line, std::move(value));
    }
    void keep() { kept_ = true; }

  private:
    LevelDocument& level_;
    std::vector<std::pair<int, std::string>> before_;
    bool kept_ = false;
};

void addOne(LevelDocument& level, int line, FightWrites& writes) {
    writes.put(line, text::intToStr(checked::add(text::strToInt(level.Get(line)), 1)));
}

// The battle counts of both players' "[points-N]" sections, written through
// `writes`.
void countBattle(const RulesContext& ctx, std::int64_t attackingPlayer, std::int64_t code,
                 std::int64_t defendingPlayer, FightWrites& writes) {
    ctx.debug("Geht-Kampfpunkte Funktion aufgerufen");
    LevelDocument& level = ctx.level;
    const int i = level.FindSection(sections::pointsHeader(attackingPlayer));
    const int j = level.FindSection(sections::pointsHeader(defendingPlayer));
    addOne(level, i + sections::points::kBattles, writes);
    addOne(level, j + sections::points::kBattles, writes);
    if (code == static_cast<std::int64_t>(FightOutcome::AttackerWon)) {
        addOne(level, i + sections::points::kBattlesWon, writes);
        addOne(level, j + sections::points::kBattlesLost, writes);
    } else if (code == static_cast<std::int64_t>(FightOutcome::AttackerLost)) {
        addOne(level, i + sections::points::kBattlesLost, writes);
        addOne(level, j + sections::points::kBattlesWon, writes);
    }
}

FightOutcome outcomeOf(std::int64_t attackerHitPoints, std::int64_t defenderHitPoints) {
    if (attackerHitPoints <= 0)
        return defenderHitPoints <= 0 ? FightOutcome::BothDestroyed : FightOutcome::AttackerLost;
    return defenderHitPoints <= 0 ? FightOutcome::AttackerWon : FightOutcome::BothSurvived;
}

} // namespace

void kampfpunkte(const RulesContext& ctx, std::int64_t attackingPlayer, std::int64_t code,
                 std::int64_t defendingPlayer) {
    // On its own, what was counted before a failure stays counted.
    FightWrites writes(ctx.level);
    writes.keep();
    countBattle(ctx, attackingPlayer, code, defendingPlayer, writes);
}

FightResult fight(const RulesContext& ctx, int attackerKey, int defenderKey,
                  std::int64_t attackingPlayer, FightOrigin origin) {
    const bool mouse = origin == FightOrigin::MouseOrder;
    const Troop a = readTroop(ctx, attackerKey);
    const Troop d = readTroop(ctx, defenderKey);
    const CombatValues v =
        combatvalues(ctx, a.type, d.type, a.experience, d.experience, a.units, d.units);
    if (mouse)
        ctx.debug("Werte der beiden Einheiten gefunden: " + text::intToStr(v.attackerHitPoints) + ";" +
                  text::intToStr(v.defenderHitPoints) + ";" + text::intToStr(v.attack) + ";" +
                  text::intToStr(v.defence) + ";" + text::intToStr(a.experience) + ";" +
                  text::intToStr(d.experience));

    const std::int64_t defenderLeft = checked::sub(v.defenderHitPoints, v.attack);
    const std::int64_t attackerLeft = checked::sub(v.attackerHitPoints, v.defence);
    if (mouse)
        ctx.debug("Zeile der Angreiferdaten in Level Datei: " + text::intToStr(attackerKey) +
                  "; Zeile des Angegriffenem: " + text::intToStr(defenderKey) + ";");

    FightWrites writes(ctx.level);
    writes.put(attackerKey + army::kUnits, text::intToStr(survivors(attackerLeft, a.hitPointsPerUnit)));
    writes.put(defenderKey + army::kUnits, text::intToStr(survivors(defenderLeft, d.hitPointsPerUnit)));

    FightResult result;
    result.outcome = outcomeOf(attackerLeft, defenderLeft);
    result.message = outcomeMessage(result.outcome);
    switch (result.outcome) {
    case FightOutcome::AttackerWon:
        writes.put(attackerKey + army::kExperience, text::intToStr(checked::add(a.experience, 10)));
        break;
    case FightOutcome::AttackerLost:
        writes.put(defenderKey + army::kExperience, text::intToStr(checked::add(d.experience, 5)));
        break;
    case FightOutcome::BothSurvived:
        writes.put(attackerKey + army::kExperience, text::intToStr(checked::add(a.experience, 1)));
        writes.put(defenderKey + army::kExperience, text::intToStr(checked::add(d.experience, 1)));
        break;
    case FightOutcome::BothDestroyed:
        break;
    }

    countBattle(ctx, attackingPlayer, static_cast<std::int64_t>(result.outcome), d.owner, writes);
    const bool attackerFalls =
        result.outcome == FightOutcome::BothDestroyed || result.outcome == FightOutcome::AttackerLost;
    const bool defenderFalls =
        result.outcome == FightOutcome::BothDestroyed || result.outcome == FightOutcome::AttackerWon;
    // The later entry goes first so that the earlier one's index still holds;
    // the result is the same in whichever order the two are named.
    const int later = std::max(attackerKey, defenderKey);
    const int earlier = std::min(attackerKey, defenderKey);
    // From here nothing fails: the rewritten lines stay, and the fallen go.
    writes.keep();
    if (later == attackerKey ? attackerFalls : defenderFalls) deleteentry(ctx, later);
    if (earlier == attackerKey ? attackerFalls : defenderFalls) deleteentry(ctx, earlier);
    ctx.say(result.message);
    if (mouse) ctx.debug("Erfahrungspunkte erfolgreich aktualisiert (hier gab es Probleme mit dem Compiler)");
    return result;
}

} // namespace vallorn::rules
