// SPDX-License-Identifier: GPL-2.0-or-later
// The checks a level or saved game passes before it is previewed as playable
// and started, and the findings of a level against a data set.
#include "game/rules/playable_level.h"

#include "data/data_path.h"
#include "data/map_tables.h"
#include "document/sections.h"
#include "game/rules/movement_tables.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace vallorn::rules {
namespace {

using text::intToStr;

const std::array<std::string_view, 6> kGameSections = {sections::kLandscape,     sections::kWinLevel,
                                                       sections::kPlayerOptions, sections::kObjects,
                                                       sections::kArmy,          sections::kPlayerColors};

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
    // The 9 in the message is written out, not taken from kPlayerCount, so the two have to change
    // together.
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

// The movement tables refuse a larger map with their own message, before
// they allocate anything.
void requireTableSize(const LevelDocument& level) {
    const sections::MapDimensions map = sections::mapDimensions(level);
    if (map.cellsPerRow() > MovementTables::kMaxColumns || map.gridRows() / 2 > MovementTables::kMaxRows)
        MovementTables().reset(map.cellsPerRow(), map.gridRows() / 2);
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

const std::string kNoLine;

// A number the game reads: a finding naming its place in `out` when it is
// none. The place is worded only for a finding: tens of thousands of lines
// convert.
template <typename Place>
bool number(std::vector<std::string>& out, const std::string& text, Place place, std::int64_t& value) {
    if (readNumber(text, value)) return true;
    out.push_back("In " + place() + ": '" + text::visibleText(text) + "' ist kein g\xFCltiger Integerwert");
    return false;
}
template <typename Place> void number(std::vector<std::string>& out, const std::string& text, Place place) {
    std::int64_t value = 0;
    number(out, text, place, value);
}

// The findings of one level, collected section by section.
class LevelFindings {
  public:
    LevelFindings(const LevelDocument& level, const LevelDataSet& data) : level_(level), data_(data) {}

    // `entries` holds the findings of the entries when the caller walked
    // them; otherwise the walk is made here.
    std::vector<std::string> run(bool savedGame, bool withNumbers, EntryFindings* entries) {
        withNumbers_ = withNumbers;
        // Without its sections, player count and map nothing else can be read.
        if (!refusal([&] { requirePlayable(level_, savedGame); })) return findings_;
        players_ = text::strToInt(
            level_.SectionLine(sections::kPlayerOptions, sections::playeroptions::kPlayersTakingPart));
        checkHeaders();
        // The start's later steps refuse these themselves, with their own
        // dialog: the movement tables a larger map, the renderer a missing
        // tile; a terrain without its record is one no unit may enter.
        if (withNumbers_) {
            refusal([&] { requireTableSize(level_); });
            checkTerrains();
            checkNumbers();
        }
        EntryFindings own(level_, data_, withNumbers_);
        if (entries == nullptr) {
            const SectionEntries army = sectionEntries(level_, level_.FindSection(sections::kArmy));
            for (std::size_t j = 0; j < army.keys.size(); ++j)
                own.troop(army.body, army.keys[j], army.next(j));
            const SectionEntries objects = sectionEntries(level_, level_.FindSection(sections::kObjects));
            for (std::size_t j = 0; j < objects.keys.size(); ++j)
                own.building(objects.body, objects.keys[j], objects.next(j));
            entries = &own;
        }
        for (std::vector<std::string>* found : {&entries->troops, &entries->buildings})
            for (std::string& finding : *found)
                add(std::move(finding));
        return findings_;
    }

  private:
    void add(std::string finding) { findings_.push_back(std::move(finding)); }

    // Runs a check that throws its finding; false when it did.
    template <typename Check> bool refusal(Check check) {
        try {
            check();
            return true;
        } catch (const VallornError& e) {
            add(e.what());
            return false;
        }
    }

    template <typename Place> void number(const std::string& text, Place place) {
        rules::number(findings_, text, place);
    }

    // Headers are looked up by their first line, so one that stands twice
    // hides the second; a description line of that shape is found in its place.
    void checkHeaders() {
        std::unordered_map<std::string_view, int> counts;
        for (std::string_view header :
             {sections::kLandscape, sections::kDescription, sections::kWinLevel, sections::kPlayerOptions,
              sections::kObjects, sections::kArmy, sections::kPlayerColors, sections::kLevelInfo,
              sections::kAiSettings, sections::kValidLevel, sections::kDevelopDisallow,
              sections::kGameOptions, sections::kDiplomacy, sections::kOrigMap})
            counts.emplace(header, 0);
        for (int n = 1; n <= sections::kPlayerCount; ++n) {
            playerHeaders_[static_cast<std::size_t>(n - 1)] = sections::playerHeader(n);
            counts.emplace(playerHeaders_[static_cast<std::size_t>(n - 1)], 0);
        }
        // Every header is a bracket line: the document's index of those holds them all.
        const LineView all = level_.lines();
        for (const int i : level_.bracketLines()) {
            const std::string& line = all[static_cast<std::size_t>(i)];
            if (line.size() < 3 || line.back() != ']') continue;
            const auto found = counts.find(line);
            if (found != counts.end()) ++found->second;
        }
        const int description = level_.FindSection(sections::kDescription);
        for (const auto& [header, count] : counts)
            if (count > 1)
                doubled_.push_back("Der Abschnitt " + std::string(header) + " steht " + intToStr(count) +
                                   "-mal in der Datei");
        std::sort(doubled_.begin(), doubled_.end());
        for (std::string& finding : doubled_)
            add(std::move(finding));
        const LineView lines = level_.lines();
        for (std::size_t i = static_cast<std::size_t>(description) + 1;
             i < lines.size() && lines[i] != sections::kSectionEnd; ++i)
            if (sections::readsAsStructure(lines[i]))
                add("Zeile " + intToStr(static_cast<std::int64_t>(i) - description) +
                    " in [description] liest sich als Abschnitt: " + text::visibleText(lines[i]));
    }

    // Every terrain code of the grid has its record and its tile, reported
    // at the first row it stands in.
    void checkTerrains() {
        const sections::MapDimensions map = sections::mapDimensions(level_);
        const std::int64_t cells = map.cellsPerRow();
        const LineView lines = level_.lines();
        const std::size_t first = static_cast<std::size_t>(level_.FindSection(sections::kLandscape)) +
                                  sections::landscape::kFirstRow;
        // Every two-character code by its bytes: a grid has thousands of cells and few codes.
        std::vector<bool> seen(1 << 16, false);
        for (std::int64_t y = 0; y < map.gridRows(); ++y) {
            const std::string& row = lines[first + static_cast<std::size_t>(y)];
            for (std::int64_t cell = 0; cell < cells + (y % 2); ++cell) {
                // The code of cellTerrainCode, read in place; a cell past the
                // row's end is drawn as nothing.
                const std::size_t at = static_cast<std::size_t>(cell * sections::landscape::kCellWidth);
                if (at + 2 > row.size()) continue;
                const std::size_t bytes = static_cast<std::size_t>(static_cast<unsigned char>(row[at])) << 8 |
                                          static_cast<unsigned char>(row[at + 1]);
                if (seen[bytes]) continue;
                seen[bytes] = true;
                const std::string code = row.substr(at, 2);
                const std::string where = "Das Gel\xE4nde [" + code + "] in Kartenzeile " + intToStr(y + 1);
                if (findTerrain(data_.landconfig, code) >= data_.landconfig.Count())
                    add(where + " hat keinen Eintrag in landscape\\config.dat");
                if (!data_.dataRoot.empty() &&
                    !fileExists(resolveDataPath(data_.dataRoot, "landscape\\" + code + ".bmp")))
                    add(where + " hat kein Bild landscape\\" + code + ".bmp");
            }
        }
    }

    void checkNumbers() {
        for (std::int64_t q = 1; q <= players_; ++q) {
            const std::string& header = playerHeaders_[static_cast<std::size_t>(q - 1)];
            for (int k = sections::player::kGold; k <= sections::player::kResearchPoints; ++k)
                number(level_.SectionLine(header, k), [&] { return header + ", Zeile " + intToStr(k); });
            number(level_.SectionLine(sections::kPlayerColors, static_cast<int>(q)),
                   [&] { return "[player-colors], Zeile " + intToStr(q); });
            if (level_.FindSection(sections::kAiSettings) < level_.Count())
                number(level_.SectionLine(sections::kAiSettings, static_cast<int>(q)),
                       [&] { return "[ai-settings], Zeile " + intToStr(q); });
        }
        for (const int k :
             {sections::winlevel::kGoldGoal, sections::winlevel::kManaGoal, sections::winlevel::kPlayersLeft})
            number(level_.SectionLine(sections::kWinLevel, k),
                   [&] { return "[winlevel], Zeile " + intToStr(k); });
    }

    const LevelDocument& level_;
    const LevelDataSet& data_;
    bool withNumbers_ = true;
    std::int64_t players_ = 0;
    std::array<std::string, sections::kPlayerCount> playerHeaders_;
    std::vector<std::string> doubled_;
    std::vector<std::string> findings_;
};

} // namespace

EntryFindings::EntryFindings(const LevelDocument& level, const LevelDataSet& data, bool withNumbers)
    : data_(data), withNumbers_(withNumbers) {
    // A count that is none refuses the level before its entries' findings count.
    text::tryStrToInt(level.SectionLine(sections::kPlayerOptions, sections::playeroptions::kPlayersTakingPart),
                      players_);
}

bool EntryFindings::complete(std::vector<std::string>& out, std::span<const std::string> lines, std::size_t at,
                             std::size_t next, int length, std::string_view section) {
    // The entry's first line that is missing or the next entry's key: its
    // lines up to the "#" must all be there; the "#" itself may be a key.
    const std::size_t missing = std::min(next, lines.size()) - at;
    if (missing + 2 <= static_cast<std::size_t>(length)) {
        out.push_back("Der Eintrag " + lines[at] + " in " + std::string(section) + " ist zu kurz: Zeile " +
                      intToStr(static_cast<std::int64_t>(missing)) + " fehlt");
        return false;
    }
    const std::size_t end = at + static_cast<std::size_t>(length - 1);
    if (end < lines.size() && lines[end].size() == 1 && lines[end][0] == '#') return true;
    out.push_back("Der Eintrag " + lines[at] + " in " + std::string(section) + " endet nicht mit #");
    return false;
}

void EntryFindings::owner(std::vector<std::string>& out, const std::string& key, const std::string& text,
                          std::string_view what, std::string_view section) {
    std::int64_t player = 0;
    // Checked also without the numbers: the figures are drawn by their
    // owner's colour at the start itself.
    if (!number(out, text, [&] { return std::string(section) + ", Eintrag " + key + ", Zeile 2"; }, player))
        return;
    if (player < 1 || player > players_)
        out.push_back(std::string(what) + key + " geh\xF6rt Spieler " + intToStr(player) + ", der Level hat nur " +
                      intToStr(players_) + " Spieler");
}

void EntryFindings::troop(std::span<const std::string> army, std::size_t i, std::size_t next) {
    const std::string& key = army[i];
    if (!complete(troops, army, i, next, sections::army::kLines, sections::kArmy)) return;
    const std::string& type = army[i + sections::army::kType];
    const bool* const usable = types_.find(type);
    if (usable == nullptr)
        types_.keep(type, unitType(key, type));
    else if (!*usable)
        troops.push_back("Die Einheit " + key + " hat den Typ [" + type +
                         "], den es in figures\\config.dat nicht gibt");
    owner(troops, key, army[i + sections::army::kOwner], "Die Einheit ", sections::kArmy);
    if (withNumbers_)
        for (const int k : {sections::army::kUnits, sections::army::kExperience, sections::army::kMovementPoints})
            number(troops, army[i + static_cast<std::size_t>(k)], [&] {
                return std::string(sections::kArmy) + ", Eintrag " + key + ", Zeile " + intToStr(k);
            });
}

// A unit type's record and its two pictures; false when it has no record.
bool EntryFindings::unitType(const std::string& key, const std::string& type) {
    const int record = findUnit(data_.figuresconfig, type);
    if (record >= data_.figuresconfig.Count()) {
        troops.push_back("Die Einheit " + key + " hat den Typ [" + type +
                         "], den es in figures\\config.dat nicht gibt");
        return false;
    }
    const std::string& figure = lineAt(data_.figuresconfig, std::int64_t{record} + unit::kFigure);
    if (figure.empty()) {
        troops.push_back("Der Einheitentyp [" + type + "] hat in figures\\config.dat kein Bild");
        return true;
    }
    if (data_.dataRoot.empty()) return true;
    for (const std::string& picture : {figure, rightFacingFigure(figure)})
        if (!fileExists(resolveDataPath(data_.dataRoot, "figures\\" + picture)))
            troops.push_back("Das Bild figures\\" + picture + " des Einheitentyps [" + type + "] fehlt");
    return true;
}

void EntryFindings::building(std::span<const std::string> objects, std::size_t i, std::size_t next) {
    const std::string& key = objects[i];
    const std::string& kind = i + 1 < objects.size() ? objects[i + 1] : kNoLine;
    std::int64_t kindNumber = 0;
    const bool known = text::tryStrToInt(kind, kindNumber) && kindNumber >= sections::object::kGoldMine &&
                       kindNumber <= sections::object::kCity &&
                       findBuildingKind(data_.objconfig, kind) < data_.objconfig.Count();
    if (!known) {
        buildings.push_back("Das Geb\xE4ude " + key + " hat den Typ " + text::visibleText(kind) +
                            ", den es in figures\\config-objects.dat nicht gibt");
        return;
    }
    const bool town = kindNumber >= sections::object::kVillage;
    if (!complete(buildings, objects, i, next, town ? sections::object::kTownLines : sections::object::kMineLines,
                  sections::kObjects))
        return;
    owner(buildings, key, objects[i + sections::object::kOwner], "Das Geb\xE4ude ", sections::kObjects);
    if (town && withNumbers_)
        number(buildings, objects[i + sections::object::kInhabitants], [&] {
            return std::string(sections::kObjects) + ", Eintrag " + key + ", Zeile " +
                   intToStr(sections::object::kInhabitants);
        });
}

SectionEntries sectionEntries(const LevelDocument& level, int header) {
    SectionEntries entries;
    if (header < 0 || header >= level.Count()) return entries;
    const LineView lines = level.lines();
    // Entry keys and the closing "##" are structure lines; a key is told
    // from a shorter bracket line by the length in its tag.
    const std::vector<int>& marked = level.structureLines();
    const std::span<const std::uint64_t> tags = level.structureTags();
    const std::size_t first = static_cast<std::size_t>(header) + 1;
    std::size_t end = lines.size();
    for (auto j = static_cast<std::size_t>(std::upper_bound(marked.begin(), marked.end(), header) - marked.begin());
         j < marked.size(); ++j) {
        if (tags[j] == LineStore::sectionEndTag()) {
            end = static_cast<std::size_t>(marked[j]);
            break;
        }
        if (tags[j] >> 56 >= sections::kPositionKeyLength)
            entries.keys.push_back(static_cast<std::size_t>(marked[j]) - first);
    }
    entries.body = lines.subspan(first, end - first);
    return entries;
}

void requirePlayable(const LevelDocument& level, bool savedGame) {
    for (const std::string_view header : kGameSections)
        requireSection(level, header);
    for (int n = 1; n <= sections::kPlayerCount; ++n)
        requireSection(level, sections::playerHeader(n));
    if (savedGame) requireSection(level, sections::kGameOptions);
    requirePlayerCount(level);
    requireMap(level);
}

std::vector<std::string> levelFindings(const LevelDocument& level, const LevelDataSet& data, bool savedGame,
                                       bool withNumbers) {
    return LevelFindings(level, data).run(savedGame, withNumbers, nullptr);
}

std::vector<std::string> levelFindings(const LevelDocument& level, const LevelDataSet& data, bool savedGame,
                                       bool withNumbers, EntryFindings&& entries) {
    return LevelFindings(level, data).run(savedGame, withNumbers, &entries);
}

void requirePlayable(const LevelDocument& level, bool savedGame, const LevelDataSet& data) {
    requirePlayable(level, savedGame);
    const std::vector<std::string> findings = levelFindings(level, data, savedGame, false);
    if (!findings.empty()) throw DataError(findings.front());
}

} // namespace vallorn::rules
