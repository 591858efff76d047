// Rule helpers over the terrain and unit tables: record lookups, unit
// statistics, movement costs and terrain permissions.
#pragma once

#include "game/rules/rules_context.h"

#include <cstdint>
#include <string_view>

namespace vallorn::rules {

// Index of "[" + code + "]" in landconfig / "[" + type + "]" in figuresconfig;
// the line count + 1 when absent.
int landsectionindex(const RulesContext& ctx, std::string_view code);
int unitsection(const RulesContext& ctx, std::string_view type);

// The four fields of a unit type's statistics line (+5 of its record):
// characters 1-3 hit points, 5-7 attack, 9-11 defence, 13-15 speed.
// ConversionError when a field is not a number.
struct UnitStats {
    std::int64_t hitPoints = 0;
    std::int64_t attack = 0;
    std::int64_t defence = 0;
    std::int64_t speed = 0;
};
UnitStats unitstats(const RulesContext& ctx, std::string_view type);
std::int64_t unitspeed(const RulesContext& ctx, std::string_view type);

// Movement points to enter terrain `code`: 20 − 2 × walking speed; 20 for an
// unknown code or a speed that is not a number.
std::int64_t movecost(const RulesContext& ctx, std::string_view code);

// Whether units of `type` may stand on terrain `code`. A unit type whose
// movement class is not one character is reported on the message line.
bool landallowedmove(const RulesContext& ctx, std::string_view code, std::string_view type);

// Whether the army on (x, y) may enter (x2, y2): terrain permission and enough
// movement points (other armies and buildings are not looked at).
bool canarmyenter(const RulesContext& ctx, std::string_view x, std::string_view y, std::string_view x2,
                  std::string_view y2);

} // namespace vallorn::rules
