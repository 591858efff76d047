// The level test, step by step as the editor runs it: sections, version,
// troops, the footprints of three-hex buildings, buildings, win conditions
// and players. Messages are the editor's own (CP1252).
#include "level_test.h"

#include "text/delphi.h"

#include <array>
#include <string_view>

namespace vallorn {
namespace {

using text::copy;
using text::intToStr;
using text::strToInt;

const char* const startMessage = "Starte Test. Fehler werden in dieser Liste angezeigt.";
const char* const endMessage =
    "Test beendet. Falls diese Liste keine weiteren Meldungen enth\xE4lt, ist das Level fehlerfrei.";

// Index of the first line equal to header, or Count() (where every read gives "").
int findRecord(const LineStore& table, const std::string& header) {
    for (int i = 0; i < table.Count(); ++i)
        if (table.Get(i) == header) return i;
    return table.Count();
}

// Line base + offset of a table; "" outside it. A movement class is any
// number a table holds, so the sum must not overflow.
const std::string& lineAt(const LineStore& table, int base, std::int64_t offset) {
    static const std::string empty;
    if (offset < -static_cast<std::int64_t>(base) ||
        offset >= table.Count() - static_cast<std::int64_t>(base))
        return empty;
    return table.Get(static_cast<int>(base + offset));
}

struct Position {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

Position positionOf(const std::string& key) {
    return {strToInt(copy(key, 2, 2)), strToInt(copy(key, 5, 2))};
}

bool isEven(std::int64_t v) {
    return v % 2 == 0;
}

// The map grid of "[landscape]": grid row y is the line 2 + y below the
// header, up to the section's "##".
class MapGrid {
  public:
    explicit MapGrid(const LevelDocument& level) {
        const int header = level.FindSection("[landscape]");
        for (int i = header + 2; i < level.Count() && level.Get(i) != "##"; ++i)
            rows_.push_back(level.Get(i));
    }

    // Terrain code of a grid cell; "" for a cell outside the grid, which no
    // terrain record matches, so whatever stands there is reported.
    std::string cellCode(std::int64_t cell, std::int64_t row) const {
        if (row < 0 || row >= static_cast<std::int64_t>(rows_.size()) || cell < 0) return "";
        const std::string code = copy(rows_[static_cast<std::size_t>(row)], 5 * cell + 1, 2);
        return code.size() == 2 ? code : "";
    }

    std::string codeAt(Position p) const { return cellCode(isEven(p.y) ? p.x : p.x + 1, p.y); }

  private:
    std::vector<std::string> rows_;
};

class LevelTest {
  public:
    LevelTest(LevelDocument& level, const LevelTestTables& tables)
        : level_(level), tables_(tables), grid_(level) {}

    std::vector<std::string> run() {
        add(startMessage);
        level_.SetSectionLine("[valid-level]", 1, "e");
        if (level_.Count() <= 125) {
            add("Datei ist fehlerhaft oder es wurde kein neues Level erstellt.");
            return messages_;
        }
        if (!sectionsPresent()) return messages_;
        checkVersion();
        checkTroops();
        buildObjectList();
        checkBuildings();
        checkWinConditions();
        checkPlayers();
        add(endMessage);
        if (levelTestPassed(messages_)) level_.SetSectionLine("[valid-level]", 1, "y");
        return messages_;
    }

  private:
    void add(std::string message) { messages_.push_back(std::move(message)); }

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
            if (i < headers.size() - optional) requiredMissing = true;
        }
        if (!requiredMissing) return true;
        add("Folgende Abschnitte fehlen in der Datei " + missing);
        add("Solange nicht alle Abschnitte vorhanden sind, wird der Test hier abgebrochen");
        return false;
    }

    void checkVersion() {
        const std::int64_t version = strToInt(level_.SectionLine("[level-info]", 2));
        if (version < 2) add("Das Level wurden mit einem veralteten Konstruktor erstellt.");
        if (version > 2)
            add("Das Level wurden mit einem neuerem Konstruktor als den, den sie gerade benutzen erstellt.");
    }

