// SPDX-License-Identifier: GPL-2.0-or-later
// Rule helpers over the terrain and unit tables: movement costs and terrain
// permissions. Records, statistics and the terrain of a cell come from
// data/map_tables.h and document/sections.h.
#pragma once

#include "document/sections.h"
#include "game/rules/rules_context.h"

#include <cstdint>
#include <string_view>

namespace vallorn::rules {

// Movement points to enter terrain `code`: 20 − 2 × walking speed; 20 for an
// unknown code or a speed that is not a number.
std::int64_t movecost(const RulesContext& ctx, std::string_view code);

// Whether units of `type` may stand on terrain `code`. A unit type whose
// movement class is not one character is reported on the message line.
bool landallowedmove(const RulesContext& ctx, std::string_view code, std::string_view type);

// Whether the army on `from` may enter `to`: terrain permission and enough
// movement points (other armies and buildings are not looked at).
bool canarmyenter(const RulesContext& ctx, sections::MapPosition from, sections::MapPosition to);

} // namespace vallorn::rules
