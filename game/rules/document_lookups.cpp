// SPDX-License-Identifier: GPL-2.0-or-later
// Section and entry lookups in the level document.
#include "game/rules/document_lookups.h"

#include "text/delphi.h"

namespace vallorn::rules {

namespace sec = vallorn::sections;

int armysection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kArmy);
}
int objectssection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kObjects);
}
int winlevelsection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kWinLevel);
}
int diplomacysection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kDiplomacy);
}
int playeroptionssection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kPlayerOptions);
}
int gameoptionssection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kGameOptions);
}

int playersection(const RulesContext& ctx, std::int64_t n) {
    return ctx.level.FindSection("[player-" + text::intToStr(n) + "]");
}

std::string developdisallowline(const RulesContext& ctx, std::int64_t p) {
    return ctx.level.SectionLine(sec::kDevelopDisallow, p);
}

std::string levelinfoline(const RulesContext& ctx) {
    return ctx.level.SectionLine(sec::kLevelInfo, sec::levelinfo::kVersion);
}

std::string validlevelline(const RulesContext& ctx) {
    return ctx.level.SectionLine(sec::kValidLevel, sec::validlevel::kFlag);
}

namespace {

int findEntryIn(const RulesContext& ctx, int section, MapPosition p) {
    if (section >= ctx.level.Count()) return -1;
    return ctx.level.FindEntry(section, LevelDocument::CellKey(p.x, p.y));
}

} // namespace

int findarmy(const RulesContext& ctx, MapPosition p) {
    return findEntryIn(ctx, armysection(ctx), p);
}

int findobject(const RulesContext& ctx, MapPosition p) {
    return findEntryIn(ctx, objectssection(ctx), p);
}

} // namespace vallorn::rules
