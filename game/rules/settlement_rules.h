// SPDX-License-Identifier: GPL-2.0-or-later
// Rule helpers of villages and cities: finding the current player's own town,
// which city extensions it may build, which unit types it may train, where a
// new troop stands, whether the player can pay for it, and the checked
// reading of costs and list numbers that building and training share.
#pragma once

#include "document/sections.h"
#include "game/rules/rules_context.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::rules {

// Whether an object type names a village ("3") or a city ("4").
bool isTown(std::string_view type);

// The object entry at p if it is a village or city of `player` (owners are
// compared as numbers); -1 otherwise, after saying why on the message line:
// "Kein Objekt gefunden" when there is no village or city, the kind's name +
// " gehört nicht ihnen." when it belongs to someone else. ConversionError
// when the owner is not a number.
int ownTownAt(const RulesContext& ctx, sections::MapPosition p, std::int64_t player);

// The name of building kind `type` (objsettings.dat); "" when it has no record.
const std::string& buildingKindName(const RulesContext& ctx, std::string_view type);

// A player's two resources (gold, resource 1, and mana, resource 2), or what
// something costs of them.
struct Purse {
    std::int64_t gold = 0;
    std::int64_t mana = 0;
};

// Why a payment is refused; None when the player can afford it.
enum class PayRefusal { None, Resource1, Resource2 };
struct PayCheck {
    PayRefusal reason = PayRefusal::None;
    Purse left; // what the player keeps after paying; what he has when refused
    bool allowed() const { return reason == PayRefusal::None; }
};

// The resources of `player` as his lines in "[players]" hold them.
// ConversionError when a line is not a number.
Purse playerPurse(const LevelDocument& level, int player);
// Whether `have` covers `cost` (exactly as much is enough): resource 1 is
// looked at first. Compares only, so any numbers may be asked.
PayRefusal paymentRefusal(Purse have, Purse cost);
// The same with what is left after paying. Costs are never negative (costAt).
PayCheck checkPayment(Purse have, Purse cost);
// Writes the resources `player` keeps after paying (checkPayment's `left`).
void setPlayerPurse(LevelDocument& level, int player, Purse left);

// The inhabitants of a town after an extension that adds `percent` % of
// them (rounded toward 0) is built; never below 0.
std::int64_t grownPopulation(std::int64_t population, std::int64_t percent);

// A cost on line `line` of a table: a number of at least 0. DataError for a
// negative cost (it would create money), ConversionError naming the table,
// its record and the line (tablePlace) for no number.
std::int64_t costAt(const LineStore& table, std::int64_t line, std::string_view tableName);

// A number that goes into a number list or an army entry: three digits.
// DataError naming `what` otherwise.
std::string listNumber(std::string_view number, std::string_view what);

// The extension list of a town as it is written back: with its leading "*",
// put in front when it is missing.
std::string markedExtensionList(std::string_view list);

// The extensions of citytec.dat by their header lines, in table order: built
// ones (their number stands in the town's list) and the ones the town may
// build now (every requirement slot met by the town's list or the researched
// technologies; in a village only those marked "1" for villages).
struct ExtensionChoice {
    std::vector<int> offered;
    std::vector<int> built;
};
ExtensionChoice extensionChoice(const RulesContext& ctx, std::string_view extensionList,
                                std::string_view researched, bool city);
// Whether the extension whose header is at `record` would be offered.
bool extensionOffered(const LineStore& citytec, int record, std::string_view extensionList,
                      std::string_view researched, bool city);

// How many hexes a building of kind `type` covers, 0 to 3 (figures\config-objects.dat).
std::int64_t townHexCount(const RulesContext& ctx, std::string_view type);

// The unit types a town anchored at `anchor` may train, by their header lines
// in table order: every requirement slot met, and land or air units, or water
// units when one of the town's first `hexes` hexes (own, upper right, above)
// lies on the map and on terrain water units may stand on. Other movement
// classes are never offered.
std::vector<int> trainableUnits(const RulesContext& ctx, sections::MapPosition anchor, std::int64_t hexes,
                                std::string_view extensionList, std::string_view researched);

// Where a new troop of movement class `movementClass` stands in a town
// anchored at `anchor`: of its first `hexes` hexes in the order own, above,
// upper right, the last one that lies on the map, holds no troop of anyone
// and whose terrain allows the class. None when there is no such hex.
// DataError when the level has no "[army]".
std::optional<sections::MapPosition> trainingPlace(const RulesContext& ctx, sections::MapPosition anchor,
                                                   std::int64_t hexes, std::int64_t movementClass);

} // namespace vallorn::rules
