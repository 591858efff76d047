// SPDX-License-Identifier: GPL-2.0-or-later
// The level test, step by step as the editor runs it: sections, version,
// troops, the footprints of three-hex buildings, buildings, win conditions
// and players. Messages are the editor's own (CP1252).
#include "leveltest/level_test.h"

#include "data/data_path.h"

#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "game/rules/hex_geometry.h"
#include "game/rules/playable_level.h"
#include "text/errors.h"
#include "text/delphi.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string_view>
#include <unordered_map>

namespace vallorn {
namespace {

using sections::isEntryKey;
using sections::MapPosition;
using text::intToStr;
using text::strToInt;

const char* const startMessage = "Starte Test. Fehler werden in dieser Liste angezeigt.";
const char* const endMessage =
    "Test beendet. Falls diese Liste keine weiteren Meldungen enth\xE4lt, ist das Level fehlerfrei.";

const std::string kNoLine;

// The section end "##", compared without measuring a C string each time.
bool isSectionEnd(const std::string& line) {
    return line.size() == 2 && line[0] == '#' && line[1] == '#';
}

// A key's position; keys of the usual form "[dd-dd]" are read directly.
MapPosition keyPosition(const std::string& key) {
    const auto digit = [&](std::size_t i) { return key[i] >= '0' && key[i] <= '9'; };
    if (key.size() == 7 && key[0] == '[' && key[3] == '-' && key[6] == ']' && digit(1) && digit(2) &&
        digit(4) && digit(5))
        return {(key[1] - '0') * 10 + (key[2] - '0'), (key[4] - '0') * 10 + (key[5] - '0')};
    return sections::parseCellKey(key);
}

class LevelTest {
  public:
    LevelTest(LevelDocument& level, const LevelTestTables& tables) : level_(level), tables_(tables) {}

    std::vector<std::string> run() {
        add(startMessage);
        level_.SetSectionLine(sections::kValidLevel, sections::validlevel::kFlag,
                              std::string(sections::validlevel::kTestedWithFindings));
        if (level_.Count() <= 125) {
            add("Datei ist fehlerhaft oder es wurde kein neues Level erstellt.");
            return messages_;
        }
        if (!sectionsPresent()) return messages_;
        // Without its section the flag cannot be stored, so the level would never count as tested.
        if (!hasValidLevel_)
            add("Der Abschnitt [valid-level] fehlt, das Level kann nicht als getestet markiert werden");
        try {
            checkVersion();
            checkTroops();
            buildObjectList();
            checkBuildings();
            checkWinConditions();
            checkPlayers();
        } catch (const ConversionError& e) {
            // A number the steps above read is none: the test ends at the
            // place it was reading, the flag stays "e".
            add("In " + place() + ": " + e.what());
            return messages_;
        } catch (const TestEnded&) {
            return messages_;
        }
        // The faults that would stop the game's start or first round follow
        // the findings above, so those keep their order and the closing line
        // still closes the whole list.
        for (std::string& finding : rules::levelFindings(level_, data_, false, true, std::move(entries_)))
            add(std::move(finding));
        add(endMessage);
        if (levelTestPassed(messages_))
            level_.Put(sectionAt(sections::kValidLevel) + sections::validlevel::kFlag,
                       std::string(sections::validlevel::kTestedClean));
        return messages_;
    }

  private:
    // Thrown after the finding that ends the test was added.
    struct TestEnded {};

    void add(std::string message) { messages_.push_back(std::move(message)); }

    // Where the step that ended with a conversion error was reading.
    std::string place() const {
        std::string where(section_);
        if (entry_ != nullptr) where += ", Eintrag " + *entry_;
        if (line_ > 0) where += ", Zeile " + intToStr(line_);
        return where;
    }
    void reading(std::string_view section, int line = 0, const std::string* entry = nullptr) {
        section_ = section;
        line_ = line;
        entry_ = entry;
    }

    // The line of a header, from the one pass over the document when it was among the headers looked for.
    int sectionAt(std::string_view header) const {
        const auto known = sectionIndex_.find(header);
        return known != sectionIndex_.end() ? known->second : level_.FindSection(header);
    }

