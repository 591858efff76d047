// SPDX-License-Identifier: GPL-2.0-or-later
// Rule helpers that find sections and entries in the live level document.
// A header that is absent gives the line count (LevelDocument::FindSection),
// where reads give "" and writes do nothing.
#pragma once

#include "document/sections.h"
#include "game/rules/rules_context.h"

#include <cstdint>
#include <string>

namespace vallorn::rules {

using sections::MapPosition;

int armysection(const RulesContext& ctx);
int objectssection(const RulesContext& ctx);
int winlevelsection(const RulesContext& ctx);
int diplomacysection(const RulesContext& ctx);
int playeroptionssection(const RulesContext& ctx);
int gameoptionssection(const RulesContext& ctx);
// "[player-" + n + "]".
int playersection(const RulesContext& ctx, std::int64_t n);
// Player p's row of "[develop-disallow]".
std::string developdisallowline(const RulesContext& ctx, std::int64_t p);
// The level format version ("[level-info]" + 2).
std::string levelinfoline(const RulesContext& ctx);
// The tested mark ("[valid-level]" + 1).
std::string validlevelline(const RulesContext& ctx);

// The army / object entry whose key is the position key of p; -1 when there
// is none.
int findarmy(const RulesContext& ctx, MapPosition p);
int findobject(const RulesContext& ctx, MapPosition p);

} // namespace vallorn::rules