    // Whether a later line of the list, before its "##", equals the line at i.
    static bool repeatedLater(const std::vector<std::string>& lines, std::size_t i) {
        for (std::size_t j = i + 1; j < lines.size() && lines[j] != "##"; ++j)
            if (lines[j] == lines[i]) return true;
        return false;
    }

    std::vector<std::string> sectionLines(const char* header) const {
        std::vector<std::string> lines;
        for (int i = level_.FindSection(header); i < level_.Count(); ++i) {
            lines.push_back(level_.Get(i));
            if (level_.Get(i) == "##") break;
        }
        return lines;
    }

    void checkTroops() {
        const std::vector<std::string> army = sectionLines("[army]");
        for (std::size_t i = 1; i < army.size() && army[i] != "##"; ++i) {
            const std::string& key = army[i];
            if (key.size() < 2 || key[0] != '[') continue;
            if (repeatedLater(army, i)) add("An Position " + key + " befindet sich mehr als eine Truppe");
            const std::string code = grid_.codeAt(positionOf(key));
            const int terrain = findRecord(tables_.landconfig, "[" + code + "]");
            const std::string type = i + 1 < army.size() ? army[i + 1] : "";
            const int unit = findRecord(tables_.figuresconfig, "[" + type + "]");
            const std::int64_t movementClass = strToInt(tables_.figuresconfig.Get(unit + 3));
            if (lineAt(tables_.landconfig, terrain + 1, movementClass) != "1")
                add("Die Einheit " + key + " darf sich nicht auf Gel\xE4nde Typ [ " + code + " ] befinden");
        }
    }

    const std::string& objectLine(const std::string& type, int offset) const {
        return tables_.objconfig.Get(findRecord(tables_.objconfig, "[" + type + "]") + offset);
    }

    // The "[objects]" lines plus a footprint entry (type 5, owner 9) for each
    // extra hex of a three-hex building, closed by "##".
    void buildObjectList() {
        objects_ = sectionLines("[objects]");
        if (!objects_.empty() && objects_.back() == "##") objects_.pop_back();
        for (std::size_t i = 1; i < objects_.size() && i <= 10000 && objects_[i] != "##"; ++i) {
            const std::string key = objects_[i];
            if (key.size() < 2 || key[0] != '[') continue;
            const std::string type = i + 1 < objects_.size() ? objects_[i + 1] : "";
            if (objectLine(type, 1) != "3") continue;
            const Position p = positionOf(key);
            if (p.y - 2 < 0) {
                add("Ein Teil des Objektes " + key +
                    " liegt au\xDF"
                    "erhalb des Spielfeldes");
                break;
            }
            appendFootprint(p.x, p.y - 2);
            appendFootprint(isEven(p.y) ? p.x : p.x + 1, p.y - 1);
        }
        objects_.push_back("##");
    }

    void appendFootprint(std::int64_t x, std::int64_t y) {
        for (const std::string& line :
             {LevelDocument::CellKey(x, y), std::string("5"), std::string("9"), std::string("#")})
            objects_.push_back(line);
    }

    bool isWater(const std::string& code) const {
        const int terrain = findRecord(tables_.landconfig, "[" + code + "]");
        return tables_.landconfig.Get(terrain + 2) == "0" && tables_.landconfig.Get(terrain + 3) == "1";
    }

