// SPDX-License-Identifier: GPL-2.0-or-later
// The sections of a level document: their headers, the meaning of their lines
// (offsets from the header, "line +k"), the entry layouts of "[army]" and
// "[objects]", the sections a running game appends, and the two number-list
// forms used on several lines. The editor and the game share these as their
// contract; everything else is plain LevelDocument access.
#pragma once

#include "document/level_document.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::sections {

inline constexpr std::string_view kSectionEnd = "##";
inline constexpr std::string_view kEntryEnd = "#";

// Sections of a level file, in the order the editor writes a new level.
inline constexpr std::string_view kLandscape = "[landscape]";
inline constexpr std::string_view kDescription = "[description]";
inline constexpr std::string_view kWinLevel = "[winlevel]";
inline constexpr std::string_view kPlayerOptions = "[player-options]";
inline constexpr std::string_view kObjects = "[objects]";
inline constexpr std::string_view kArmy = "[army]";
inline constexpr std::string_view kPlayerColors = "[player-colors]";
inline constexpr std::string_view kLevelInfo = "[level-info]";
inline constexpr std::string_view kAiSettings = "[ai-settings]";
inline constexpr std::string_view kValidLevel = "[valid-level]";
inline constexpr std::string_view kDevelopDisallow = "[develop-disallow]";

// Sections a running game appends.
inline constexpr std::string_view kGameOptions = "[game-options]";
inline constexpr std::string_view kDiplomacy = "[diplomacy]";
inline constexpr std::string_view kOrigMap = "[orig-map]";

inline constexpr int kPlayerCount = 9;

// "[player-" + n + "]" and "[p" + n + "-points]", n in plain decimal.
std::string playerHeader(std::int64_t player);
std::string pointsHeader(std::int64_t player);

// "[landscape]": the dimension line, then the grid rows.
namespace landscape {
inline constexpr int kDimensions = 1;
inline constexpr int kFirstRow = 2;
inline constexpr int kCellWidth = 5;
// A tile is a picture of at most 1024 x 1024 pixels, so a tile size field
// above that describes no tile set.
inline constexpr std::int64_t kMaxTileSide = 1024;
// The largest picture either program makes or loads: 64 megapixels (8192 x
// 8192), far more than the largest map the editor creates (77 x 50 hexes of
// 30 pixels are about 3100 x 1500).
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{64} << 20;
} // namespace landscape

// "[winlevel]".
namespace winlevel {
inline constexpr int kGoldGoalActive = 1;
inline constexpr int kGoldGoal = 2;
inline constexpr int kManaGoalActive = 3;
inline constexpr int kManaGoal = 4;
inline constexpr int kTechnologyGoalActive = 5;
inline constexpr int kTechnologyGoal = 6;
inline constexpr int kPlayersLeftGoalActive = 7;
inline constexpr int kPlayersLeft = 8;
inline constexpr int kAllianceVictory = 9;
inline constexpr int kAllPlayersMustMeet = 10;
inline constexpr int kLines = 10;
} // namespace winlevel

// "[player-N]".
namespace player {
inline constexpr int kName = 1;
inline constexpr int kGold = 2;
inline constexpr int kGoldPerRound = 3;
inline constexpr int kMana = 4;
inline constexpr int kManaPerRound = 5;
inline constexpr int kResearchPoints = 6;
inline constexpr int kTechnologies = 7;
inline constexpr int kLines = 7;
} // namespace player

// "[player-options]".
namespace playeroptions {
inline constexpr int kPlayersTakingPart = 1;
inline constexpr int kAlwaysOne = 2;
} // namespace playeroptions

// "[level-info]".
namespace levelinfo {
inline constexpr int kDate = 1;
inline constexpr int kVersion = 2;
inline constexpr std::string_view kCurrentVersion = "002";
inline constexpr std::string_view kVersionBeforeAiSettings = "001";
} // namespace levelinfo

// "[valid-level]".
namespace validlevel {
inline constexpr int kFlag = 1;
inline constexpr std::string_view kNotTested = "n";
inline constexpr std::string_view kTestedWithFindings = "e";
inline constexpr std::string_view kTestedClean = "y";
} // namespace validlevel

// An entry of "[army]": the key line, seven value lines, "#".
namespace army {
inline constexpr int kType = 1;
inline constexpr int kOwner = 2;
inline constexpr int kUnits = 3;
inline constexpr int kExperience = 4;
inline constexpr int kFacing = 5;
inline constexpr int kMovementPoints = 6;
inline constexpr int kUnused = 7;
inline constexpr int kEnd = 8;
inline constexpr int kLines = 9;
inline constexpr std::string_view kFacingLeft = "l";
inline constexpr std::string_view kFacingRight = "r";
inline constexpr std::string_view kUnusedValue = "?";
} // namespace army

