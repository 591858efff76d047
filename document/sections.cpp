// SPDX-License-Identifier: GPL-2.0-or-later
// Section headers, typed line access and the game sections of a new game.
#include "document/sections.h"

#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <limits>

namespace vallorn::sections {

std::string playerHeader(std::int64_t player) {
    // Built in one string: every read of a player's line asks for it.
    std::string header("[player-");
    // The IntText temporary lives until the end of this statement, long enough for append to read
    // its view.
    header.append(text::IntText(player).view());
    header += ']';
    return header;
}

std::string pointsHeader(std::int64_t player) {
    return "[p" + text::intToStr(player) + "-points]";
}

// The player number itself is the line offset: player 1 stands on line +1 right below the header,
// so no index shift is needed.
const std::string& playerIndexedLine(const LevelDocument& doc, std::string_view header, int player) {
    return doc.SectionLine(header, player);
}

const std::string& playerLine(const LevelDocument& doc, int player, int k) {
    return doc.SectionLine(playerHeader(player), k);
}

void setPlayerLine(LevelDocument& doc, int player, int k, std::string value) {
    doc.SetSectionLine(playerHeader(player), k, std::move(value));
}

// withPlace gets two callables: the first words the place for an error message, the second does
// the read that may throw. The other number readers below follow the same pattern.
std::int64_t sectionNumber(const LevelDocument& doc, std::string_view header, int k) {
    return withPlace([&] { return placeText(header, {}, k); },
                     [&] { return text::strToInt(doc.SectionLine(header, k)); });
}

std::int64_t playerNumber(const LevelDocument& doc, int player, int k) {
    return withPlace([&] { return placeText(playerHeader(player), {}, k); },
                     [&] { return text::strToInt(playerLine(doc, player, k)); });
}

namespace {
// The header of the section that holds line i: the line after the nearest
// "##" above it, or the document's first line.
const std::string& sectionHeaderOf(const LevelDocument& doc, int i) {
    int header = std::min(i, doc.Count());
    while (header > 0 && doc.Get(header - 1) != kSectionEnd)
        --header;
    return doc.Get(header);
}
} // namespace

std::int64_t entryNumber(const LevelDocument& doc, int keyIndex, int k) {
    return withPlace(
        [&] {
            // A key outside the document belongs to no entry: no place to name.
            if (keyIndex < 0 || keyIndex >= doc.Count()) return std::string();
            return placeText(sectionHeaderOf(doc, keyIndex), doc.Get(keyIndex), k);
        },
        [&] { return text::strToInt(entryLine(doc, keyIndex, k)); });
}

std::int64_t playersTakingPart(const LevelDocument& doc) {
    return sectionNumber(doc, kPlayerOptions, playeroptions::kPlayersTakingPart);
}

const std::string& levelVersion(const LevelDocument& doc) {
    return doc.SectionLine(kLevelInfo, levelinfo::kVersion);
}

const std::string& validLevelFlag(const LevelDocument& doc) {
    return doc.SectionLine(kValidLevel, validlevel::kFlag);
}

// Only the document's bounds are checked, not the entry's closing "#": a k beyond the entry's own
// lines reads into whatever follows, so callers keep k within the layout of the entry type.
const std::string& entryLine(const LevelDocument& doc, int keyIndex, int k) {
    // A negative key index means "no entry"; reading from it must not reach
    // back into the lines above. The sum is formed in 64 bits so that no
    // offset can overflow.
    const std::int64_t line = static_cast<std::int64_t>(keyIndex) + k;
    if (keyIndex < 0 || line >= doc.Count()) return doc.Get(-1);
    return doc.Get(static_cast<int>(line));
}

// The length test comes first, so line[0] is not touched on an empty line. The rest of the key's
// form is not checked: "[player-1]" passes too, so the test means something only for lines within
// "[army]" or "[objects]".
bool isEntryKey(std::string_view line) {
    return line.size() >= kPositionKeyLength && line[0] == '[';
}

bool readsAsStructure(std::string_view line) {
    return line == kSectionEnd || (line.size() >= 2 && line.front() == '[' && line.back() == ']');
}

// Searches for the section on each call; a loop over the players can find it once and use the
// overload below.
bool isComputerPlayer(const LevelDocument& doc, int player) {
    return isComputerPlayer(doc, doc.FindSection(kGameOptions), player);
}

bool isComputerPlayer(const LevelDocument& doc, int gameOptions, int player) {
    // FindSection reports a missing section as Count(), which is why that value is refused here
    // along with negative ones.
    if (gameOptions < 0 || gameOptions >= doc.Count()) return false;
    return text::charAt(lineAt(doc, std::int64_t{gameOptions} + gameoptions::kComputerMarks), player) == '1';
}

std::int64_t MapDimensions::cellsPerRow() const {
    return text::divide(width, tileWidth, "Kachelbreite");
}

// Rows of one parity lie a full tile height apart, so each whole tile height gives two grid rows
// and the result is even. The division comes first and drops a partial tile: height 100 with tiles
// of 30 gives 2 * 3 = 6 rows.
std::int64_t MapDimensions::gridRows() const {
    return 2 * text::divide(height, tileHeight, "Kachelh\xF6he");
}

// Positions count from 1, and the characters between the fields (5, 10 and 15) are skipped without
// a look. The fields are converted from left to right, so the first bad one raises the error.
MapDimensions parseDimensions(std::string_view line) {
    MapDimensions d;
    d.width = text::strToInt(text::copy(line, 1, 4));
    d.height = text::strToInt(text::copy(line, 6, 4));
    d.tileWidth = text::strToInt(text::copy(line, 11, 4));
    d.tileHeight = text::strToInt(text::copy(line, 16, 4));
    return d;
}

// This only parses: negative sizes and a tile size of 0 come through. checkedMapDimensions is the
// reader that also applies the limits.
MapDimensions mapDimensions(const LevelDocument& doc) {
    return withPlace([] { return placeText(kLandscape, {}, landscape::kDimensions); },
                     [&] { return parseDimensions(doc.SectionLine(kLandscape, landscape::kDimensions)); });
}

MapPictureSize mapPictureSize(const MapDimensions& d) {
    const std::int64_t a = d.tileWidth;
    // Width 600 with tiles 30 wide has 20 cells, and 19 * (30 + 10) + 30 = 790 pixels. A map
    // narrower than one tile has no cells and a reach of A - (A + A / 3), zero or below, so the
    // maximum with the given width is needed.
    const std::int64_t reach = (d.cellsPerRow() - 1) * (a + a / 3) + a;
    return {std::max(d.width, reach), d.gridRows() >= 2 ? d.height + d.tileHeight / 2 : d.height};
}

// The order matters: the tile sizes must be known to be at least 1 before mapPictureSize divides
// by them.
void checkMapDimensions(const MapDimensions& d) {
    // The literals in these messages are split after a hex escape when the next letter is itself a
    // hex digit; joined, "\xDF" and "e" would be read as one longer escape.
    if (d.width < 0 || d.height < 0 || d.tileWidth < 0 || d.tileHeight < 0)
        throw DataError("Die Kartengr\xF6\xDF"
                        "e " +
                        text::intToStr(d.width) + " x " + text::intToStr(d.height) + " (Kacheln " +
                        text::intToStr(d.tileWidth) + " x " + text::intToStr(d.tileHeight) +
                        ") in [landscape] ist ung\xFCltig");
    const auto tileFits = [](std::int64_t side) { return side >= 1 && side <= landscape::kMaxTileSide; };
    if (!tileFits(d.tileWidth) || !tileFits(d.tileHeight))
        throw DataError("Die Kachelgr\xF6\xDF"
                        "e " +
                        text::intToStr(d.tileWidth) + " x " + text::intToStr(d.tileHeight) +
                        " in [landscape] ist ung\xFCltig: erlaubt sind 1 bis " +
                        text::intToStr(landscape::kMaxTileSide) + " Pixel");
    // Every field has at most four digits, so the product cannot overflow.
    const MapPictureSize picture = mapPictureSize(d);
    // The stretched picture is measured, not the size on the dimension line: width 9999 with tiles
    // 3 wide has 3333 cells and needs 3332 * 4 + 3 = 13331 pixels.
    if (picture.width * picture.height > landscape::kMaxPicturePixels)
        throw DataError("Die Karte in [landscape] ist zu gro\xDF: ihr Bild h\xE4tte " +
                        text::intToStr(picture.width) + " x " + text::intToStr(picture.height) +
                        " Pixel (h\xF6"
                        "chstens " +
                        text::intToStr(landscape::kMaxPicturePixels >> 20) + " Megapixel)");
}

// The dimensions must have passed checkMapDimensions, since both counts divide by the tile size.
void checkMapRows(const MapDimensions& d, LineView rows) {
    const std::int64_t cells = d.cellsPerRow();
    // Besides having nothing to check, a count of 0 would make the length below negative and turn
    // it into a huge unsigned number.
    if (cells <= 0) return;
    const std::int64_t rowLines = d.gridRows();
    // The last cell is there when its first character is.
    const std::size_t needed = static_cast<std::size_t>((cells - 1) * landscape::kCellWidth + 1);
    for (std::int64_t j = 0; j < rowLines; ++j) {
        const std::size_t length = lineAt(rows, j).size();
        if (length >= needed) continue;
        // Rounding up counts the cells that have at least their first character. Seven cells need
        // 6 * 5 + 1 = 31 characters; a row of 30 holds (30 + 4) / 5 = 6 of them, so the message
        // names field 7.
        const std::int64_t firstMissing =
            (static_cast<std::int64_t>(length) + landscape::kCellWidth - 1) / landscape::kCellWidth;
        throw DataError("Kartenzeile " + text::intToStr(j + 1) + " in [landscape] ist zu kurz: Feld " +
                        text::intToStr(firstMissing + 1) + " fehlt");
    }
}

MapDimensions checkedMapDimensions(const LevelDocument& doc) {
    const MapDimensions d = mapDimensions(doc);
    checkMapDimensions(d);
    // The grid rows run from line +2 to the "##" that closes the section.
    const LineView lines = doc.lines();
    // When the dimension line is the document's last line, the first row would start right at the
    // end; the clamp keeps the subspan valid and leaves it empty.
    const std::size_t first =
        std::min(lines.size(), static_cast<std::size_t>(doc.FindSection(kLandscape)) + landscape::kFirstRow);
    std::size_t end = first;
    while (end < lines.size() && lines[end] != kSectionEnd)
        ++end;
    const LineView rows = lines.subspan(first, end - first);
    const std::int64_t rowLines = d.gridRows();
    // Tested before the single rows, so that a grid cut short is reported by its row count and not
    // as a first absent row that is too short. A map without cells needs no rows.
    if (d.cellsPerRow() > 0 && static_cast<std::int64_t>(rows.size()) < rowLines)
        throw DataError("In [landscape] fehlen Kartenzeilen: " + text::intToStr(rowLines) + " n\xF6tig, " +
                        text::intToStr(static_cast<std::int64_t>(rows.size())) + " vorhanden");
    checkMapRows(d, rows);
    return d;
}

bool onMap(const MapDimensions& d, MapPosition p) {
    return p.x >= 0 && p.y >= 0 && p.x < d.cellsPerRow() && p.y < d.gridRows();
}

// Cell (3,4) on an even row has the neighbours (3,2), (3,3), (3,5), (3,6), (2,5) and (2,3); on the
// odd row 5, cell (3,5) has (3,3), (4,4), (4,6), (3,7), (3,6) and (3,4). Nothing is clipped at the
// map's edge: callers test the results with onMap or TerrainGrid::contains.
std::array<MapPosition, 6> neighbourCells(MapPosition p) {
    const std::int64_t x = p.x;
    const std::int64_t y = p.y;
    // Compared with 0 and not with 1, because the remainder of a negative odd row is -1.
    const bool odd = y % 2 != 0;
    const std::int64_t right = odd ? x + 1 : x;
    const std::int64_t left = odd ? x : x - 1;
    return {MapPosition{x, y - 2}, MapPosition{right, y - 1}, MapPosition{right, y + 1},
            MapPosition{x, y + 2}, MapPosition{left, y + 1},  MapPosition{left, y - 1}};
}

// parseCellKey reads just two characters per coordinate, so only values from 0 to 99 survive the
// way into a key and back.
std::string positionText(std::int64_t value) {
    return text::zeropad(value, 2);
}

MapPosition parseCellKey(std::string_view key) {
    return {text::strToInt(text::copy(key, 2, 2)), text::strToInt(text::copy(key, 5, 2))};
}

std::int64_t gridCellIndex(std::int64_t x, std::int64_t y) {
    // The largest column has no cell on any row anyway; it must not overflow.
    return y % 2 != 0 && x < std::numeric_limits<std::int64_t>::max() ? x + 1 : x;
}

std::string cellTerrainCode(std::string_view row, std::int64_t cell) {
    // This bound is deliberately loose: it keeps the multiplication below from overflowing, while
    // text::copy deals with the real end of the row.
    if (cell < 0 || cell > static_cast<std::int64_t>(row.size())) return {};
    return text::copy(row, cell * landscape::kCellWidth + 1, 2);
}

std::string terrainAt(const LevelDocument& doc, MapPosition p) {
    // The one row asked for, read as TerrainGrid reads it: grid row y is line
    // +2+y, provided no "##" closes the grid above it.
    const std::int64_t first = std::int64_t{doc.FindSection(kLandscape)} + landscape::kFirstRow;
    // A missing section puts first at Count() + 2, so the right side is -2 and every row is
    // refused. Subtracting first, instead of adding it to p.y, keeps a huge row number from
    // overflowing.
    if (p.y < 0 || p.y >= doc.Count() - first) return std::string(kUnreadableTerrain);
    // The rows above are all inside the document (checked above). Every "##"
    // is a structure line: only those among the rows are read.
    const LineView lines = doc.lines();
    const std::vector<int>& marked = doc.structureLines();
    // The binary search relies on structureLines() being in ascending order and skips the marks
    // above the grid. The asked row itself is included, since a "##" there is the end of the grid
    // and no row.
    for (auto at = std::lower_bound(marked.begin(), marked.end(), first);
         at != marked.end() && *at <= first + p.y; ++at)
        if (lines[static_cast<std::size_t>(*at)] == kSectionEnd) return std::string(kUnreadableTerrain);
    std::string code = cellTerrainCode(doc.Get(static_cast<int>(first + p.y)), gridCellIndex(p.x, p.y));
    return code.size() == 2 ? code : std::string(kUnreadableTerrain);
}

// Keeps pointers to the document's lines instead of copies. Without the section the loop starts
// beyond the last line and the grid stays empty.
TerrainGrid::TerrainGrid(const LevelDocument& doc) {
    const int header = doc.FindSection(kLandscape);
    // Grid row y is line +2+y, provided no "##" closes the grid above it.
    for (std::int64_t i = std::int64_t{header} + landscape::kFirstRow; i < doc.Count(); ++i) {
        const std::string& line = doc.Get(static_cast<int>(i));
        if (line == kSectionEnd) break;
        rows_.push_back(&line);
    }
}

// Must keep the same bounds as cellTerrainCode, or code() and terrainAt would disagree. The view
// points into the document's line.
std::string_view TerrainGrid::cell(MapPosition p) const {
    if (p.y < 0 || p.y >= static_cast<std::int64_t>(rows_.size())) return {};
    // cellTerrainCode without its copy.
    const std::string& row = *rows_[static_cast<std::size_t>(p.y)];
    const std::int64_t cell = gridCellIndex(p.x, p.y);
    if (cell < 0 || cell > static_cast<std::int64_t>(row.size())) return {};
    return text::copyView(row, cell * landscape::kCellWidth + 1, 2);
}

std::string_view TerrainGrid::code(MapPosition p) const {
    const std::string_view code = cell(p);
    return code.size() == 2 ? code : kUnreadableTerrain;
}

// The column needs its own test: on an odd row gridCellIndex turns x = -1 into cell 0, the half
// hex without a position, which has text but is no map cell.
bool TerrainGrid::contains(MapPosition p) const {
    return p.x >= 0 && cell(p).size() == 2;
}

// The marks are checked before the first Add, so a refused call leaves the document unchanged. A
// second call would append all the sections again.
void appendGameSections(LevelDocument& doc, std::string_view computerMarks, std::string_view levelFileName) {
    if (computerMarks.size() != static_cast<std::size_t>(kPlayerCount) ||
        computerMarks.find_first_not_of("01") != std::string_view::npos)
        throw DataError("Ung\xFCltige Computerspieler-Markierung: " + std::string(computerMarks));
    const std::size_t slash = levelFileName.find_last_of("\\/");
    const std::string_view fileName =
        slash == std::string_view::npos ? levelFileName : levelFileName.substr(slash + 1);

    doc.Add(std::string(kGameOptions));
    doc.Add(std::string(computerMarks));
    // The lines must follow the offsets in gameoptions: no completed rounds on +2, player 1 to
    // move on +3, and all nine players alive on +4.
    doc.Add("0");
    doc.Add("1");
    doc.Add("111111111");
    doc.Add(std::string(kSectionEnd));

    doc.Add(std::string(kDiplomacy));
    for (int p = 1; p <= kPlayerCount; ++p) {
        std::string row(kPlayerCount, '0');
        // Each player's row marks only that player's own column: row 2 reads "010000000".
        row[static_cast<std::size_t>(p - 1)] = '1';
        doc.Add(std::move(row));
    }
    doc.Add(std::string(kSectionEnd));

    for (int p = 1; p <= kPlayerCount; ++p) {
        doc.Add(pointsHeader(p));
        for (int k = 0; k < points::kLines; ++k)
            doc.Add("0");
        doc.Add(std::string(kSectionEnd));
    }

    doc.Add(std::string(kOrigMap));
    doc.Add(std::string(fileName));
    doc.Add(std::string(kSectionEnd));
}

namespace {
// Entries start every four characters from firstChar: "003;012;" has 8 / 4 = 2 entries at
// characters 1 and 5, "*001;005;" has 9 / 4 = 2 at characters 2 and 6. A bare "*" gives none, and
// an incomplete last group is dropped. Neither digits nor separators are checked.
std::vector<std::string> parseList(std::string_view list, std::int64_t firstChar) {
    std::vector<std::string> entries;
    const std::int64_t count = static_cast<std::int64_t>(list.size()) / 4;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int64_t k = 0; k < count; ++k)
        entries.push_back(text::copy(list, 4 * k + firstChar, 3));
    return entries;
}

// Walks the same groups as parseList without building strings. The comparison is by text, so "12"
// does not match "012"; the number must come with its three digits.
bool listContains(std::string_view list, std::int64_t firstChar, std::string_view number) {
    const std::int64_t count = static_cast<std::int64_t>(list.size()) / 4;
    for (std::int64_t k = 0; k < count; ++k)
        if (text::copyView(list, 4 * k + firstChar, 3) == number) return true;
    return false;
}
} // namespace

std::vector<std::string> parseTechnologyList(std::string_view list) {
    return parseList(list, 1);
}

std::vector<std::string> parseExtensionList(std::string_view list) {
    return parseList(list, 2);
}

bool technologyListContains(std::string_view list, std::string_view number) {
    return listContains(list, 1, number);
}

bool extensionListContains(std::string_view list, std::string_view number) {
    return listContains(list, 2, number);
}

bool isListNumber(std::string_view number) {
    return number.size() == 3 &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void appendListEntry(std::string& list, std::string_view number) {
    // Anything else would shift every later entry of the list.
    if (!isListNumber(number))
        throw DataError("Die Nummer '" + std::string(number) + "' hat nicht drei Ziffern");
    list += number;
    list += ';';
}

// 7 becomes "007". The text form does the checking, so a number that zeropad leaves longer than
// three characters or with a sign is refused there.
void appendListEntry(std::string& list, std::int64_t number) {
    appendListEntry(list, text::zeropad(number, 3));
}

} // namespace vallorn::sections