    void checkBuildings() {
        for (std::size_t i = 1; i < objects_.size() && objects_[i] != "##"; ++i) {
            const std::string& key = objects_[i];
            if (key.size() < 2 || key[0] != '[') continue;
            const std::string type = i + 1 < objects_.size() ? objects_[i + 1] : "";
            const Position p = positionOf(key);
            const std::string code = grid_.codeAt(p);
            const int terrain = findRecord(tables_.landconfig, "[" + code + "]");
            if (tables_.landconfig.Get(terrain + 2) != "1") {
                const bool waterAllowed =
                    tables_.landconfig.Get(terrain + 3) == "1" && strToInt(objectLine(type, 2)) > 0;
                if (!waterAllowed)
                    add("Das Geb\xE4ude " + key + " darf sich nicht auf Gel\xE4nde Typ [ " + code +
                        " ] befinden");
            }
            if (objectLine(type, 1) == "3") {
                int water = isWater(code) ? 1 : 0;
                if (p.y - 2 < 0) return;
                water += isWater(grid_.codeAt({p.x, p.y - 2})) ? 1 : 0;
                // The upper right neighbour is cell x + 1 of the row above on either parity.
                water += isWater(grid_.cellCode(p.x + 1, p.y - 1)) ? 1 : 0;
                const std::string& allowed = objectLine(type, 2);
                if (water > strToInt(allowed))
                    add("Das Geb\xE4ude " + key + " darf sich maximal mit " + allowed +
                        " Stellen auf Wasser befinden, es sind jedoch " + intToStr(water) + " Stellen");
            }
            if (repeatedLater(objects_, i))
                add("An Position " + key + " befindet sich mehr als ein Geb\xE4ude");
        }
    }

    void checkWinConditions() {
        auto line = [&](int k) -> const std::string& { return level_.SectionLine("[winlevel]", k); };
        if (line(1) == "0" && line(3) == "0" && line(5) == "0" && line(7) == "0" && line(9) == "0")
            add("Es wurde keine Gewinnbedingung definiert -> Endlos Spiel");
        if (line(1) == "1" && strToInt(line(2)) < 1)
            add("Resource 1 ist als Gewinnbedingung festgelegt, die Menge betr\xE4gt jedoch 0");
        if (line(3) == "1" && strToInt(line(4)) < 1)
            add("Resource 2 ist als Gewinnbedingung festgelegt, die Menge betr\xE4gt jedoch 0");
        if (line(5) == "1") {
            bool found = false;
            for (int k = 0; k <= 1000 && !found; ++k)
                found = tables_.tecno.Get(7 * k) == line(6);
            if (!found)
                add("Die als Gewinnbedingung definierte Technologie existiert \xFC"
                    "berhaupt nicht");
        }
        if ((line(7) == "1" || line(9) == "1") && level_.SectionLine("[player-options]", 1) == "1")
            add("Nur ein Spieler im Level. B\xFCndnissieg bz. das Vernichten von Gegnern als Gewinnbedingung "
                "ist "
                "sinnlos");
    }

    bool ownsSomething(const char* header, const std::string& player) const {
        for (int i = level_.FindSection(header) + 1; i < level_.Count() && level_.Get(i) != "##"; ++i) {
            const std::string& key = level_.Get(i);
            if (key.size() > 6 && key[0] == '[' && level_.Get(i + 2) == player) return true;
        }
        return false;
    }

    void checkPlayers() {
        const std::int64_t players = strToInt(level_.SectionLine("[player-options]", 1));
        for (std::int64_t q = 1; q <= players; ++q) {
            const std::string player = intToStr(q);
            if (!ownsSomething("[army]", player) && !ownsSomething("[objects]", player))
                add("Spieler " + player + " hat weder Einheiten noch Geb\xE4ude");
        }
    }

    LevelDocument& level_;
    const LevelTestTables& tables_;
    const MapGrid grid_;
    std::vector<std::string> objects_;
    std::vector<std::string> messages_;
};

} // namespace

LevelTestTables LevelTestTables::load(const std::filesystem::path& dataDir) {
    LevelTestTables tables;
    tables.landconfig.LoadFromFile(dataDir / "landscape" / "config.dat");
    tables.figuresconfig.LoadFromFile(dataDir / "figures" / "config.dat");
    tables.objconfig.LoadFromFile(dataDir / "figures" / "config-objects.dat");
    tables.tecno.LoadFromFile(dataDir / "data" / "tecno.dat");
    return tables;
}

std::vector<std::string> runLevelTest(LevelDocument& level, const LevelTestTables& tables) {
    return LevelTest(level, tables).run();
}

bool levelTestPassed(const std::vector<std::string>& messages) {
    return messages.size() == 2;
}

} // namespace vallorn