    bool sectionsPresent() {
        static const std::array<const char*, 20> headers = {
            "[landscape]",  "[winlevel]",       "[player-1]",    "[player-2]",    "[player-3]",
            "[player-4]",   "[player-5]",       "[player-6]",    "[player-7]",    "[player-8]",
            "[player-9]",   "[player-options]", "[objects]",     "[army]",        "[player-colors]",
            "[level-info]", "[description]",    "[ai-settings]", "[valid-level]", "[develop-disallow]"};
        constexpr std::size_t optional = 3; // the sections a level of version "001" lacks
        // One pass over the document finds them all.
        const std::vector<int> found =
            level_.FindSections(std::vector<std::string>(headers.begin(), headers.end()));
        hasValidLevel_ = found[18] < level_.Count();
        // The test changes no section structure, so these indexes hold to its end.
        for (std::size_t i = 0; i < headers.size(); ++i)
            sectionIndex_.emplace(headers[i], found[i]);
        std::string missing;
        bool requiredMissing = false;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            if (found[i] < level_.Count()) continue;
            missing += std::string(", ") + headers[i];
            if (i < headers.size() - optional) requiredMissing = true;
        }
        if (!requiredMissing) return true;
        add("Folgende Abschnitte fehlen in der Datei " + missing);
        add("Solange nicht alle Abschnitte vorhanden sind, wird der Test hier abgebrochen");
        return false;
    }

    void checkVersion() {
        reading(sections::kLevelInfo, sections::levelinfo::kVersion);
        const std::int64_t version =
            strToInt(level_.Get(sectionAt(sections::kLevelInfo) + sections::levelinfo::kVersion));
        if (version < 2) add("Das Level wurden mit einem veralteten Konstruktor erstellt.");
        if (version > 2)
            add("Das Level wurden mit einem neuerem Konstruktor als den, den sie gerade benutzen erstellt.");
    }

    // How often each entry key stands in the list before its "##": a key is
    // doubled at every occurrence but its last, found by counting down
    // instead of comparing every pair.
    class Repeats {
      public:
        // Keys of the usual form "[dd-dd]" are counted in a table of all
        // 10,000 of them; any other key by its text. The views point into
        // `lines`, which outlives the counter.
        explicit Repeats(std::span<const std::string> lines) : usual_(kUsualKeys, 0) {
            for (std::size_t j = 1; j < lines.size() && !isSectionEnd(lines[j]); ++j)
                if (isEntryKey(lines[j])) count(lines[j]);
        }
        Repeats() : usual_(kUsualKeys, 0) {}
        // Counts one occurrence; the key's text must outlive the counter.
        void count(const std::string& key) {
            const int usual = usualIndex(key);
            if (usual >= 0)
                ++usual_[static_cast<std::size_t>(usual)];
            else
                ++other_[key];
        }
        // Called once per occurrence, top down: whether a later line equals it.
        bool repeatedLater(const std::string& key) {
            const int usual = usualIndex(key);
            return (usual >= 0 ? --usual_[static_cast<std::size_t>(usual)] : --other_[key]) > 0;
        }

      private:
        static constexpr int kUsualKeys = 10000;
        static int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }
        static int usualIndex(std::string_view key) {
            if (key.size() != 7 || key[0] != '[' || key[3] != '-' || key[6] != ']') return -1;
            const int d[4] = {digit(key[1]), digit(key[2]), digit(key[4]), digit(key[5])};
            if (d[0] < 0 || d[1] < 0 || d[2] < 0 || d[3] < 0) return -1;
            // Row first: the game keeps "[army]" in row order, so the entries
            // of one row count in neighbouring slots.
            return ((d[2] * 10 + d[3]) * 10 + d[0]) * 10 + d[1];
        }
        std::vector<int> usual_;
        std::unordered_map<std::string_view, int> other_;
    };

    // The lines from the section's header through its "##" (or the
    // document's end), read in place: "[army]" can hold tens of thousands.
    std::span<const std::string> sectionLines(std::string_view header) const {
        const LineView all = level_.lines();
        const std::size_t first = std::min(static_cast<std::size_t>(sectionAt(header)), all.size());
        std::size_t end = first;
        while (end < all.size() && !isSectionEnd(all[end]))
            ++end;
        if (end < all.size()) ++end;
        return std::span<const std::string>(all).subspan(first, end - first);
    }

