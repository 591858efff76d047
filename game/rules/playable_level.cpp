// SPDX-License-Identifier: GPL-2.0-or-later
// The checks a level or saved game passes before it is previewed as playable and started.
#include "game/rules/playable_level.h"

#include "document/sections.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <string>
#include <string_view>

namespace vallorn::rules {
namespace {

void requireSection(const LevelDocument& level, std::string_view header) {
    if (level.FindSection(header) >= level.Count())
        throw DataError("Der Abschnitt " + std::string(header) + " fehlt");
}

void requirePlayerCount(const LevelDocument& level) {
    const std::string& text =
        level.SectionLine(sections::kPlayerOptions, sections::playeroptions::kPlayersTakingPart);
    std::int64_t count = 0;
    if (!text::tryStrToInt(text, count))
        throw DataError("Die Spieleranzahl '" + text + "' in [player-options] ist keine Zahl");
    if (count < 1 || count > sections::kPlayerCount)
        throw DataError("Die Spieleranzahl " + text::intToStr(count) +
                        " in [player-options] muss zwischen 1 und 9 liegen");
}

void requireMap(const LevelDocument& level) {
    // Size fields, tile sizes, the picture's size and the rows, checked before
    // anything is allocated for the map.
    const sections::MapDimensions map = sections::mapDimensions(level);
    sections::checkMapDimensions(map);
    const std::int64_t columns = map.cellsPerRow();
    const std::int64_t rowLines = map.gridRows();
    if (columns == 0 || rowLines == 0)
        throw DataError("Die Karte in [landscape] hat keine Felder (" + text::intToStr(columns) + " x " +
                        text::intToStr(rowLines / 2) + ")");
    sections::checkedMapDimensions(level);
}

} // namespace

void requirePlayable(const LevelDocument& level, bool savedGame) {
    for (const std::string_view header : {sections::kLandscape, sections::kWinLevel, sections::kPlayerOptions,
                                          sections::kObjects, sections::kArmy, sections::kPlayerColors})
        requireSection(level, header);
    for (int n = 1; n <= sections::kPlayerCount; ++n)
        requireSection(level, sections::playerHeader(n));
    if (savedGame) requireSection(level, sections::kGameOptions);
    requirePlayerCount(level);
    requireMap(level);
}

} // namespace vallorn::rules
