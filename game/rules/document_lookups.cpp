// Section, entry and cell lookups in the level document.
#include "game/rules/document_lookups.h"

#include "game/rules/checked_math.h"
#include "text/delphi.h"

#include <limits>

namespace vallorn::rules {

const std::string& lineAt(const LineStore& lines, std::int64_t index) {
    static const std::string empty;
    if (index < 0 || index >= lines.Count()) return empty;
    return lines.Get(static_cast<int>(index));
}

int headerIndex(const LineStore& lines, std::string_view header) {
    const std::vector<std::string>& all = lines.lines();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == header) return static_cast<int>(i);
    return lines.Count() + 1;
}

// Built piece by piece: g++ 12 warns falsely (-Wrestrict) about a literal + string chain.
std::string bracketed(std::string_view key) {
    std::string text(1, '[');
    text += key;
    text += ']';
    return text;
}

std::string bracketedPair(std::string_view a, std::string_view b) {
    std::string text(1, '[');
    text += a;
    text += '-';
    text += b;
    text += ']';
    return text;
}

int armysection(const RulesContext& ctx) {
    return headerIndex(ctx.level, "[army]");
}
int objectssection(const RulesContext& ctx) {
    return headerIndex(ctx.level, "[objects]");
}
int winlevelsection(const RulesContext& ctx) {
    return headerIndex(ctx.level, "[winlevel]");
}
int diplomacysection(const RulesContext& ctx) {
    return headerIndex(ctx.level, "[diplomacy]");
}
int playeroptionssection(const RulesContext& ctx) {
    return headerIndex(ctx.level, "[player-options]");
}
int gameoptionssection(const RulesContext& ctx) {
    return headerIndex(ctx.level, "[game-options]");
}

int playersection(const RulesContext& ctx, std::int64_t n) {
    return headerIndex(ctx.level, "[player-" + text::intToStr(n) + "]");
}

std::string developdisallowline(const RulesContext& ctx, std::int64_t p) {
    const int h = headerIndex(ctx.level, "[develop-disallow]");
    return lineAt(ctx.level, p > std::numeric_limits<int>::max() ? -1 : h + p);
}

std::string levelinfoline(const RulesContext& ctx) {
    return lineAt(ctx.level, std::int64_t{headerIndex(ctx.level, "[level-info]")} + 2);
}

std::string validlevelline(const RulesContext& ctx) {
    return lineAt(ctx.level, std::int64_t{headerIndex(ctx.level, "[valid-level]")} + 1);
}

namespace {

int findEntryIn(const RulesContext& ctx, int section, std::string_view x, std::string_view y) {
    if (section >= ctx.level.Count()) return -1;
    return ctx.level.FindEntry(section, bracketedPair(x, y));
}

} // namespace

int findarmy(const RulesContext& ctx, std::string_view x, std::string_view y) {
    return findEntryIn(ctx, armysection(ctx), x, y);
}

int findobject(const RulesContext& ctx, std::string_view x, std::string_view y) {
    return findEntryIn(ctx, objectssection(ctx), x, y);
}

std::string terrainat(const RulesContext& ctx, std::string_view x, std::string_view y) {
    std::int64_t column = 0;
    std::int64_t row = 0;
    if (!text::tryStrToInt(x, column) || !text::tryStrToInt(y, row)) return "ll";
    const std::int64_t landscape = headerIndex(ctx.level, "[landscape]");
    // Numbers this far out address no cell; they read as an unreadable cell.
    constexpr std::int64_t limit = std::int64_t{1} << 40;
    if (column > limit || column < -limit || row > limit || row < -limit) return "ll";
    const std::int64_t cell = row % 2 != 0 ? column + 1 : column;
    const std::string code = text::copy(lineAt(ctx.level, landscape + 2 + row), 5 * cell + 1, 2);
    return code.size() == 2 ? code : "ll";
}

std::int64_t objectsizeat(const RulesContext& ctx, std::string_view x, std::string_view y) {
    const int i = findobject(ctx, x, y);
    const std::string& kind = lineAt(ctx.level, std::int64_t{i} + 1);
    const int record = headerIndex(ctx.tables.objconfig, bracketed(kind));
    return text::strToInt(lineAt(ctx.tables.objconfig, std::int64_t{record} + 1));
}

MapSize mapsize(const RulesContext& ctx) {
    const std::string& sizeLine = lineAt(ctx.level, std::int64_t{headerIndex(ctx.level, "[landscape]")} + 1);
    const std::int64_t width = text::strToInt(text::copy(sizeLine, 1, 4));
    const std::int64_t height = text::strToInt(text::copy(sizeLine, 6, 4));
    const std::int64_t tileWidth = text::strToInt(text::copy(sizeLine, 11, 4));
    const std::int64_t tileHeight = text::strToInt(text::copy(sizeLine, 16, 4));
    return MapSize{text::divide(width, tileWidth, "Kachelbreite in [landscape]"),
                   text::divide(height, tileHeight, "Kachelh\xF6he in [landscape]")};
}

void padtwo(std::string& text) {
    if (text.size() == 1) text.insert(text.begin(), '0');
}

std::string zeropad(std::int64_t value, int width) {
    return text::zeropad(value, width);
}

} // namespace vallorn::rules