    void checkTroops() {
        // "[army]" can hold tens of thousands of lines: its entry keys come
        // from the document's structure index, one walk over them counts the
        // keys and owners and gathers the entries' own findings, the checks
        // then go over the keys again. Every line is read in place.
        reading(sections::kArmy);
        const int header = sectionAt(sections::kArmy);
        const rules::SectionEntries army = rules::sectionEntries(level_, header);
        Repeats repeats;
        for (std::size_t j = 0; j < army.keys.size(); ++j) {
            const std::size_t i = army.keys[j];
            repeats.count(army.body[i]);
            noteOwner(army.body, i);
            entries_.troop(army.body, i, army.next(j));
        }
        const LineView lines = level_.lines();
        for (const std::size_t i : army.keys) {
            const std::string& key = army.body[i];
            entry_ = &key;
            if (repeats.repeatedLater(key)) add("An Position " + key + " befindet sich mehr als eine Truppe");
            const MapPosition p = keyPosition(key);
            // A readable cell never gives the code of an unreadable one, so the
            // second look is only needed for that code.
            const std::string_view code = grid_.code(p);
            if (code == sections::kUnreadableTerrain && !grid_.contains(p)) {
                add("Die Einheit " + key +
                    " liegt au\xDF"
                    "erhalb des Spielfeldes");
                continue;
            }
            const int terrain = terrainRecord(code);
            // The line after the key, the section's "##" for a key at its end.
            const std::string& type = lineAt(lines, std::int64_t{header} + 2 + static_cast<std::int64_t>(i));
            const std::int64_t movementClass = unitMovementClass(key, type);
            if (!terrainAllowsClass(tables_.landconfig, terrain, movementClass))
                add("Die Einheit " + key + " darf sich nicht auf Gel\xE4nde Typ [ " + std::string(code) +
                    " ] befinden");
        }
    }

    // Entry line +2 "1" to "9" of an entry in "[army]" or "[objects]" names
    // a player who owns something.
    void noteOwner(std::span<const std::string> body, std::size_t keyIndex) {
        const std::string& owner =
            keyIndex + sections::army::kOwner < body.size() ? body[keyIndex + sections::army::kOwner] : kNoLine;
        if (owner.size() == 1 && owner[0] >= '1' && owner[0] <= '9')
            owning_[static_cast<std::size_t>(owner[0] - '0')] = true;
    }

    // The terrain code at a position, as the game reads it.
    std::string terrainAt(MapPosition p) const { return grid_.at(p); }

    // The terrain record of a code, looked up once per code.
    int terrainRecord(std::string_view code) {
        if (const int* known = terrainRecords_.find(code)) return *known;
        const int record = findTerrain(tables_.landconfig, code);
        terrainRecords_.keep(code, record);
        return record;
    }

    // Line +3 of the unit type's record, looked up once per type.
    std::int64_t unitMovementClass(const std::string& key, const std::string& type) {
        if (const std::int64_t* known = movementClasses_.find(type)) return *known;
        const int record = findUnit(tables_.figuresconfig, type);
        if (record >= tables_.figuresconfig.Count()) {
            add("Die Einheit " + key + " hat den Typ [" + type + "], den es in figures\\config.dat nicht gibt");
            throw TestEnded{};
        }
        const std::int64_t movementClass =
            numberAt(tables_.figuresconfig, std::int64_t{record} + unit::kMovementClass);
        movementClasses_.keep(type, movementClass);
        return movementClass;
    }

    bool coversThreeHexes(const std::string& type) const {
        return rules::coversThreeHexes(tables_.objconfig, type);
    }

