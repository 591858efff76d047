// Section and entry lookups in the level document.
#include "game/rules/document_lookups.h"

namespace vallorn::rules {

namespace sec = vallorn::sections;

int armysection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kArmy);
}
int objectssection(const RulesContext& ctx) {
    return ctx.level.FindSection(sec::kObjects);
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
