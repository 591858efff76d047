// SPDX-License-Identifier: GPL-2.0-or-later
// Towns: ownership, extensions on offer, trainable unit types, placing troops.
#include "game/rules/settlement_rules.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "game/rules/document_lookups.h"
#include "game/rules/hex_geometry.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <array>

namespace vallorn::rules {

namespace {

using sections::MapPosition;

// Shown both when the hex holds no object and when its object is neither village nor city, so
// ownTownAt can test the two cases together.
constexpr std::string_view kNoObject = "Kein Objekt gefunden";

// The requirement slots of line `line`, each traced and checked.
bool slotsMet(const RulesContext& ctx, std::string_view line, std::string_view extensionList,
              std::string_view researched, std::string_view tracePrefix) {
    // Stays true when the line yields no slots. The loop runs on after an unmet slot so that the
    // debug trace covers each of them; extensionOffered, which traces nothing, stops at the first
    // instead.
    bool met = true;
    for (const std::string_view slot : requirementSlots(line)) {
        // The trace texts are only put together while someone reads them.
        if (ctx.options.debug && !tracePrefix.empty()) ctx.debug(std::string(tracePrefix).append(slot));
        if (ctx.options.debug && slot != "000")
            ctx.debug("Spieler hat Technologien: " + std::string(researched));
        if (!requirementMet(slot, extensionList, researched)) met = false;
    }
    return met;
}

// The first `hexes` of the three, in the order given.
std::vector<MapPosition> firstHexes(const std::array<MapPosition, 3>& order, std::int64_t hexes) {
    // The clamp keeps the end iterator inside the array whatever the table gave: 2 takes the first
    // two, -1 takes none, 7 takes all three. Since the cut is made from the front, the caller's
    // order decides which hexes remain.
    return {order.begin(), order.begin() + std::clamp<std::int64_t>(hexes, 0, 3)};
}

// A town has at most three hexes: each reads its own grid row, and nothing
// lists the whole grid.
bool classMayStand(const RulesContext& ctx, MapPosition p, std::int64_t movementClass) {
    // Both callers test onMap before they ask, so p is a cell of the grid here.
    const std::string code = sections::terrainAt(ctx.level, p);
    if (ctx.options.debug) ctx.debug("Landschaft: " + code);
    const LineStore& landconfig = ctx.tables.landconfig;
    return terrainAllowsClass(landconfig, findTerrain(landconfig, code), movementClass);
}

} // namespace

// Compared as text, unlike the owners: "03" is not a town.
bool isTown(std::string_view type) {
    return type == "3" || type == "4";
}

const std::string& buildingKindName(const RulesContext& ctx, std::string_view type) {
    const LineStore& obset = ctx.tables.obset;
    return lineAt(obset, std::int64_t{findRecord(obset, type)} + objsettings::kName);
}

int ownTownAt(const RulesContext& ctx, MapPosition p, std::int64_t player) {
    // Returns the index of the entry's key line, and the type and owner are read at fixed offsets
    // from it. The test for a negative key must therefore come before the first Get.
    const int key = findobject(ctx, p);
    if (key < 0 || !isTown(ctx.level.Get(key + sections::object::kType))) {
        ctx.say(std::string(kNoObject));
        return -1;
    }
    const std::string& type = ctx.level.Get(key + sections::object::kType);
    // Reached only for a town, so an unreadable owner of some other kind of object raises no error
    // here.
    if (sections::entryNumber(ctx.level, key, sections::object::kOwner) != player) {
        ctx.say(buildingKindName(ctx, type) + " geh\xF6rt nicht ihnen.");
        return -1;
    }
    return key;
}

std::int64_t costAt(const LineStore& table, std::int64_t line, std::string_view tableName) {
    const std::int64_t cost = numberAt(table, line, tableName);
    // Zero passes as free of charge. Refusing negatives here is what lets checkPayment subtract
    // without raising the stock: a cost of -50 against 100 gold would leave 150.
    if (cost < 0)
        throw DataError("Negative Kosten in " + std::string(tableName) + " Zeile " + text::intToStr(line) +
                        ": " + text::intToStr(cost));
    return cost;
}

std::string listNumber(std::string_view number, std::string_view what) {
    // The length and the digits are both checked, so "12", "+12" and "0123" all fail. The text
    // itself is returned, not its value, which keeps leading zeros: "007" stays "007".
    if (number.size() != 3 || number.find_first_not_of("0123456789") != std::string_view::npos)
        throw DataError(std::string(what) + " '" + std::string(number) + "' ist keine dreistellige Nummer");
    return std::string(number);
}

std::string markedExtensionList(std::string_view list) {
    // The test for empty guards front(), which is undefined on an empty view. An empty list comes
    // back as the marker alone, and a marked one is not marked twice.
    if (!list.empty() && list.front() == '*') return std::string(list);
    return std::string(sections::object::kNoExtensions) + std::string(list);
}

bool extensionOffered(const LineStore& citytec, int record, std::string_view extensionList,
                      std::string_view researched, bool city) {
    // Answers for one record by the same conditions as extensionChoice, without its trace. A rule
    // changed in one has to change in the other, or the list on offer and this check disagree.
    if (sections::extensionListContains(extensionList, extensionNumber(citytec.Get(record)))) return false;
    for (const std::string_view slot :
         requirementSlots(lineAt(citytec, std::int64_t{record} + citytec::kRequirements)))
        if (!requirementMet(slot, extensionList, researched)) return false;
    return city || lineAt(citytec, std::int64_t{record} + citytec::kAlsoInVillages) == "1";
}

ExtensionChoice extensionChoice(const RulesContext& ctx, std::string_view extensionList,
                                std::string_view researched, bool city) {
    const LineStore& citytec = ctx.tables.citytec;
    if (ctx.options.debug) ctx.debug("Objekt ausgebaut mit " + std::string(extensionList));
    // Each record ends up in built, in offered or in neither; the last happens when a requirement
    // is unmet or a village may not have it.
    ExtensionChoice choice;
    const std::vector<int> records = extensionRecords(citytec);
    choice.offered.reserve(records.size());
    choice.built.reserve(records.size());
    for (const int record : records) {
        const std::string number = extensionNumber(citytec.Get(record));
        if (ctx.options.debug) {
            ctx.debug("Technologie " + number + " gefunden");
            for (const std::string& entry : sections::parseExtensionList(extensionList))
                ctx.debug("Pr\xFC"
                          "fe mit " +
                          entry);
        }
        // Asked before the requirements, so a built extension counts as built even if its
        // requirements are not met now, and it can never be offered a second time.
        if (sections::extensionListContains(extensionList, number)) {
            choice.built.push_back(record);
            continue;
        }
        // The empty prefix turns off the line per slot, while the line with the researched
        // technologies is still written in debug mode. The call stands before the village test, so
        // the trace also covers extensions a village may not build.
        const bool met = slotsMet(ctx, lineAt(citytec, std::int64_t{record} + citytec::kRequirements),
                                  extensionList, researched, {});
        if (met && (city || lineAt(citytec, std::int64_t{record} + citytec::kAlsoInVillages) == "1"))
            choice.offered.push_back(record);
    }
    return choice;
}

Purse playerPurse(const LevelDocument& level, int player) {
    const std::int64_t gold = sections::playerNumber(level, player, sections::player::kGold);
    return {gold, sections::playerNumber(level, player, sections::player::kMana)};
}

PayRefusal paymentRefusal(Purse have, Purse cost) {
    // Equal amounts pass. With 100 gold and 20 mana, a cost of 100 and 30 gets past gold and is
    // refused for Resource2; if both were short, Resource1 would be reported.
    if (have.gold < cost.gold) return PayRefusal::Resource1;
    if (have.mana < cost.mana) return PayRefusal::Resource2;
    return PayRefusal::None;
}

PayCheck checkPayment(Purse have, Purse cost) {
    const PayRefusal reason = paymentRefusal(have, cost);
    if (reason != PayRefusal::None) return {reason, have};
    // Past the refusal neither difference can be negative: 100 and 20 less a cost of 80 and 20
    // leaves 20 and 0.
    return {PayRefusal::None, {checked::sub(have.gold, cost.gold), checked::sub(have.mana, cost.mana)}};
}

void setPlayerPurse(LevelDocument& level, int player, Purse left) {
    // Both amounts arrive already computed, so no arithmetic can fail between the two writes.
    sections::setPlayerLine(level, player, sections::player::kGold, text::intToStr(left.gold));
    sections::setPlayerLine(level, player, sections::player::kMana, text::intToStr(left.mana));
}

std::int64_t grownPopulation(std::int64_t population, std::int64_t percent) {
    // Multiplying before dividing keeps small percentages: 250 inhabitants and 15 % give 3750 /
    // 100 = 37, so 287, whereas 15 / 100 alone would be 0. At -150 %, 100 inhabitants would come
    // to -50 and are raised to 0.
    return std::max<std::int64_t>(
        0, checked::add(population, text::divide(checked::mul(population, percent), 100)));
}

std::int64_t townHexCount(const RulesContext& ctx, std::string_view type) {
    return std::clamp<std::int64_t>(buildingSize(ctx.tables.objconfig, type), 0, 3);
}

std::vector<int> trainableUnits(const RulesContext& ctx, MapPosition anchor, std::int64_t hexes,
                                std::string_view extensionList, std::string_view researched) {
    const LineStore& units = ctx.tables.figuresconfig;
    // Whether water units may stand on one of the town's hexes; looked at
    // once, when the first water type with its requirements met asks.
    std::optional<bool> waterHex;
    // The optional has three states: not looked at yet, no and yes. The lambda captures it by
    // reference, so one search serves all unit types of this call.
    const auto hasWaterHex = [&] {
        if (waterHex) return *waterHex;
        // Set before the search so that a failed search is remembered too and not repeated for the
        // next water type.
        waterHex = false;
        const sections::MapDimensions map = sections::mapDimensions(ctx.level);
        const BuildingHexes town = buildingHexes(anchor);
        for (const MapPosition& p : firstHexes({town.own, town.upperRight, town.above}, hexes))
            if (sections::onMap(map, p) && classMayStand(ctx, p, kWaterClass)) {
                waterHex = true;
                break;
            }
        return *waterHex;
    };
    std::vector<int> offered;
    offered.reserve(static_cast<std::size_t>(units.Count() / unit::kLines + 1));
    const LineView lines = units.lines();
    for (int i = 0; i < units.Count(); ++i) {
        const std::string& header = lines[static_cast<std::size_t>(i)];
        // Every line is looked at and records are recognised by their header alone: "[12]" counts,
        // "[1]" is too short. The length test also keeps front() off empty lines.
        if (header.size() <= 3 || header.front() != '[') continue;
        if (!slotsMet(ctx, lineAt(units, std::int64_t{i} + unit::kRequirements), extensionList, researched,
                      "Pr\xFC"
                      "fe Tec: "))
            continue;
        const std::string& movementClass = lineAt(units, std::int64_t{i} + unit::kMovementClass);
        // hasWaterHex stands last so that the map is read only for a water type whose requirements
        // are already met.
        if (movementClass == "1" || movementClass == "3" || (movementClass == "2" && hasWaterHex()))
            offered.push_back(i);
    }
    return offered;
}

std::optional<MapPosition> trainingPlace(const RulesContext& ctx, MapPosition anchor, std::int64_t hexes,
                                         std::int64_t movementClass) {
    const LevelDocument& level = ctx.level;
    const int army = armysection(ctx);
    // armysection answers Count() for a missing section, and without this stop the walk below
    // would have no section to start from.
    if (army >= level.Count()) throw DataError("Abschnitt [army] fehlt im Level");
    const BuildingHexes town = buildingHexes(anchor);
    // The order is part of the rule, because the last usable candidate wins further down.
    const std::vector<MapPosition> candidates = firstHexes({town.own, town.above, town.upperRight}, hexes);
    std::vector<std::string> keys;
    for (const MapPosition& p : candidates)
        keys.push_back(LevelDocument::CellKey(p.x, p.y));
    // One walk over the tags of the structure lines of "[army]" (the troops'
    // keys and the "##" that ends it) tells which candidates hold a troop; a
    // line is read only where its tag is a candidate's and does not decide.
    // Unused places hold the tag of "##", which ends the walk first.
    const LineView lines = level.lines();
    // Runs parallel to the tags: tags[k] belongs to the line numbered marked[k].
    const std::vector<int>& marked = level.structureLines();
    const std::span<const std::uint64_t> tags = level.structureTags();
    constexpr std::uint64_t endTag = LineStore::sectionEndTag();
    std::array<std::uint64_t, 3> keyTags{endTag, endTag, endTag};
    for (std::size_t c = 0; c < keys.size(); ++c)
        keyTags[c] = LineStore::lineTag(keys[c]);
    unsigned occupied = 0; // bit c: candidate c holds a troop
    for (std::size_t k =
             static_cast<std::size_t>(std::upper_bound(marked.begin(), marked.end(), army) - marked.begin());
         k < tags.size(); ++k) {
        const std::uint64_t tag = tags[k];
        // Must come before the comparison with the candidates, whose unused places hold this same
        // tag and would otherwise match it.
        if (tag == endTag) break;
        if (tag != keyTags[0] && tag != keyTags[1] && tag != keyTags[2]) continue;
        // Where a tag alone does not prove the key, the line's text is compared, so two keys
        // sharing a tag cannot make a free hex look occupied.
        for (std::size_t c = 0; c < keys.size(); ++c)
            if (tag == keyTags[c] &&
                (LineStore::tagDecides(keys[c]) || lines[static_cast<std::size_t>(marked[k])] == keys[c]))
                occupied |= 1u << c;
    }
    const sections::MapDimensions map = sections::mapDimensions(level);
    std::optional<MapPosition> place;
    // There is no break on purpose of the rule: a later usable hex replaces an earlier one. With
    // occupied at binary 010, above is skipped and upper right, if its terrain allows, wins over
    // own.
    for (std::size_t c = 0; c < candidates.size(); ++c)
        if ((occupied >> c & 1) == 0 && sections::onMap(map, candidates[c]) &&
            classMayStand(ctx, candidates[c], movementClass))
            place = candidates[c];
    return place;
}

} // namespace vallorn::rules
