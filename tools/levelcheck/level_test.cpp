// The level test, step by step as the editor runs it: sections, version,
// troops, the footprints of three-hex buildings, buildings, win conditions
// and players. Messages are the editor's own (CP1252).
#include "level_test.h"

#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "text/delphi.h"

#include <array>
#include <string_view>

namespace vallorn {
namespace {

using sections::isEntryKey;
using sections::MapPosition;
using text::intToStr;
using text::strToInt;

// This and the end message are part of the result, and levelTestPassed counts on both being there.
const char* const startMessage = "Starte Test. Fehler werden in dieser Liste angezeigt.";
const char* const endMessage =
    "Test beendet. Falls diese Liste keine weiteren Meldungen enth\xE4lt, ist das Level fehlerfrei.";

// Comparing with 0 also works for negative numbers, where an odd value leaves -1 and not 1.
bool isEven(std::int64_t v) {
    return v % 2 == 0;
}

// Holds the state of a single test run. The checks append findings to messages_ and share
// objects_, which buildObjectList fills and checkBuildings reads. Level and tables are held by
// reference and must outlive the object. A second run() would add to the messages of the first, so
// runLevelTest creates a new object each time.
class LevelTest {
  public:
    LevelTest(LevelDocument& level, const LevelTestTables& tables) : level_(level), tables_(tables) {}

    std::vector<std::string> run() {
        add(startMessage);
        // The flag is set to "with findings" before anything is checked, so a test that stops
        // early or throws does not leave an older clean mark standing. Only the end of a full run
        // replaces it.
        level_.SetSectionLine(sections::kValidLevel, sections::validlevel::kFlag,
                              std::string(sections::validlevel::kTestedWithFindings));
        if (level_.Count() <= 125) {
            add("Datei ist fehlerhaft oder es wurde kein neues Level erstellt.");
            return messages_;
        }
        // The later checks read lines at fixed places within sections, so they run only once the
        // required sections are known to exist.
        if (!sectionsPresent()) return messages_;
        checkVersion();
        checkTroops();
        // Has to come before checkBuildings, which walks objects_ and would otherwise find it
        // empty.
        buildObjectList();
        checkBuildings();
        checkWinConditions();
        checkPlayers();
        add(endMessage);
        // At this point messages_ holds the start message, the end message and whatever the checks
        // added, so the count shows whether there was a finding. The end message must already be
        // in the list.
        if (levelTestPassed(messages_))
            level_.SetSectionLine(sections::kValidLevel, sections::validlevel::kFlag,
                                  std::string(sections::validlevel::kTestedClean));
        return messages_;
    }

  private:
    void add(std::string message) { messages_.push_back(std::move(message)); }

    // A section counts as present when FindSection returns an index below Count(). Missing
    // optional sections are listed too, but only if a required one is missing as well; otherwise
    // nothing is reported.
    bool sectionsPresent() {
        static const std::array<const char*, 20> headers = {
            "[landscape]",  "[winlevel]",       "[player-1]",    "[player-2]",    "[player-3]",
            "[player-4]",   "[player-5]",       "[player-6]",    "[player-7]",    "[player-8]",
            "[player-9]",   "[player-options]", "[objects]",     "[army]",        "[player-colors]",
            "[level-info]", "[description]",    "[ai-settings]", "[valid-level]", "[develop-disallow]"};
        constexpr std::size_t optional = 3; // the sections a level of version "001" lacks
        std::string missing;
        bool requiredMissing = false;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            if (level_.FindSection(headers[i]) < level_.Count()) continue;
            missing += std::string(", ") + headers[i];
            // The optional sections are the last three of the array, indexes 17 to 19. A new
            // required header therefore has to go in before "[ai-settings]".
            if (i < headers.size() - optional) requiredMissing = true;
        }
        if (!requiredMissing) return true;
        add("Folgende Abschnitte fehlen in der Datei " + missing);
        add("Solange nicht alle Abschnitte vorhanden sind, wird der Test hier abgebrochen");
        return false;
    }

    // Only version 2 passes silently: 1 is reported as outdated and 3 as too new. Neither stops
    // the test.
    void checkVersion() {
        const std::int64_t version = strToInt(sections::levelVersion(level_));
        if (version < 2) add("Das Level wurden mit einem veralteten Konstruktor erstellt.");
        if (version > 2)
            add("Das Level wurden mit einem neuerem Konstruktor als den, den sie gerade benutzen erstellt.");
    }

    // Whether a later line of the list, before its "##", equals the line at i.
    static bool repeatedLater(const std::vector<std::string>& lines, std::size_t i) {
        // Looking only forward reports a pair once. Three equal keys give two messages, since the
        // last one has no later twin.
        for (std::size_t j = i + 1; j < lines.size() && lines[j] != "##"; ++j)
            if (lines[j] == lines[i]) return true;
        return false;
    }