    // The "[objects]" lines plus a footprint entry (type 5, owner 9) for each
    // extra hex of a three-hex building, closed by "##".
    void buildObjectList() {
        reading(sections::kObjects);
        const std::span<const std::string> objects = sectionLines(sections::kObjects);
        objects_.assign(objects.begin(), objects.end());
        if (!objects_.empty() && objects_.back() == "##") objects_.pop_back();
        for (std::size_t i = 1; i < objects_.size() && i <= 10000 && !isSectionEnd(objects_[i]); ++i) {
            // A copy: the footprints appended below may move the list's lines.
            const std::string key = objects_[i];
            if (!isEntryKey(key)) continue;
            const std::string type = i + 1 < objects_.size() ? objects_[i + 1] : "";
            entryKey_ = key;
            entry_ = &entryKey_;
            if (!coversThreeHexes(type)) continue;
            const MapPosition p = keyPosition(key);
            if (p.y - 2 < 0) {
                add("Ein Teil des Objektes " + key +
                    " liegt au\xDF"
                    "erhalb des Spielfeldes");
                break;
            }
            const rules::BuildingHexes hexes = rules::buildingHexes(p);
            const MapPosition top = hexes.above;
            const MapPosition side = hexes.upperRight;
            // A building at the right edge reaches past its row; its own key
            // is reported by the building step when it lies off the map.
            if (grid_.contains(p) && (!grid_.contains(top) || !grid_.contains(side)))
                add("Ein Teil des Objektes " + key +
                    " liegt au\xDF"
                    "erhalb des Spielfeldes");
            if (grid_.contains(top)) appendFootprint(top.x, top.y);
            if (grid_.contains(side)) appendFootprint(side.x, side.y);
        }
        objects_.push_back("##");
    }

    void appendFootprint(std::int64_t x, std::int64_t y) {
        for (const std::string& line :
             {LevelDocument::CellKey(x, y), std::string("5"), std::string("9"), std::string("#")})
            objects_.push_back(line);
    }

    bool isWater(const std::string& code) const {
        return isWaterTerrain(tables_.landconfig, findTerrain(tables_.landconfig, code));
    }

    void checkBuildings() {
        reading(sections::kObjects);
        Repeats repeats(objects_);
        for (std::size_t i = 1; i < objects_.size() && !isSectionEnd(objects_[i]); ++i) {
            const std::string& key = objects_[i];
            if (!isEntryKey(key)) continue;
            entry_ = &key;
            const bool repeated = repeats.repeatedLater(key);
            const std::string type = i + 1 < objects_.size() ? objects_[i + 1] : "";
            const MapPosition p = keyPosition(key);
            if (!grid_.contains(p)) {
                add("Das Geb\xE4ude " + key +
                    " liegt au\xDF"
                    "erhalb des Spielfeldes");
                if (repeated) add("An Position " + key + " befindet sich mehr als ein Geb\xE4ude");
                continue;
            }
            const std::string code = terrainAt(p);
            const int terrain = findTerrain(tables_.landconfig, code);
            if (!terrainAllowsBuilding(tables_.landconfig, terrain, false)) {
                // The object record is read only for a cell that is not land.
                const bool waterAllowed = terrainAllowsBuilding(tables_.landconfig, terrain, true) &&
                                          buildingWaterCells(tables_.objconfig, type) > 0;
                if (!waterAllowed)
                    add("Das Geb\xE4ude " + key + " darf sich nicht auf Gel\xE4nde Typ [ " + code +
                        " ] befinden");
            }
            if (coversThreeHexes(type)) {
                int water = isWater(code) ? 1 : 0;
                if (p.y - 2 < 0) return;
                const rules::BuildingHexes hexes = rules::buildingHexes(p);
                water += isWater(terrainAt(hexes.above)) ? 1 : 0;
                water += isWater(terrainAt(hexes.upperRight)) ? 1 : 0;
                const std::int64_t allowed = buildingWaterCells(tables_.objconfig, type);
                if (water > allowed)
                    add("Das Geb\xE4ude " + key + " darf sich maximal mit " + intToStr(allowed) +
                        " Stellen auf Wasser befinden, es sind jedoch " + intToStr(water) + " Stellen");
            }
            if (repeated) add("An Position " + key + " befindet sich mehr als ein Geb\xE4ude");
        }
    }

