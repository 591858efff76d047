// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the table readers of data/ and the rule helpers of game/rules/
// over fuzzed tables and a fuzzed level document. The input is split at lines
// "%%" (ended by LF or CR LF) into the tables (in the order of kSlots) and the
// level document; every reader is then run over what it got. Errors of the project's own types are
// the expected outcome of bad data.
#include "data/economy_tables.h"
#include "data/game_tables.h"
#include "data/map_tables.h"
#include "data/options_file.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "game/rules/army_entries.h"
#include "game/rules/document_lookups.h"
#include "game/rules/hex_geometry.h"
#include "game/rules/strength_rules.h"
#include "game/rules/unit_terrain_rules.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

using namespace vallorn;

namespace {
// Cuts one fuzz input into eleven table texts and a level document, then drives the readers over
// them in three passes: economy, map and rulesOver. All three share one number built from the
// first bytes of the input, which serves as index, size, position and amount. The tables are const
// throughout, while rulesOver gets the level as a mutable object. The order of the entries here is
// the input format: moving one sends the parts of existing inputs to other tables.
constexpr std::array<LineStore GameTables::*, 11> kSlots{
    &GameTables::uniconf,    &GameTables::tecno,     &GameTables::technodc,      &GameTables::citytec,
    &GameTables::mengen,     &GameTables::obset,     &GameTables::figuresconfig, &GameTables::objconfig,
    &GameTables::landconfig, &GameTables::landindex, &GameTables::armad,
};

// Swallows VallornError alone, so any other exception leaves the fuzz entry point and ends the
// run. A call made without this wrapper ends the run even on a VallornError. Wrapping calls
// separately matters: inside one lambda the first error skips whatever follows it.
template <typename F> void attempt(F&& f) {
    try {
        f();
    } catch (const VallornError&) {
    }
}

// A few numbers the input chooses, so that thresholds and sizes get probed.
std::int64_t numberFrom(std::string_view text, std::size_t at) {
    // Big-endian over at most eight bytes: "AB" gives 0x4142, or 16706, and empty text gives 0.
    // The shifting is done unsigned, and the result turns negative only with eight bytes whose
    // first is 0x80 or more.
    std::uint64_t n = 0;
    for (std::size_t k = 0; k < 8 && at + k < text.size(); ++k)
        n = n << 8 | static_cast<unsigned char>(text[at + k]);
    return static_cast<std::int64_t>(n);
}

void economy(const GameTables& t, std::int64_t n) {
    for (std::int64_t kind : {std::int64_t{0}, std::int64_t{1}, std::int64_t{4}, n})
        attempt([&] { buildingFigure(t.uniconf, kind); });
    const int technologies = technologyCount(t.tecno);
    // The count depends on the input, so the cap bounds the work per run. With attempt inside the
    // loop, one bad record does not keep the later ones from being read.
    for (int k = 0; k < technologies && k < 64; ++k)
        attempt([&] {
            const Technology tech = technologyAt(t.tecno, k);
            tech.researchableWith("001;002;");
            technologyIndexByNumber(t.tecno, tech.number);
            technologyDescription(t.technodc, tech.number);
            tech.costPoints();
        });
    for (const int record : extensionRecords(t.citytec)) {
        const std::string& header = t.citytec.Get(record);
        isExtensionHeader(header);
        const std::string number = extensionNumber(header);
        // Nothing here compares the index with the table's line count, and the read is outside
        // attempt.
        for (const std::string_view slot : requirementSlots(t.citytec.Get(record + citytec::kRequirements)))
            requirementMet(slot, number, "001;");
        // Passes a list that names the same extension twice, so a number "007" arrives as
        // "007;007".
        attempt([&] { settlementOutput(t.citytec, t.uniconf, n, number + ";" + number); });
    }
    // Here the list is a raw line of another table, so it need not have the form of a list at all.
    attempt([&] { settlementOutput(t.citytec, t.uniconf, n, t.uniconf.Get(0)); });
    for (std::int64_t kind = 0; kind <= 5; ++kind)
        findBuildingSettings(t.obset, kind);
    for (std::int64_t count : {std::int64_t{0}, std::int64_t{5}, std::int64_t{1000}, n})
        attempt([&] { armySizeWord(t.mengen, count); });
    for (std::int64_t experience : {std::int64_t{0}, n})
        attempt([&] { withExperience(t.uniconf, uniconf::kAttackExperienceDivisor, n, experience); });
}

void map(const GameTables& t, std::int64_t n) {
    for (const std::string& line : t.landindex.lines()) {
        const std::string code = paletteCode(line);
        paletteName(line);
        findPaletteLine(t.landindex, code);
        // The code comes from one table and is looked up in another, which the input fills
        // independently. Whatever findTerrain returns for an unknown code goes unchecked into the
        // terrain helpers below.
        const int record = findTerrain(t.landconfig, code);
        attempt([&] { terrainWalkingSpeed(t.landconfig, record); });
        for (std::int64_t c : {std::int64_t{0}, std::int64_t{1}, std::int64_t{3}, n})
            terrainAllowsClass(t.landconfig, record, c);
        isWaterTerrain(t.landconfig, record);
        terrainAllowsBuilding(t.landconfig, record, true);
    }
    terrainRecordCount(t.landconfig);
    const int units = unitRecordCount(t.figuresconfig);
    for (int i = 0; i < units && i < 64; ++i) {
        // unitTypeAt takes a line index, not a record number, hence the multiplication.
        const UnitType type = unitTypeAt(t.figuresconfig, i * unit::kLines);
        type.rightFigure();
        type.bigPicture();
        findUnit(t.figuresconfig, type.type);
        attempt([&] { unitStats(t.figuresconfig, type.type); });
        attempt([&] { parseUnitStats(type.stats); });
    }
    unitDisplayNames(t.figuresconfig);
    for (const std::string& kind : {std::string("1"), std::string("4"), text::intToStr(n)}) {
        findBuildingKind(t.objconfig, kind);
        attempt([&] { buildingSize(t.objconfig, kind); });
        attempt([&] { buildingWaterCells(t.objconfig, kind); });
    }
    // One attempt spans the whole loop because allAdvantages may throw as well; an error for one
    // pair therefore drops the remaining pairs.
    attempt([&] {
        for (const Advantage& a : allAdvantages(t.armad))
            advantagesFor(t.armad, a.attacker, a.defender);
    });
    for (int i = 0; i < t.uniconf.Count() && i < 32; ++i) {
        // The keys are the table's own lines, so the searches are given text that does occur in
        // it.
        findRecord(t.uniconf, t.uniconf.Get(i));
        findLine(t.uniconf, t.uniconf.Get(i));
        isNoRequirement(t.uniconf.Get(i));
        attempt([&] { numberAt(t.uniconf, i); });
    }
    readOptions(t.technodc);
    // writeOptions needs a store it can modify; the copy leaves the const table as it was for
    // rulesOver.
    LineStore options = t.technodc;
    OptionStates states{};
    states[option::kSound] = true;
    writeOptions(options, states);
}

void rulesOver(LevelDocument& level, const GameTables& t, std::int64_t n) {
    std::string said;
    rules::Options options;
    options.debug = true;
    // Both callbacks append to `said` by reference, so it has to be declared before ctx and
    // outlive it.
    rules::RulesContext ctx{level, t, options, [&](const std::string& s) { said += s; },
                            [&](const std::string& s) { said += s; }};
    rules::armysection(ctx);
    rules::objectssection(ctx);
    rules::winlevelsection(ctx);
    rules::diplomacysection(ctx);
    rules::playeroptionssection(ctx);
    rules::gameoptionssection(ctx);
    rules::levelinfoline(ctx);
    rules::validlevelline(ctx);
    attempt([&] {
        const sections::MapDimensions d = sections::mapDimensions(level);
        sections::onMap(d, {n, n >> 8});
    });
    for (std::int64_t p = 0; p <= 9; ++p) {
        rules::playersection(ctx, p);
        rules::developdisallowline(ctx, p);
        // Pairs 0 to 9 with 0, 7, 4, 1, 8, 5, 2, 9, 6, 3: only 0 and 5 meet themselves.
        rules::isallied(ctx, p, (p * 7) % 10);
        attempt([&] { rules::playerstrength(ctx, p); });
    }
    // The upper half of n is 0 for inputs of up to four bytes.
    rules::isallied(ctx, n, n >> 32);
    lineAt(level, n);
    const std::string a = level.Get(static_cast<int>(n & 15));
    const std::string b = level.Get(static_cast<int>((n >> 4) & 15));
    const std::string x = a.substr(0, 2);
    const std::string y = b.substr(0, 2);
    // Positions from the document's own keys, and far off the map.
    const sections::MapPosition from{(n & 0xFF) - 2, ((n >> 8) & 0xFF) - 2};
    // Small inputs keep this near the origin: n = 5 gives {5, 0}.
    const sections::MapPosition far{n, n >> 8};
    attempt([&] { sections::parseCellKey(a); });
    rules::findarmy(ctx, from);
    rules::findobject(ctx, far);
    sections::terrainAt(level, from);
    sections::terrainAt(level, far);
    attempt([&] { buildingSize(t.objconfig, x); });
    attempt([&] { unitStats(t.figuresconfig, x + y.substr(0, 1)); });
    attempt([&] { rules::movecost(ctx, x); });
    attempt([&] { rules::landallowedmove(ctx, x, a); });
    attempt([&] { rules::canarmyenter(ctx, from, far); });
    attempt([&] { rules::combatvalues(ctx, a, b, n, n >> 16, n >> 8, n >> 24); });
    attempt([&] { rules::troopstrength(ctx, a, n); });
    // Each step ranges from -1 to 2, so 2 goes beyond a single step.
    attempt([&] { rules::stepdirection(ctx, (n & 3) - 1, ((n >> 2) & 3) - 1, far); });
    attempt([&] { rules::hexdistance(a, b); });
    attempt([&] { rules::isneighbour(ctx, n, n >> 8, n >> 16, n >> 24); });
    sections::positionText(n);
    sections::isEntryKey(a);
    // The calls that edit the level come last, so that the readers above see the document as the
    // input gave it.
    attempt([&] { rules::sortarmies(ctx); });
    attempt([&] { rules::insertarmy(ctx, from, "001", n & 9, n >> 8, "0000", "0", "020"); });
    attempt([&] { rules::deleteentry(ctx, static_cast<int>(n & 63)); });
}

// The next separator at or after `from`: a line "%%" ended by "\n" or "\r\n"
// (the data files' own line end). Gives the offset where the part before it
// ends and the offset where the next part begins; npos when there is none.
std::pair<std::size_t, std::size_t> nextSeparator(std::string_view input, std::size_t from) {
    // `from` is the start of a line: the input's, or the one after a separator.
    for (std::size_t at = from; at < input.size();) {
        // `at` is at a line start, so "a%%" does not count. Near the end substr just returns fewer
        // characters, so a final "%%" without a line end is ordinary text.
        if (input.substr(at, 3) == "%%\n") return {at, at + 3};
        if (input.substr(at, 4) == "%%\r\n") return {at, at + 4};
        const std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) break;
        // Moving to the character after the LF keeps `at` on a line start.
        at = end + 1;
    }
    return {std::string_view::npos, std::string_view::npos};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    GameTables tables;
    LevelDocument level;
    std::size_t start = 0;
    for (LineStore GameTables::*slot : kSlots) {
        // For "a\n%%\nb" this yields 2 and 5: the table gets "a\n" with its line end, and the next
        // part starts at "b".
        const auto [cut, next] = nextSeparator(input, start);
        // With no separator left, this slot takes the rest, the later slots stay empty and so does
        // the level.
        if (cut == std::string_view::npos) {
            (tables.*slot).SetText(input.substr(start));
            start = input.size();
            break;
        }
        (tables.*slot).SetText(input.substr(start, cut - start));
        start = next;
    }
    // After eleven separators everything left belongs to the level, further "%%" lines included. A
    // start equal to the size is valid for substr and gives empty text.
    level.SetText(input.substr(start));
    const std::int64_t n = numberFrom(input, 0);
    economy(tables, n);
    map(tables, n);
    rulesOver(level, tables, n);
    return 0;
}