    // Returns a copy with the header at index 0 and the closing "##", if there is one, at the end.
    // Callers therefore start at index 1. A section that is not found gives an empty list, and one
    // without "##" runs to the end of the document.
    std::vector<std::string> sectionLines(std::string_view header) const {
        std::vector<std::string> lines;
        for (int i = level_.FindSection(header); i < level_.Count(); ++i) {
            lines.push_back(level_.Get(i));
            if (level_.Get(i) == "##") break;
        }
        return lines;
    }

    void checkTroops() {
        const std::vector<std::string> army = sectionLines(sections::kArmy);
        for (std::size_t i = 1; i < army.size() && army[i] != "##"; ++i) {
            const std::string& key = army[i];
            // Entries are found by the shape of their key line and not by a fixed entry length, so
            // the other lines of an entry are simply passed over.
            if (!isEntryKey(key)) continue;
            if (repeatedLater(army, i)) add("An Position " + key + " befindet sich mehr als eine Truppe");
            const std::string code = terrainAt(sections::parseCellKey(key));
            const int terrain = findTerrain(tables_.landconfig, code);
            // A key on the very last line has no type line after it; the check keeps the access
            // inside the list.
            const std::string type = i + 1 < army.size() ? army[i + 1] : "";
            // findUnit gives the line where the unit's record starts, and the movement class lies
            // at a fixed offset from it.
            const std::int64_t movementClass =
                numberAt(tables_.figuresconfig,
                         std::int64_t{findUnit(tables_.figuresconfig, type)} + unit::kMovementClass);
            if (!terrainAllowsClass(tables_.landconfig, terrain, movementClass))
                add("Die Einheit " + key + " darf sich nicht auf Gel\xE4nde Typ [ " + code + " ] befinden");
        }
    }

    // The terrain code at a position, as the game reads it.
    std::string terrainAt(MapPosition p) const { return sections::terrainAt(level_, p); }

    bool coversThreeHexes(const std::string& type) const {
        return buildingSize(tables_.objconfig, type) == 3;
    }

    // The "[objects]" lines plus a footprint entry (type 5, owner 9) for each
    // extra hex of a three-hex building, closed by "##".
    void buildObjectList() {
        objects_ = sectionLines(sections::kObjects);
        // The closing mark is taken off so that footprints can be appended as ordinary entries; it
        // is put back after the loop.
        if (!objects_.empty() && objects_.back() == "##") objects_.pop_back();
        // The size is read anew on each pass because the list grows inside the loop, so appended
        // entries are visited too. If type 5 itself had size 3, each footprint would produce more
        // of them, and the limit of 10000 ends that.
        for (std::size_t i = 1; i < objects_.size() && i <= 10000 && objects_[i] != "##"; ++i) {
            // This must be a copy: appendFootprint pushes onto objects_, which may move the
            // strings and leave a reference dangling.
            const std::string key = objects_[i];
            if (!isEntryKey(key)) continue;
            const std::string type = i + 1 < objects_.size() ? objects_[i + 1] : "";
            if (!coversThreeHexes(type)) continue;
            const MapPosition p = sections::parseCellKey(key);
            // The building reaches two rows up, so rows 0 and 1 are too high and row 2 is the
            // first that fits. The first building that does not fit ends the expansion, and the
            // list is still closed below.
            if (p.y - 2 < 0) {
                add("Ein Teil des Objektes " + key +
                    " liegt au\xDF"
                    "erhalb des Spielfeldes");
                break;
            }
            appendFootprint(p.x, p.y - 2);
            // Odd rows are shifted against even ones, so the upper right neighbour depends on
            // parity. A building at x 4, y 6 covers (4,4) and (4,5); one at x 4, y 5 covers (4,3)
            // and (5,4).
            appendFootprint(isEven(p.y) ? p.x : p.x + 1, p.y - 1);
        }
        objects_.push_back("##");
    }

    // Writes an entry in the section's own layout of key, type, owner and "#". The key comes from
    // CellKey so that it can match a real building's key as text, which is how overlaps are found.
    void appendFootprint(std::int64_t x, std::int64_t y) {
        for (const std::string& line :
             {LevelDocument::CellKey(x, y), std::string("5"), std::string("9"), std::string("#")})
            objects_.push_back(line);
    }

    bool isWater(const std::string& code) const {
        return isWaterTerrain(tables_.landconfig, findTerrain(tables_.landconfig, code));
    }