    void checkWinConditions() {
        namespace winlevel = sections::winlevel;
        auto line = [&](int k) -> const std::string& {
            reading(sections::kWinLevel, k);
            return level_.SectionLine(sections::kWinLevel, k);
        };
        if (line(winlevel::kGoldGoalActive) == "0" && line(winlevel::kManaGoalActive) == "0" &&
            line(winlevel::kTechnologyGoalActive) == "0" && line(winlevel::kPlayersLeftGoalActive) == "0" &&
            line(winlevel::kAllianceVictory) == "0")
            add("Es wurde keine Gewinnbedingung definiert -> Endlos Spiel");
        if (line(winlevel::kGoldGoalActive) == "1" && strToInt(line(winlevel::kGoldGoal)) < 1)
            add("Resource 1 ist als Gewinnbedingung festgelegt, die Menge betr\xE4gt jedoch 0");
        if (line(winlevel::kManaGoalActive) == "1" && strToInt(line(winlevel::kManaGoal)) < 1)
            add("Resource 2 ist als Gewinnbedingung festgelegt, die Menge betr\xE4gt jedoch 0");
        if (line(winlevel::kTechnologyGoalActive) == "1") {
            if (technologyIndexByNumber(tables_.tecno, line(winlevel::kTechnologyGoal)) < 0)
                add("Die als Gewinnbedingung definierte Technologie existiert \xFC"
                    "berhaupt nicht");
        }
        if ((line(winlevel::kPlayersLeftGoalActive) == "1" || line(winlevel::kAllianceVictory) == "1") &&
            level_.SectionLine(sections::kPlayerOptions, sections::playeroptions::kPlayersTakingPart) == "1")
            add("Nur ein Spieler im Level. B\xFCndnissieg bz. das Vernichten von Gegnern als Gewinnbedingung "
                "ist "
                "sinnlos");
    }

    // The owners of "[objects]" entries join those noted while the troops
    // were checked, and the findings of the entries are gathered on the way.
    void noteBuildingOwners() {
        const rules::SectionEntries objects = rules::sectionEntries(level_, sectionAt(sections::kObjects));
        for (std::size_t j = 0; j < objects.keys.size(); ++j) {
            noteOwner(objects.body, objects.keys[j]);
            entries_.building(objects.body, objects.keys[j], objects.next(j));
        }
    }

    void checkPlayers() {
        // A level has nine player sections; a larger count names no more players.
        reading(sections::kPlayerOptions, sections::playeroptions::kPlayersTakingPart);
        const std::int64_t players = std::min<std::int64_t>(
            strToInt(level_.SectionLine("[player-options]", 1)), sections::kPlayerCount);
        noteBuildingOwners();
        for (std::int64_t q = 1; q <= players; ++q) {
            const std::string player = intToStr(q);
            if (!owning_[static_cast<std::size_t>(q)])
                add("Spieler " + player + " hat weder Einheiten noch Geb\xE4ude");
        }
    }

    LevelDocument& level_;
    const LevelTestTables& tables_;
    const rules::LevelDataSet data_{tables_.landconfig, tables_.figuresconfig, tables_.objconfig,
                                    tables_.dataRoot};
    rules::EntryFindings entries_{level_, data_, true};
    sections::TerrainGrid grid_{level_};
    rules::CodeCache<std::int64_t> movementClasses_;
    rules::CodeCache<int> terrainRecords_;
    bool hasValidLevel_ = false;
    std::string_view section_;
    int line_ = 0;
    const std::string* entry_ = nullptr;
    std::string entryKey_; // the entry being read when its line may move
    std::array<bool, 10> owning_{}; // players 1 to 9 owning an entry of "[army]" or "[objects]"
    std::map<std::string_view, int> sectionIndex_;
    std::vector<std::string> objects_;
    std::vector<std::string> messages_;
};

} // namespace

LevelTestTables LevelTestTables::load(const std::filesystem::path& dataDir) {
    LevelTestTables tables;
    tables.landconfig.LoadFromFile(resolveDataPath(dataDir, "landscape\\config.dat"));
    tables.figuresconfig.LoadFromFile(resolveDataPath(dataDir, "figures\\config.dat"));
    tables.objconfig.LoadFromFile(resolveDataPath(dataDir, "figures\\config-objects.dat"));
    tables.tecno.LoadFromFile(resolveDataPath(dataDir, "data\\tecno.dat"));
    // The game draws every tile and figure from this folder too.
    tables.dataRoot = dataDir;
    return tables;
}

std::vector<std::string> runLevelTest(LevelDocument& level, const LevelTestTables& tables) {
    return LevelTest(level, tables).run();
}

bool isLevelTestFrame(const std::string& message) {
    return message == startMessage || message == endMessage;
}

bool levelTestPassed(const std::vector<std::string>& messages) {
    // A test that a finding ended early also holds two lines (the start and
    // that finding): only the closing line makes the two a pass.
    return messages.size() == 2 && messages.back() == endMessage;
}

} // namespace vallorn
