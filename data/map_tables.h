// SPDX-License-Identifier: GPL-2.0-or-later
// The terrain, unit and building tables of a data set: landscape\config.dat
// (terrain types), landscape\index.idx (the terrain palette),
// figures\config.dat (unit types), figures\config-objects.dat (building kinds)
// and figures\army-advantages.dat (bonuses between unit types). Records are
// found by their header line (see table_lookup.h) and read at fixed offsets.
#pragma once

#include "document/line_store.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn {

// landscape\config.dat: six lines per terrain, record j at line 6j.
namespace terrain {
inline constexpr int kWalkingSpeed = 1;
inline constexpr int kLandUnits = 2;
inline constexpr int kWaterUnits = 3;
inline constexpr int kAirUnits = 4;
inline constexpr int kLines = 6;
} // namespace terrain

// Movement classes of unit types.
inline constexpr int kLandClass = 1;
inline constexpr int kWaterClass = 2;
inline constexpr int kAirClass = 3;

// The record of terrain code ("[" + code + "]"); Count() when absent.
int findTerrain(const LineStore& landconfig, std::string_view code);
int terrainRecordCount(const LineStore& landconfig);
// ConversionError when line +1 is not a number.
std::int64_t terrainWalkingSpeed(const LineStore& landconfig, int record);
// Whether units of movement class 1 to 3 may stand on the terrain: line
// +1 + class is "1". Any other class may stand nowhere.
bool terrainAllowsClass(const LineStore& landconfig, int record, std::int64_t movementClass);
// A water cell for a building's limit: no land units, but water units.
bool isWaterTerrain(const LineStore& landconfig, int record);
// A building may stand on land, or on water when its kind allows water cells.
bool terrainAllowsBuilding(const LineStore& landconfig, int record, bool waterCellsAllowed);

// landscape\index.idx: characters 1-2 are the code, 3 separates, the rest is
// the name.
std::string paletteCode(std::string_view line);
// The name without the code and separator, leading blanks removed.
std::string paletteName(std::string_view line);
// The first palette line with this code; Count() when there is none.
int findPaletteLine(const LineStore& landindex, std::string_view code);

// figures\config.dat: ten lines per unit type, record i at line 10i.
namespace unit {
inline constexpr int kFigure = 1;
inline constexpr int kName = 2;
inline constexpr int kMovementClass = 3;
inline constexpr int kDescription = 4;
inline constexpr int kStats = 5;
inline constexpr int kRequirements = 6;
inline constexpr int kGoldCost = 7;
inline constexpr int kManaCost = 8;
inline constexpr int kLines = 10;
} // namespace unit

// The record of a unit type ("[" + three-digit number + "]"); Count() when absent.
int findUnit(const LineStore& figuresconfig, std::string_view type);
int unitRecordCount(const LineStore& figuresconfig);

// The figure of a troop facing right: the last four characters (".bmp")
// replaced by "-r.bmp".
std::string rightFacingFigure(std::string_view figure);
// The large picture of the info and training panels.
std::string bigFigure(std::string_view figure);

// Line +5: four three-digit fields at characters 1-3, 5-7, 9-11, 13-15.
struct UnitStats {
    std::int64_t hitPoints = 0;
    std::int64_t attack = 0;
    std::int64_t defence = 0;
    std::int64_t speed = 0;
};
// ConversionError when a field is not a number.
UnitStats parseUnitStats(std::string_view line);
// The statistics of unit type `type` ("001"); ConversionError also when the
// type has no record (its line reads "").
UnitStats unitStats(const LineStore& figuresconfig, std::string_view type);

// The lines of one unit type record as they stand.
struct UnitType {
    std::string type; // the three-digit number between the brackets
    std::string figure;
    std::string name;
    std::string movementClass; // "1" land, "2" water, "3" air
    std::string description;
    std::string stats;
    std::string requirements;
    std::string goldCost;
    std::string manaCost;

    std::string rightFigure() const { return rightFacingFigure(figure); }
    std::string bigPicture() const { return bigFigure(figure); }
};
// The record whose header is at line `record`; lines past the end read "".
UnitType unitTypeAt(const LineStore& figuresconfig, int record);

// The display names of all records (line +2 of every line longer than four
// characters that starts with "["), each once, in file order.
std::vector<std::string> unitDisplayNames(const LineStore& figuresconfig);

// figures\config-objects.dat: one record per building kind "[" + kind + "]".
namespace building {
inline constexpr int kSize = 1;
inline constexpr int kWaterCells = 2;
} // namespace building

// Record of a building kind ("1" to "4", as an object entry names it); Count()
// when absent.
int findBuildingKind(const LineStore& objconfig, std::string_view kind);
// The hexes a building of this kind covers (1 or 3); 0 for a kind without a
// record, which covers nothing a troop could enter. ConversionError when the
// line is not a number.
std::int64_t buildingSize(const LineStore& objconfig, std::string_view kind);
// How many of its hexes may be water; ConversionError when the kind is
// missing or the line is not a number.
std::int64_t buildingWaterCells(const LineStore& objconfig, std::string_view kind);

// figures\army-advantages.dat: "[" + attacker + "-" + defender + "]", then the
// attack bonus and the defence bonus in percent.
struct Advantage {
    std::string attacker;
    std::string defender;
    std::int64_t attackBonus = 0;
    std::int64_t defenceBonus = 0;
};

std::string advantageHeader(std::string_view attacker, std::string_view defender);
// Every entry of this pairing, in file order (all of them apply).
std::vector<Advantage> advantagesFor(const LineStore& armad, std::string_view attacker,
                                     std::string_view defender);
// Every entry of the table: lines of the form "[ddd-ddd]" and their two values.
std::vector<Advantage> allAdvantages(const LineStore& armad);

} // namespace vallorn
