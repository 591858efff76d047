// SPDX-License-Identifier: GPL-2.0-or-later
// What each line of a table record must hold, for a check of a whole data
// set: the readers of economy_tables.h and map_tables.h read these lines at
// the same offsets (the constants are theirs), and this says which of them
// must be numbers, pictures, requirement lists and so on. Meanings are the
// German words a mod author sees in a finding (CP1252).
#pragma once

#include "data/economy_tables.h"
#include "data/map_tables.h"

#include <array>
#include <span>
#include <string_view>

namespace vallorn::layout {

enum class FieldKind {
    number,          // an integer as the game converts it
    divisor,         // an integer that must not be 0
    requirement,     // a technology number, or "000" / "0" for none
    requirementList, // three entries "ddd;", each a technology, an extension or "000"
    movementClass,   // "1" land, "2" water, "3" air
    unitStats,       // four three-digit fields "hhh aaa ddd sss"
    pickedName,      // a name picked from a list: no earlier line of the table may equal it
    picture,         // a file in the table's picture folder
    unitPictures,    // the map figure; its right-facing and large pictures go with it
};

struct Field {
    int offset;
    FieldKind kind;
    std::string_view meaning;
};

enum class Records {
    fixedLines, // one table of numbered lines (uniconf.dat): offsets are line numbers
    backToBack, // records of recordLines lines from line 0, each opened by its key
    byHeader,   // records found by a header line "[" + key + "]" anywhere
};

struct TableLayout {
    std::string_view file;          // as the start-up names it, "\figures\config.dat"
    std::string_view pictureFolder; // where its pictures lie
    Records records;
    int recordLines;   // lines of one record (back to back), or the least count of lines (fixed)
    int keyLength;     // characters of the key; 0: any
    bool bracketedKey; // the key line is "[" + key + "]" (tecno.dat: the bare number)
    std::span<const Field> fields;
    std::span<const std::string_view> requiredKeys; // records the game looks up by key
};

inline constexpr std::array<Field, 17> kUniconfFields{{
    {uniconf::kTileWidth, FieldKind::divisor, "Kachelbreite"},
    {uniconf::kTileHeight, FieldKind::divisor, "Kachelh\xF6he"},
    {uniconf::kGoldMineFigure, FieldKind::picture, "Bild der Goldmine"},
    {uniconf::kManaSourceFigure, FieldKind::picture, "Bild der Manaquelle"},
    {uniconf::kVillageFigure, FieldKind::picture, "Bild des Dorfes"},
    {uniconf::kCityFigure, FieldKind::picture, "Bild der Stadt"},
    {uniconf::kAttackExperienceDivisor, FieldKind::divisor, "Erfahrungsteiler Angriff"},
    {uniconf::kDefenceExperienceDivisor, FieldKind::divisor, "Erfahrungsteiler Verteidigung"},
    {uniconf::kRestedMovementPercent, FieldKind::number, "Bewegungszuschlag in Prozent"},
    {uniconf::kInhabitantsPerGold, FieldKind::divisor, "Einwohner je Rohstoff 1"},
    {uniconf::kInhabitantsPerMana, FieldKind::divisor, "Einwohner je Rohstoff 2"},
    {uniconf::kInhabitantsPerResearchPoint, FieldKind::divisor, "Einwohner je Forschungspunkt"},
    {uniconf::kInhabitantsPerTrainedUnit, FieldKind::divisor, "Einwohner je ausgebildeter Einheit"},
    {uniconf::kStartGold, FieldKind::number, "Rohstoff 1 eines neuen Levels"},
    {uniconf::kStartMana, FieldKind::number, "Rohstoff 2 eines neuen Levels"},
    {uniconf::kGoldPerRound, FieldKind::number, "Rohstoff 1 je Runde eines neuen Levels"},
    {uniconf::kManaPerRound, FieldKind::number, "Rohstoff 2 je Runde eines neuen Levels"},
}};

inline constexpr std::array<Field, 5> kTechnologyFields{{
    {tecno::kName, FieldKind::pickedName, "Name der Technologie"},
    {tecno::kCost, FieldKind::number, "Kosten"},
    {tecno::kFirstPrerequisite, FieldKind::requirement, "Voraussetzung 1"},
    {tecno::kFirstPrerequisite + 1, FieldKind::requirement, "Voraussetzung 2"},
    {tecno::kFirstPrerequisite + 2, FieldKind::requirement, "Voraussetzung 3"},
}};

inline constexpr std::array<Field, 11> kExtensionFields{{
    {citytec::kName, FieldKind::pickedName, "Name des Ausbaus"},
    {citytec::kRequirements, FieldKind::requirementList, "Voraussetzungen"},
    {citytec::kGoldCost, FieldKind::number, "Kosten Rohstoff 1"},
    {citytec::kManaCost, FieldKind::number, "Kosten Rohstoff 2"},
    {citytec::kMinimumPopulation, FieldKind::number, "Mindestbev\xF6lkerung"},
    {citytec::kGoldPercent, FieldKind::number, "Zuschlag Rohstoff 1"},
    {citytec::kManaPercent, FieldKind::number, "Zuschlag Rohstoff 2"},
    {citytec::kPopulationPercent, FieldKind::number, "Bev\xF6lkerungswachstum"},
    {citytec::kResearchPercent, FieldKind::number, "Zuschlag Forschung"},
    {citytec::kMovementPercent, FieldKind::number, "Zuschlag Bewegung"},
    {citytec::kDefence, FieldKind::number, "Verteidigung"},
}};

inline constexpr std::array<Field, 3> kBuildingSettingFields{{
    {objsettings::kPicture, FieldKind::picture, "gro\xDF" "es Bild"},
    {objsettings::kGoldProduction, FieldKind::number, "Ertrag Rohstoff 1"},
    {objsettings::kManaProduction, FieldKind::number, "Ertrag Rohstoff 2"},
}};

inline constexpr std::array<Field, 7> kUnitFields{{
    {unit::kFigure, FieldKind::unitPictures, "Bild der Einheit"},
    {unit::kName, FieldKind::pickedName, "Name der Einheit"},
    {unit::kMovementClass, FieldKind::movementClass, "Bewegungsklasse"},
    {unit::kStats, FieldKind::unitStats, "Werte"},
    {unit::kRequirements, FieldKind::requirementList, "Voraussetzungen"},
    {unit::kGoldCost, FieldKind::number, "Kosten Rohstoff 1"},
    {unit::kManaCost, FieldKind::number, "Kosten Rohstoff 2"},
}};

inline constexpr std::array<Field, 2> kBuildingFields{{
    {building::kSize, FieldKind::number, "Gr\xF6\xDF" "e"},
    {building::kWaterCells, FieldKind::number, "Wasserfelder"},
}};

inline constexpr std::array<Field, 1> kTerrainFields{{
    {terrain::kWalkingSpeed, FieldKind::number, "Gehgeschwindigkeit"},
}};

inline constexpr std::array<Field, 2> kAdvantageFields{{
    {1, FieldKind::number, "Angriffsbonus"},
    {2, FieldKind::number, "Verteidigungsbonus"},
}};

inline constexpr std::array<std::string_view, 4> kBuildingKinds{"1", "2", "3", "4"};

inline constexpr TableLayout kUniconf{"\\data\\uniconf.dat", "figures", Records::fixedLines, 23, 0, false,
                                      kUniconfFields, {}};
inline constexpr TableLayout kTechnologies{"\\data\\tecno.dat", "", Records::backToBack, tecno::kLines, 3, false,
                                           kTechnologyFields, {}};
inline constexpr TableLayout kExtensions{"\\data\\citytec.dat", "", Records::byHeader, citytec::kLines, 3, true,
                                         kExtensionFields, {}};
inline constexpr TableLayout kBuildingSettings{"\\data\\objsettings.dat", "figures", Records::byHeader, 5, 1, true,
                                               kBuildingSettingFields, kBuildingKinds};
inline constexpr TableLayout kUnits{"\\figures\\config.dat", "figures", Records::backToBack, unit::kLines, 3, true,
                                    kUnitFields, {}};
inline constexpr TableLayout kBuildings{"\\figures\\config-objects.dat", "", Records::byHeader, 3, 1, true,
                                        kBuildingFields, kBuildingKinds};
inline constexpr TableLayout kTerrains{"\\landscape\\config.dat", "", Records::backToBack, terrain::kLines, 2, true,
                                       kTerrainFields, {}};
inline constexpr TableLayout kAdvantages{"\\figures\\army-advantages.dat", "", Records::byHeader, 3, 7, true,
                                         kAdvantageFields, {}};

} // namespace vallorn::layout