// An entry of "[objects]": four lines for gold mines and mana sources, six for
// villages and cities.
namespace object {
inline constexpr int kType = 1;
inline constexpr int kOwner = 2;
inline constexpr int kInhabitants = 3;
inline constexpr int kExtensions = 4;
inline constexpr int kGoldMine = 1;
inline constexpr int kManaSource = 2;
inline constexpr int kVillage = 3;
inline constexpr int kCity = 4;
inline constexpr int kMineLines = 4;
inline constexpr int kTownLines = 6;
inline constexpr std::string_view kNoExtensions = "*";
} // namespace object

// "[game-options]".
namespace gameoptions {
inline constexpr int kComputerMarks = 1;
inline constexpr int kRoundsCompleted = 2;
inline constexpr int kCurrentPlayer = 3;
inline constexpr int kPlayersAlive = 4;
} // namespace gameoptions

// "[pN-points]".
namespace points {
inline constexpr int kBattles = 1;
inline constexpr int kBattlesWon = 2;
inline constexpr int kBattlesLost = 3;
inline constexpr int kLines = 12;
} // namespace points

// Values the editor writes into a new level.
namespace newlevel {
inline constexpr std::string_view kDescription =
    "User defined Level, in which the desiner had forgot a description. ;-)";
inline constexpr std::string_view kCellText = "ll   ";
inline constexpr std::string_view kPlayersTakingPart = "5";
inline constexpr std::string_view kAiSetting = "22";
// "[player-colors]" lines +1 to +9: red, blue, green, aqua, grey, yellow, olive, lime, purple.
inline constexpr std::array<std::string_view, kPlayerCount> kPlayerColors{
    "255", "16711680", "32768", "16776960", "8421504", "65535", "32896", "65280", "8388736"};
} // namespace newlevel

// Line +N of a player-indexed section ("[player-colors]", "[ai-settings]",
// "[develop-disallow]") and line +k of player N's own section.
const std::string& playerIndexedLine(const LevelDocument& doc, std::string_view header, int player);
const std::string& playerLine(const LevelDocument& doc, int player, int k);
void setPlayerLine(LevelDocument& doc, int player, int k, std::string value);

// Number readers that know their place: the number on a line as
// text::strToInt reads it; when the line holds none, the ConversionError
// names the section, the entry and the line it was read at (text::placeText,
// "In [winlevel], Zeile 3: ..."). Line +k of section `header`; of player N's
// section; of the entry whose key line is keyIndex (the section named is the
// one that holds the key: the first line after the "##" above it).
std::int64_t sectionNumber(const LevelDocument& doc, std::string_view header, int k);
std::int64_t playerNumber(const LevelDocument& doc, int player, int k);
std::int64_t entryNumber(const LevelDocument& doc, int keyIndex, int k);

// The lines most callers need. The texts read "" when the section is missing;
// the count throws ConversionError then, or when the line is not a number, as
// every rule's conversion does, naming "[player-options]", Zeile 1.
std::int64_t playersTakingPart(const LevelDocument& doc);
const std::string& levelVersion(const LevelDocument& doc);
const std::string& validLevelFlag(const LevelDocument& doc);

// A position key "[xx-yy]": "[", the column and the row with two digits each,
// "]". Every reader takes the column from characters 2-3 and the row from
// characters 5-6 of a key.
inline constexpr std::size_t kPositionKeyLength = 7;

// Whether a line of "[army]" or "[objects]" opens an entry: it starts with "["
// and is at least as long as a position key. No value line starts with "[";
// shorter "[" lines hold no position and are skipped like stray "#" lines.
bool isEntryKey(std::string_view line);

// Whether a line typed by a user (a description line, a player name) would
// read as structure wherever it is written: it is the section end "##", or it
// has the shape of a section header or position key ("[" ... "]", at least
// two characters), which a lookup for that header or key would find.
bool readsAsStructure(std::string_view line);

// Line +k of the entry whose key line is keyIndex.
const std::string& entryLine(const LevelDocument& doc, int keyIndex, int k);

// Whether player N (1..9) is played by the computer: character N of the
// computer marks is "1".
bool isComputerPlayer(const LevelDocument& doc, int player);
// The same, with "[game-options]" already found at line gameOptions (Count()
// when it is missing: no player is then a computer player).
bool isComputerPlayer(const LevelDocument& doc, int gameOptions, int player);

// The dimension line of "[landscape]": four numbers at characters 1-4, 6-9,
// 11-14 and 16-19.
struct MapDimensions {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t tileWidth = 0;
    std::int64_t tileHeight = 0;

    // width div tileWidth and 2 × (height div tileHeight); a tile size of 0
    // throws DataError.
    std::int64_t cellsPerRow() const;
    std::int64_t gridRows() const;
};
MapDimensions parseDimensions(std::string_view line);

// The dimension line of the document's "[landscape]"; ConversionError,
// naming "[landscape]", Zeile 1, when it is missing or a field is not a number.
MapDimensions mapDimensions(const LevelDocument& doc);

