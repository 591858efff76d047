// Rule helpers that find sections and entries in the live level document.
// A header that is absent gives the line count (LevelDocument::FindSection),
// where reads give "" and writes do nothing.
#pragma once

#include "document/sections.h"
#include "game/rules/rules_context.h"

namespace vallorn::rules {

using sections::MapPosition;

int armysection(const RulesContext& ctx);
int objectssection(const RulesContext& ctx);

// The army / object entry whose key is the position key of p; -1 when there
// is none.
int findarmy(const RulesContext& ctx, MapPosition p);
int findobject(const RulesContext& ctx, MapPosition p);

} // namespace vallorn::rules
