// SPDX-License-Identifier: GPL-2.0-or-later
// Readers of the terrain, unit, building and advantage tables.
#include "data/map_tables.h"

#include "data/startup_files.h"
#include "data/table_lookup.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>

namespace vallorn {

namespace {
// The tables' names in the places their conversion errors name.
constexpr std::string_view kTerrainFile = shownFileName(tablefile::kLandscapeConfig);
constexpr std::string_view kUnitFile = shownFileName(tablefile::kFiguresConfig);
constexpr std::string_view kBuildingFile = shownFileName(tablefile::kObjectsConfig);
constexpr std::string_view kAdvantageFile = shownFileName(tablefile::kAdvantages);
} // namespace

int findTerrain(const LineStore& landconfig, std::string_view code) {
    return findRecord(landconfig, code);
}

// Only whole records count: 20 lines give 20 div 6 = 3, and the two left over are ignored.
int terrainRecordCount(const LineStore& landconfig) {
    return landconfig.Count() / terrain::kLines;
}

std::int64_t terrainWalkingSpeed(const LineStore& landconfig, int record) {
    return numberAt(landconfig, std::int64_t{record} + terrain::kWalkingSpeed, kTerrainFile);
}

bool terrainAllowsClass(const LineStore& landconfig, int record, std::int64_t movementClass) {
    // Other classes would read the unused line or the next record.
    if (movementClass < kLandClass || movementClass > kAirClass) return false;
    return lineAt(landconfig, std::int64_t{record} + 1 + movementClass) == "1";
}

// Both flags must match exactly, so terrain open to land and water units alike does not count as
// water.
bool isWaterTerrain(const LineStore& landconfig, int record) {
    return landconfig.Get(record + terrain::kLandUnits) == "0" &&
           landconfig.Get(record + terrain::kWaterUnits) == "1";
}

bool terrainAllowsBuilding(const LineStore& landconfig, int record, bool waterCellsAllowed) {
    if (landconfig.Get(record + terrain::kLandUnits) == "1") return true;
    return waterCellsAllowed && landconfig.Get(record + terrain::kWaterUnits) == "1";
}

std::string paletteCode(std::string_view line) {
    return text::copy(line, 1, 2);
}

std::string paletteName(std::string_view line) {
    // The count exceeds what remains from character 4, which takes the whole rest: "ab  Moor"
    // gives " Moor", then "Moor".
    return text::trimLeft(text::copy(line, 4, static_cast<std::int64_t>(line.size())));
}

int findPaletteLine(const LineStore& landindex, std::string_view code) {
    // The first of two equal codes wins; a code longer than two characters can never match.
    for (int i = 0; i < landindex.Count(); ++i)
        if (paletteCode(landindex.Get(i)) == code) return i;
    return landindex.Count();
}

int findUnit(const LineStore& figuresconfig, std::string_view type) {
    return findRecord(figuresconfig, type);
}

int unitRecordCount(const LineStore& figuresconfig) {
    return figuresconfig.Count() / unit::kLines;
}

std::string rightFacingFigure(std::string_view figure) {
    // The length is made signed before 4 is taken off, so a name under four characters gives a
    // negative count, not a huge one. "elf.bmp" keeps 7 - 4 = 3 characters and becomes
    // "elf-r.bmp".
    return text::copy(figure, 1, static_cast<std::int64_t>(figure.size()) - 4) + "-r.bmp";
}

std::string bigFigure(std::string_view figure) {
    return "big-" + std::string(figure);
}

UnitStats parseUnitStats(std::string_view line) {
    UnitStats s;
    s.hitPoints = text::strToInt(text::copyView(line, 1, 3));
    s.attack = text::strToInt(text::copyView(line, 5, 3));
    s.defence = text::strToInt(text::copyView(line, 9, 3));
    s.speed = text::strToInt(text::copyView(line, 13, 3));
    return s;
}

UnitStats unitStats(const LineStore& figuresconfig, std::string_view type) {
    // The place names the type asked for, also when the table has no record of it.
    return withPlace([&] { return placeText(kUnitFile, recordHeader(type), unit::kStats); },
                     [&] {
                         return parseUnitStats(lineAt(
                             figuresconfig, std::int64_t{findUnit(figuresconfig, type)} + unit::kStats));
                     });
}

UnitType unitTypeAt(const LineStore& figuresconfig, int record) {
    const auto line = [&](int k) { return record < 0 ? std::string() : figuresconfig.Get(record + k); };
    UnitType u;
    u.type = text::copy(line(0), 2, 3);
    u.figure = line(unit::kFigure);
    u.name = line(unit::kName);
    u.movementClass = line(unit::kMovementClass);
    u.description = line(unit::kDescription);
    u.stats = line(unit::kStats);
    u.requirements = line(unit::kRequirements);
    u.goldCost = line(unit::kGoldCost);
    u.manaCost = line(unit::kManaCost);
    return u;
}

std::vector<std::string> unitDisplayNames(const LineStore& figuresconfig) {
    std::vector<std::string> names;
    for (int i = 0; i < figuresconfig.Count(); ++i) {
        const std::string& line = figuresconfig.Get(i);
        // Headers are looked for on every line, not at multiples of ten, so extra or missing lines
        // do not shift the names. The length test comes first, so line[0] exists.
        if (line.size() <= 4 || line[0] != '[') continue;
        const std::string& name = figuresconfig.Get(i + unit::kName);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

int findBuildingKind(const LineStore& objconfig, std::string_view kind) {
    return findRecord(objconfig, kind);
}

std::int64_t buildingSize(const LineStore& objconfig, std::string_view kind) {
    const int record = findBuildingKind(objconfig, kind);
    if (record >= objconfig.Count()) return 0;
    return numberAt(objconfig, std::int64_t{record} + building::kSize, kBuildingFile);
}

std::int64_t buildingWaterCells(const LineStore& objconfig, std::string_view kind) {
    return numberAt(objconfig, std::int64_t{findBuildingKind(objconfig, kind)} + building::kWaterCells,
                    kBuildingFile);
}

std::string advantageHeader(std::string_view attacker, std::string_view defender) {
    std::string header(1, '[');
    header.append(attacker).append(1, '-').append(defender).append(1, ']');
    return header;
}

namespace {
bool isAdvantageHeader(std::string_view line) {
    // The size test comes first and keeps the indexes below in range.
    if (line.size() != 9 || line[0] != '[' || line[4] != '-' || line[8] != ']') return false;
    for (const std::size_t i : {1, 2, 3, 5, 6, 7})
        if (line[i] < '0' || line[i] > '9') return false;
    return true;
}

Advantage advantageAt(const LineStore& armad, int i) {
    const std::string& header = armad.Get(i);
    return {text::copy(header, 2, 3), text::copy(header, 6, 3),
            numberAt(armad, std::int64_t{i} + 1, kAdvantageFile),
            numberAt(armad, std::int64_t{i} + 2, kAdvantageFile)};
}
} // namespace

std::vector<Advantage> advantagesFor(const LineStore& armad, std::string_view attacker,
                                     std::string_view defender) {
    const std::string header = advantageHeader(attacker, defender);
    std::vector<Advantage> found;
    // Bonuses are converted for matching headers only, so a bad number under another well-formed
    // pairing goes unnoticed here, while allAdvantages throws on it.
    for (int i = 0; i < armad.Count(); ++i)
        if (armad.Get(i) == header) found.push_back(advantageAt(armad, i));
    return found;
}

std::vector<Advantage> allAdvantages(const LineStore& armad) {
    std::vector<Advantage> found;
    for (int i = 0; i < armad.Count(); ++i)
        if (isAdvantageHeader(armad.Get(i))) found.push_back(advantageAt(armad, i));
    return found;
}

} // namespace vallorn
