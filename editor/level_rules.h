// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's rules over level documents that need no window: a new level's
// lines, the upgrade of a "001" level, writing the map grid back, the save
// name, picking a hex under the mouse and painting a cell.
#pragma once

#include "document/level_document.h"
#include "document/line_store.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::editor {

inline constexpr std::int64_t kMinColumns = 5;
inline constexpr std::int64_t kMaxColumns = 77;
inline constexpr std::int64_t kMinRows = 5;
inline constexpr std::int64_t kMaxRows = 50;

// The rendering time the new-level dialog shows, in seconds: C × L div 65 on
// a 400 MHz machine, C × L div 400 on an 1800 MHz one.
struct RenderEstimate {
    std::int64_t at400 = 0;
    std::int64_t at1800 = 0;
};
RenderEstimate renderEstimate(std::int64_t columns, std::int64_t rows);

// Every line of a new level of `columns` × `rows` hexes: its sections in the
// order the editor writes them, with the tile size of uniconf lines 0 and 1,
// the players' start values of uniconf lines 18 to 22 and `today` as its
// creation date. DataError when a size field (tile size × count) would not
// fit four digits or a tile size is negative; ConversionError when a tile
// size is not a number.
std::vector<std::string> newLevelLines(std::int64_t columns, std::int64_t rows, const LineStore& uniconf,
                                       std::string_view today);

// A level of version "001" gets the sections later versions added
// ("[ai-settings]", "[valid-level]", "[develop-disallow]") at its end and
// the version "002". Returns whether it was upgraded.
bool upgradeFrom001(LevelDocument& level);

// Replaces exactly the body of the first "[landscape]" section (the lines
// between its header and its "##") by `body`, so whatever the body's length
// the sections after it stay. Returns false, changing nothing, when there is
// no "[landscape]".
bool replaceMapBody(LevelDocument& level, LineView body);

// Refuses with a DataError a level whose first "[landscape]" is not closed
// by its own "##" before the next section header (or the document's end).
// Such a map body would run into the sections after it: the dialog values
// written there and the grid written back over them would overwrite each
// other. A level without "[landscape]" passes.
void checkMapBodyClosed(const LevelDocument& level);

// The lines between the first "[landscape]" and its "##": the game reads
// that section, so the editor paints it and writes it back.
std::vector<std::string> mapBody(const LevelDocument& level);

// Moves every "[description]" section to one at the document's end with `lines`.
void replaceDescription(LevelDocument& level, const std::vector<std::string>& lines);

// A line typed by the user (a description line, a player name) as it is
// written into a section: a line "##" or one that looks like a header
// ("[...]") gets a leading blank, so it neither ends its section nor opens one.
std::string typedLine(std::string_view line);

// An amount typed into a field of `width` digits, checked before anything is
// written: blanks around it are allowed, the rest must be 0 to the largest
// number of that many digits. Returns it zero-padded to `width`; DataError
// naming `field` otherwise.
std::string checkedAmount(std::string_view typed, int width, std::string_view field);

// The file a save writes: the chosen name, with ".lev" appended unless it
// ends in ".lev" in any letter case.
std::string levelSaveName(std::string_view chosen);

// The hex under a point of the map picture, with the tile width w and height
// h of the dimension line: c = (X − w div 6) div ((2w) div 3), x = c div 2,
// y = (Y div h) × 2 on an even c, ((Y + h div 2) div h) × 2 − 1 on an odd
// one. The answer may lie off the map (y = −1 at the top of an odd
// half-column, or right of the grid). DataError when (2w) div 3 or h is 0
// (nothing to divide by).
struct PickedHex {
    std::int64_t x = 0;
    std::int64_t y = 0;
};
PickedHex pickHex(std::int64_t pointX, std::int64_t pointY, std::int64_t tileWidth, std::int64_t tileHeight);

// Puts the two characters of `code` over the first two characters of cell
// `index` of a grid row; the cell's other characters and the rest of the row
// stay where they are. A row too short to hold the cell is filled with
// blanks up to it.
void paintCell(std::string& row, std::int64_t index, std::string_view code);

// The map column of cell `cell` of grid row y (sections::gridCellIndex the
// other way): odd rows start with the half hex at the left edge, column -1.
std::int64_t cellColumn(std::int64_t cell, std::int64_t y);

// The index (0 to 2) of a strength or behaviour digit of "[ai-settings]";
// anything but "1" to "3" reads as "2".
int aiSettingIndex(char digit);

// Random spray: the palette item to select instead of `selected` (item
// indexes of `items`), or nullopt when nothing changes. It changes when the
// selected item's second character is "1" to "4" and every item sharing its
// first character has a digit as second character: r is drawn from 1 to the
// largest of those digits by `random(n)` (0 to n − 1), and the last item
// whose first two characters are the first character and r is chosen.
std::optional<int> randomSprayItem(const std::vector<std::string>& items, int selected,
                                   const std::function<int(int)>& random);

} // namespace vallorn::editor