    // Walks the real buildings and the appended footprints alike, so the terrain and double
    // occupation rules are applied to the extra hexes as well.
    void checkBuildings() {
        for (std::size_t i = 1; i < objects_.size() && objects_[i] != "##"; ++i) {
            const std::string& key = objects_[i];
            if (!isEntryKey(key)) continue;
            const std::string type = i + 1 < objects_.size() ? objects_[i + 1] : "";
            const MapPosition p = sections::parseCellKey(key);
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
                // Counts the water among the three hexes, from 0 to 3, starting with the
                // building's own. The other two are the same cells that buildObjectList appended.
                int water = isWater(code) ? 1 : 0;
                // Keeps a negative row from being looked up. buildObjectList uses the same limit
                // and writes the message for it; here the whole check ends.
                if (p.y - 2 < 0) return;
                water += isWater(terrainAt({p.x, p.y - 2})) ? 1 : 0;
                // The upper right neighbour is cell x + 1 of the row above on either parity:
                // position x on an odd row, x + 1 on an even one.
                water += isWater(terrainAt({isEven(p.y - 1) ? p.x + 1 : p.x, p.y - 1})) ? 1 : 0;
                const std::int64_t allowed = buildingWaterCells(tables_.objconfig, type);
                // With one water hex allowed and two found, the message names 1 and 2; equal
                // numbers pass.
                if (water > allowed)
                    add("Das Geb\xE4ude " + key + " darf sich maximal mit " + intToStr(allowed) +
                        " Stellen auf Wasser befinden, es sind jedoch " + intToStr(water) + " Stellen");
            }
            // Because footprints are in the list, this also finds a building standing on another's
            // extra hex: one at (4,4) collides with a three-hex building at (4,6).
            if (repeatedLater(objects_, i))
                add("An Position " + key + " befindet sich mehr als ein Geb\xE4ude");
        }
    }

    void checkWinConditions() {
        namespace winlevel = sections::winlevel;
        auto line = [&](int k) -> const std::string& { return level_.SectionLine(sections::kWinLevel, k); };
        // The switches are compared as text, so only an exact "0" counts as off and an exact "1"
        // as on. The endless game message counts as a finding like any other and keeps the level
        // from being marked clean.
        if (line(winlevel::kGoldGoalActive) == "0" && line(winlevel::kManaGoalActive) == "0" &&
            line(winlevel::kTechnologyGoalActive) == "0" && line(winlevel::kPlayersLeftGoalActive) == "0" &&
            line(winlevel::kAllianceVictory) == "0")
            add("Es wurde keine Gewinnbedingung definiert -> Endlos Spiel");
        // The amount is converted only when its goal is switched on, so the text behind an
        // inactive goal is not parsed.
        if (line(winlevel::kGoldGoalActive) == "1" && strToInt(line(winlevel::kGoldGoal)) < 1)
            add("Resource 1 ist als Gewinnbedingung festgelegt, die Menge betr\xE4gt jedoch 0");
        if (line(winlevel::kManaGoalActive) == "1" && strToInt(line(winlevel::kManaGoal)) < 1)
            add("Resource 2 ist als Gewinnbedingung festgelegt, die Menge betr\xE4gt jedoch 0");
        if (line(winlevel::kTechnologyGoalActive) == "1") {
            // A negative index means that no technology in the table has this number.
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

    // Searches the level itself and not objects_, whose footprint entries carry owner 9 and would
    // make player 9 look like an owner. The owner is read at the same offset from the key for
    // troops and buildings, so both layouts have to keep it there.
    bool ownsSomething(std::string_view header, const std::string& player) const {
        for (int i = level_.FindSection(header) + 1; i < level_.Count() && level_.Get(i) != "##"; ++i) {
            const std::string& key = level_.Get(i);
            if (isEntryKey(key) && level_.Get(i + sections::army::kOwner) == player) return true;
        }
        return false;
    }

    void checkPlayers() {
        const std::int64_t players = strToInt(level_.SectionLine("[player-options]", 1));
        // Players are numbered from 1 and compared as plain decimal text. A count of 0 checks
        // nobody.
        for (std::int64_t q = 1; q <= players; ++q) {
            const std::string player = intToStr(q);
            if (!ownsSomething(sections::kArmy, player) && !ownsSomething(sections::kObjects, player))
                add("Spieler " + player + " hat weder Einheiten noch Geb\xE4ude");
        }
    }

    // Not const because run() writes the valid-level flag into it.
    LevelDocument& level_;
    const LevelTestTables& tables_;
    // Holds the header, the entries, the footprints and a final "##".
    std::vector<std::string> objects_;
    std::vector<std::string> messages_;
};

} // namespace

// Expects the subfolders landscape, figures and data below dataDir. The first three tables serve
// the terrain checks, tecno only the technology goal.
LevelTestTables LevelTestTables::load(const std::filesystem::path& dataDir) {
    LevelTestTables tables;
    tables.landconfig.LoadFromFile(dataDir / "landscape" / "config.dat");
    tables.figuresconfig.LoadFromFile(dataDir / "figures" / "config.dat");
    tables.objconfig.LoadFromFile(dataDir / "figures" / "config-objects.dat");
    tables.tecno.LoadFromFile(dataDir / "data" / "tecno.dat");
    return tables;
}

// Changes the level in memory only; a caller who wants to keep the flag has to save it.
std::vector<std::string> runLevelTest(LevelDocument& level, const LevelTestTables& tables) {
    return LevelTest(level, tables).run();
}

// Goes by the number of messages, not their text, so one more message of whatever kind makes three
// and turns the result false. A change to the start or end message in run() has to be matched
// here.
bool levelTestPassed(const std::vector<std::string>& messages) {
    return messages.size() == 2;
}

} // namespace vallorn