// The size of the map picture the landscape renderer makes: cells of a row
// line stand A + A div 3 pixels apart and odd row lines lie B div 2 lower,
// so the picture is wide and high enough for every cell of the grid: width
// max(W, (W div A - 1) x (A + A div 3) + A), height H + B div 2 when there is
// at least one row (H otherwise). The tile sizes must be above 0.
struct MapPictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool operator==(const MapPictureSize&) const = default;
};
MapPictureSize mapPictureSize(const MapDimensions& d);

// Checks a dimension line before anything is drawn or allocated for it.
// DataError, in German, when a field is negative, a tile size is not 1 to
// kMaxTileSide, or the map picture would exceed kMaxPicturePixels.
void checkMapDimensions(const MapDimensions& d);
// DataError when one of the 2 x (H div B) row lines the map needs holds fewer
// than W div A cells ("Kartenzeile 3 in [landscape] ist zu kurz: Feld 7
// fehlt"). `rows` are the grid rows, row line 0 first; a missing line holds
// no cell. A cell is there when its first character is.
void checkMapRows(const MapDimensions& d, LineView rows);
// Both on the document's "[landscape]", with the rows up to its "##": the
// check the game makes before it starts a level and the editor before it
// opens one. A grid with fewer rows than needed is reported as such
// ("In [landscape] fehlen Kartenzeilen: ...").
// ConversionError when the dimension line is missing or not a number.
MapDimensions checkedMapDimensions(const LevelDocument& doc);

// A map position (x, y): y the grid row, x the column as seen on the map.
struct MapPosition {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const MapPosition&) const = default;
};

// Whether p lies on the map the dimension line describes: x below the cells
// per row, y below the grid rows, neither negative.
bool onMap(const MapDimensions& d, MapPosition p);

// The six neighbours of a cell, in the order up, upper right, lower right,
// down, lower left, upper left. Odd grid rows lie half a hex to the right.
std::array<MapPosition, 6> neighbourCells(MapPosition p);

// A coordinate as it stands in keys and is shown: at least two digits, "07".
std::string positionText(std::int64_t value);

// The position of a key such as "[07-12]": characters 2-3 and 5-6.
// ConversionError when either is not a number.
MapPosition parseCellKey(std::string_view key);
// The cell of grid row y that holds column x: odd rows start with a half hex
// that has no position, so their cells are shifted by one.
std::int64_t gridCellIndex(std::int64_t x, std::int64_t y);
// Characters 1-2 of cell `cell` of a grid row; shorter or "" past the row's end.
std::string cellTerrainCode(std::string_view row, std::int64_t cell);

// The terrain code a cell that cannot be read counts as: off the grid, past
// the end of its row, or shorter than two characters.
inline constexpr std::string_view kUnreadableTerrain = "ll";
// The terrain code of map position p in the document's "[landscape]" grid;
// kUnreadableTerrain when the cell cannot be read.
std::string terrainAt(const LevelDocument& doc, MapPosition p);

// The "[landscape]" grid rows of a document, found once: for callers that
// read many cells (the movement tables of a game start, path searches).
// at() answers exactly as terrainAt. The grid refers to the document's lines:
// it is valid until the document changes.
class TerrainGrid {
  public:
    explicit TerrainGrid(const LevelDocument& doc);
    std::string at(MapPosition p) const { return std::string(code(p)); }
    // at(p) read in place: a view into the row, valid while at() would be.
    std::string_view code(MapPosition p) const;
    // Whether p names a cell of the grid: a row that exists and a cell
    // inside that row's text (the entry-off-the-map test of the level test).
    bool contains(MapPosition p) const;
    // The grid's rows: its lines run from the header to the header's line
    // +2+rows(), the closing "##" when there is one.
    std::int64_t rows() const { return static_cast<std::int64_t>(rows_.size()); }

  private:
    // cellTerrainCode of p, read in place; "" off the grid.
    std::string_view cell(MapPosition p) const;
    std::vector<const std::string*> rows_; // grid row y, up to the closing "##"
};

// Appends the sections a running game adds to a freshly started level:
// "[game-options]", "[diplomacy]", the nine point sections and "[orig-map]".
// computerMarks must be nine characters "0"/"1" (DataError otherwise); only the
// file name of levelFileName is kept, without any folder.
void appendGameSections(LevelDocument& doc, std::string_view computerMarks, std::string_view levelFileName);

// Number lists. A technology list holds three-digit numbers each followed by
// ";" ("003;012;"); an extension list of a town starts with "*" ("*001;005;").
// Both hold length div 4 entries.
std::vector<std::string> parseTechnologyList(std::string_view list);
std::vector<std::string> parseExtensionList(std::string_view list);
bool technologyListContains(std::string_view list, std::string_view number);
bool extensionListContains(std::string_view list, std::string_view number);
// Whether a number may stand in either list: exactly three digits.
bool isListNumber(std::string_view number);
// Appends number + ";" (the form is the same for both lists). The integer form
// writes the number with three digits. DataError for a number that is not
// three digits (1000, -1, "12"), the list unchanged.
void appendListEntry(std::string& list, std::string_view number);
void appendListEntry(std::string& list, std::int64_t number);

} // namespace vallorn::sections
