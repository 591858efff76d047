// SPDX-License-Identifier: GPL-2.0-or-later
// The tables of a data set read with their record layouts (data/record_layouts.h):
// each field holds what its readers convert, each record is there once, and
// what one table names in another (requirements, pictures, terrain codes)
// exists there.
#include "data/menu_pictures.h"
#include "data/record_layouts.h"
#include "data/table_lookup.h"
#include "datacheck/check_context.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace vallorn::datacheck {
namespace {

using layout::FieldKind;
using layout::Records;
using layout::TableLayout;

std::string inQuotes(std::string_view value) {
    return "'" + text::visibleText(value) + "'";
}

// An empty string counts as no number, so a head "[]" never passes as a digit key.
bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the tables' records and says what is wrong, one finding per line.
class TableChecker {
  public:
    // Keeps a reference to the context, which must therefore outlive the checker; checkTables
    // holds both for one run.
    explicit TableChecker(CheckContext& context) : c_(context) {}

    // Indexes passed to add are 0-based and -1 stands for the file as a whole; a text that names
    // another line adds the 1 itself. A table whose file was not loaded yields no findings here,
    // not even for its required keys.
    void checkTable(const TableLayout& table, const LineStore& lines) {
        if (!c_.loaded.contains(table.file)) return;
        // Maps each key to the index of its first record. emplace leaves an existing entry alone,
        // so a third copy is also reported against the first one.
        std::map<std::string, int> keys;
        const auto record = [&](int at, std::string key) {
            if (const auto [earlier, isNew] = keys.emplace(key, at); !isNew)
                c_.add(table.file, at,
                       "Der Datensatz " + inQuotes(lines.Get(at)) + " steht schon in Zeile " +
                           std::to_string(earlier->second + 1) + "; gelesen wird nur der erste");
            // The fields of a repeated record are checked as well, so its faults show up in the
            // same run as the duplicate.
            for (const layout::Field& field : table.fields)
                checkField(table, lines, at + field.offset, field);
        };
        switch (table.records) {
        case Records::fixedLines:
            if (lines.Count() < table.recordLines)
                c_.add(table.file, -1, "Die Datei hat " + std::to_string(lines.Count()) +
                                           " Zeilen, erwartet werden " + std::to_string(table.recordLines));
            for (const layout::Field& field : table.fields)
                checkField(table, lines, field.offset, field);
            // Returns instead of breaking: no keys were collected here, so the test for required
            // keys at the end would call every one of them missing.
            return;
        // Heads stand at multiples of recordLines. A malformed head is reported and its fields are
        // left out, but the step stays the same, so one bad head does not shift the records after
        // it; an inserted line, however, puts every later record off its place.
        case Records::backToBack:
            for (int at = 0; at + table.recordLines <= lines.Count(); at += table.recordLines)
                if (const auto key = keyOf(table, lines.Get(at))) {
                    record(at, *key);
                } else {
                    c_.add(table.file, at,
                           inQuotes(lines.Get(at)) + " ist kein Kopf eines Datensatzes, erwartet wird " +
                               expectedKey(table) + " (Datens\xE4tze von " + std::to_string(table.recordLines) +
                               " Zeilen ab Zeile 1)");
                }
            if (const int rest = lines.Count() % table.recordLines; rest != 0)
                c_.add(table.file, lines.Count() - rest,
                       "Der letzte Datensatz ist unvollst\xE4ndig: " + std::to_string(rest) + " von " +
                           std::to_string(table.recordLines) + " Zeilen");
            break;
        // Heads are searched for, so lines between records do no harm.
        case Records::byHeader:
            for (int at = 0; at < lines.Count();) {
                const std::string& line = lines.Get(at);
                // The size test comes first because front() and back() need a character, and a
                // lone "[" would otherwise be compared with itself.
                if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
                    ++at;
                    continue;
                }
                if (const auto key = keyOf(table, line)) {
                    record(at, *key);
                } else {
                    c_.add(table.file, at, inQuotes(line) + " ist kein Kopf eines Datensatzes, erwartet wird " +
                                               expectedKey(table));
                }
                // Skips the whole record even when its key was malformed, so a bracketed line
                // inside a record is not taken for a head. recordLines must be greater than 0 or
                // the loop would not advance.
                at += table.recordLines;
            }
            break;
        }
        for (std::string_view key : table.requiredKeys)
            if (!keys.contains(std::string(key)))
                c_.add(table.file, -1, "Der Datensatz [" + std::string(key) + "] fehlt");
    }

    // Compares palette and terrain table in both directions: first each palette line against the
    // table, then each terrain head against the codes collected on the way. A tile picture is
    // checked at the palette line, or at the terrain head when the palette lacks the code.
    void checkPalette() {
        const LineStore& palette = c_.tables.landindex;
        const LineStore& terrains = c_.tables.landconfig;
        // Without the terrain table the palette is still checked for form, duplicates and tiles,
        // but nothing is reported as missing from a table that was not read.
        const bool haveTerrains = c_.loaded.contains(layout::kTerrains.file);
        if (!c_.loaded.contains("\\landscape\\index.idx")) return;
        std::map<std::string, int> codes;
        for (int k = 0; k < palette.Count(); ++k) {
            const std::string& line = palette.Get(k);
            // Two characters of code and the separator make three; a line of exactly three passes
            // with an empty name.
            if (line.size() < 3) {
                c_.add("\\landscape\\index.idx", k,
                       inQuotes(line) + " ist keine Zeile der Palette (zwei Zeichen Code, ein Trennzeichen, Name)");
                continue;
            }
            const std::string code = paletteCode(line);
            // A repeated code ends here, so a missing terrain record or a bad tile is reported at
            // its first line and not again.
            if (const auto [earlier, isNew] = codes.emplace(code, k); !isNew) {
                c_.add("\\landscape\\index.idx", k,
                       "Das Gel\xE4nde " + inQuotes(code) + " steht schon in Zeile " + std::to_string(earlier->second + 1));
                continue;
            }
            // findTerrain answers Count() when there is no such record, as the other look-ups in
            // these tables do.
            if (haveTerrains && findTerrain(terrains, code) == terrains.Count())
                c_.add("\\landscape\\index.idx", k,
                       "Das Gel\xE4nde " + inQuotes(code) + " hat keinen Datensatz in landscape\\config.dat");
            tile("\\landscape\\index.idx", k, code);
        }
        if (!haveTerrains) return;
        for (int at = 0; at < terrains.Count(); at += layout::kTerrains.recordLines) {
            const std::string& header = terrains.Get(at);
            // keyOf also turns away an empty line, on which substr(1, 2) below would throw. A head
            // "[ll]" gives the code "ll".
            if (!keyOf(layout::kTerrains, header)) continue;
            const std::string code = header.substr(1, 2);
            if (!codes.contains(code)) {
                c_.add(layout::kTerrains.file, at, "Das Gel\xE4nde " + header + " fehlt in landscape\\index.idx");
                tile(layout::kTerrains.file, at, code);
            }
        }
        if (!codes.contains("ll"))
            c_.add("\\landscape\\index.idx", -1,
                   "Das Gel\xE4nde 'll' fehlt; jede neue Karte ist damit gef\xFCllt");
        if (findTerrain(terrains, "ll") == terrains.Count())
            c_.add(layout::kTerrains.file, -1, "Das Gel\xE4nde [ll] fehlt; jede neue Karte ist damit gef\xFCllt");
    }

    // The file is read as pairs of lines, a threshold and then its word; a last line without a
    // partner is not looked at. Thresholds have to start at 1 or less, rise strictly and end above
    // 9999, so that every troop size falls under some word.
    void checkArmySizeWords() {
        const std::string_view file = "\\data\\mengen.dat";
        if (!c_.loaded.contains(file)) return;
        const LineStore& words = c_.tables.mengen;
        std::int64_t previous = 0;
        int previousLine = -1;
        for (int k = 0; 2 * k + 1 < words.Count(); ++k) {
            std::int64_t threshold = 0;
            if (!text::tryStrToInt(words.Get(2 * k), threshold)) {
                c_.add(file, 2 * k, inQuotes(words.Get(2 * k)) + " ist keine Zahl (Schwelle)");
                // previous keeps the last threshold that converted, so the next one is compared
                // with that and not with the unreadable line.
                continue;
            }
            if (previousLine < 0 && threshold > 1)
                c_.add(file, 2 * k, "Die erste Schwelle ist " + std::to_string(threshold) + ", h\xF6" "chstens 1 erwartet");
            if (previousLine >= 0 && threshold <= previous)
                c_.add(file, 2 * k, "Die Schwelle " + std::to_string(threshold) + " ist nicht gr\xF6\xDF" "er als die in Zeile " +
                                        std::to_string(previousLine + 1));
            // Taken over even when the order was wrong: in 1, 50, 20, 30 the 20 is reported, and
            // 30 passes because it is compared with 20.
            previous = threshold;
            previousLine = 2 * k;
        }
        // 9999 is still reported, 10000 passes. A previousLine of -1 means that no threshold
        // converted, which the next test reports for the file as a whole.
        if (previousLine >= 0 && previous <= 9999)
            c_.add(file, previousLine, "Die letzte Schwelle ist " + std::to_string(previous) +
                                           ", erwartet wird mehr als 9999 (die gr\xF6\xDF" "te Truppe)");
        if (previousLine < 0) c_.add(file, -1, "Die Datei hat kein Paar aus Schwelle und Wort");
    }

    void checkMenuPictures() {
        const std::string_view file = "\\menue\\medata.dat";
        if (!c_.loaded.contains(file)) return;
        const LineStore& menu = c_.tables.menugraph;
        // The constant is a 0-based line index, hence the 1 added to get a line count. Lines
        // beyond that count are still checked as pictures below.
        constexpr int kLines = menugraph::kTroopDisband + 1;
        if (menu.Count() < kLines)
            c_.add(file, -1, "Die Datei hat " + std::to_string(menu.Count()) + " Zeilen, erwartet werden " +
                                 std::to_string(kLines));
        for (int line = 0; line < menu.Count(); ++line) {
            // These two lines hold a colour number among the picture names, so they must not reach
            // the picture check.
            if (line == menugraph::kSideBarColour || line == menugraph::kResourceBarColour) {
                std::int64_t colour = 0;
                if (!text::tryStrToInt(menu.Get(line), colour))
                    c_.add(file, line, inQuotes(menu.Get(line)) + " ist keine Zahl (Farbe)");
                continue;
            }
            // An empty line is accepted here, unlike an empty picture field of a record, which
            // checkField reports.
            if (menu.Get(line).empty()) continue;
            if (auto problem = c_.pictures.problem("menue", menu.Get(line), PictureRole::screen))
                c_.add(file, line, std::move(*problem));
        }
    }

    // Tests the number of lines and not their content; a longer file is accepted.
    void checkOptions() {
        constexpr int kLines = 14;
        if (c_.loaded.contains("\\options.dat") && c_.tables.options.Count() < kLines)
            c_.add("\\options.dat", -1, "Die Datei hat " + std::to_string(c_.tables.options.Count()) +
                                            " Zeilen, erwartet werden " + std::to_string(kLines));
    }

    void checkAdvantageTypes() {
        const LineStore& armad = c_.tables.armad;
        if (!c_.loaded.contains(layout::kAdvantages.file)) return;
        // Attacker and defender are looked up separately, so one entry can give two findings. An
        // entry carries no line number, so its head is rebuilt from both types and searched for to
        // place the finding.
        for (const Advantage& entry : allAdvantages(armad))
            for (const std::string* type : {&entry.attacker, &entry.defender})
                if (findUnit(c_.tables.figuresconfig, *type) == c_.tables.figuresconfig.Count())
                    c_.add(layout::kAdvantages.file, findLine(armad, advantageHeader(entry.attacker, entry.defender)),
                           "Die Einheit " + inQuotes(*type) + " gibt es in figures\\config.dat nicht");
    }

  private:
    // The key of a record's first line when it has the table's form.
    static std::optional<std::string> keyOf(const TableLayout& table, const std::string& line) {
        std::string_view key = line;
        // The brackets come off before the length test, so keyLength counts the key alone: "[ll]"
        // has length 2.
        if (table.bracketedKey) {
            if (key.size() < 2 || key.front() != '[' || key.back() != ']') return std::nullopt;
            key = key.substr(1, key.size() - 2);
        }
        // A keyLength of 0 accepts any length.
        if (table.keyLength > 0 && static_cast<int>(key.size()) != table.keyLength) return std::nullopt;
        // The layout is recognised by its address, so callers must pass kAdvantages itself; a copy
        // would fall into the branch for plain digit keys. The test reads key[3] and substr(4) and
        // relies on the length test above for keys long enough: "003-012" passes, "003_012" does
        // not.
        if (&table == &layout::kAdvantages) {
            if (!allDigits(key.substr(0, 3)) || key[3] != '-' || !allDigits(key.substr(4))) return std::nullopt;
        } else if (table.keyLength != 2 && !allDigits(key)) {
            return std::nullopt;
        }
        return std::string(key);
    }

    // Spells out for the message what keyOf accepts: a bracketed layout with keyLength 3 gives
    // "[ddd]", and "cc" stands for two characters of any kind. Both functions must change
    // together.
    static std::string expectedKey(const TableLayout& table) {
        if (&table == &layout::kAdvantages) return "[ddd-ddd]";
        const std::string key = table.keyLength == 2 ? "cc" : std::string(static_cast<std::size_t>(table.keyLength), 'd');
        return table.bracketedKey ? "[" + key + "]" : key;
    }

    // The finding goes to the line that names the code, since that is where the picture's name
    // comes from.
    void tile(std::string_view file, int index, const std::string& code) {
        if (auto problem = c_.pictures.problem("landscape", code + ".bmp", PictureRole::sprite))
            c_.add(file, index, std::move(*problem) + " (Kachel des Gel\xE4ndes)");
    }

    // The placeholder for no requirement is accepted first. City extensions count only where
    // extensionsToo is set, which checkField does for lists but not for single requirements.
    bool isRequirement(std::string_view slot, bool extensionsToo) const {
        if (isNoRequirement(slot)) return true;
        if (technologyIndexByNumber(c_.tables.tecno, slot) >= 0) return true;
        return extensionsToo && findRecord(c_.tables.citytec, slot) < c_.tables.citytec.Count();
    }

    // Findings are placed at the field's own line, not at the record's head, and end with the
    // field's meaning from the layout in most cases.
    void checkField(const TableLayout& table, const LineStore& lines, int index, const layout::Field& field) {
        const std::string& value = lines.Get(index);
        const std::string meaning = " (" + std::string(field.meaning) + ")";
        const auto add = [&](std::string text) { c_.add(table.file, index, std::move(text)); };
        std::int64_t number = 0;
        switch (field.kind) {
        case FieldKind::number:
            if (!text::tryStrToInt(value, number)) add(inQuotes(value) + " ist keine Zahl" + meaning);
            break;
        case FieldKind::divisor:
            // Zero is tested only after the conversion succeeded, so unreadable text gives one
            // finding and not two.
            if (!text::tryStrToInt(value, number))
                add(inQuotes(value) + " ist keine Zahl" + meaning);
            else if (number == 0)
                add("Hier darf keine 0 stehen, durch diesen Wert wird geteilt" + meaning);
            break;
        case FieldKind::requirement:
            if (!isRequirement(value, false))
                add("Die Voraussetzung " + inQuotes(value) + " ist keine Technologie in data\\tecno.dat" + meaning);
            break;
        case FieldKind::requirementList: {
            const auto slots = requirementSlots(value);
            // The size test keeps the reads at 3, 7 and 11 inside the text. Characters after the
            // twelfth are accepted; a list of the wrong form is reported once and its slots are
            // not looked up.
            if (value.size() < 12 || value[3] != ';' || value[7] != ';' || value[11] != ';') {
                add(inQuotes(value) + " ist keine Liste von drei Eintr\xE4gen wie 000;000;000;" + meaning);
                break;
            }
            for (std::string_view slot : slots)
                if (!isRequirement(slot, true))
                    add("Die Voraussetzung " + inQuotes(slot) + " ist weder Technologie noch Stadtausbau" + meaning);
            break;
        }
        case FieldKind::movementClass:
            // Compared as text, so "01" is reported although its value is 1. The conversion below
            // merely chooses between the two messages.
            if (value == "1" || value == "2" || value == "3") break;
            if (!text::tryStrToInt(value, number))
                add(inQuotes(value) + " ist keine Zahl" + meaning);
            else
                add(inQuotes(value) + " ist keine Bewegungsklasse, erwartet wird 1 (Land), 2 (Wasser) oder 3 (Luft)");
            break;
        case FieldKind::unitStats:
            // The parsed values are dropped; what counts is whether the parser throws. Errors of
            // another type are not caught here.
            try {
                parseUnitStats(value);
            } catch (const ConversionError&) {
                add(inQuotes(value) + " sind keine vier dreistelligen Zahlen wie 010 005 003 008" +
                    " (Lebenspunkte, Angriff, Verteidigung, Geschwindigkeit)");
            }
            break;
        case FieldKind::pickedName:
            if (value.empty()) {
                add("Der Name fehlt" + meaning);
            } else if (const int earlier = findLine(lines, value); earlier < index) {
                add("Der Name " + inQuotes(value) + " steht schon in Zeile " + std::to_string(earlier + 1) +
                    "; wer ihn aus einer Liste w\xE4hlt, bekommt den Datensatz dort");
            }
            break;
        case FieldKind::picture:
        case FieldKind::unitPictures: {
            if (value.empty()) {
                add("Kein Bild angegeben" + meaning);
                break;
            }
            std::vector<std::string> names{value};
            // A unit names one picture, and the names of the right-facing and the big figure are
            // derived from it. All three are checked, so one line can give up to three findings.
            if (field.kind == FieldKind::unitPictures) {
                names.push_back(rightFacingFigure(value));
                names.push_back(bigFigure(value));
            }
            for (const std::string& name : names)
                if (auto problem = c_.pictures.problem(table.pictureFolder, name, PictureRole::sprite))
                    add(std::move(*problem) + meaning);
            break;
        }
        }
    }

    CheckContext& c_;
};

} // namespace

// Each call tests for itself that its file was loaded and takes no result from an earlier one, so
// the sequence decides the order of the findings, not which ones are made. The tables in the
// context must be filled before this runs.
void checkTables(CheckContext& context) {
    TableChecker check(context);
    const GameTables& t = context.tables;
    check.checkTable(layout::kUniconf, t.uniconf);
    check.checkTable(layout::kTechnologies, t.tecno);
    check.checkTable(layout::kExtensions, t.citytec);
    check.checkArmySizeWords();
    check.checkTable(layout::kUnits, t.figuresconfig);
    check.checkTable(layout::kBuildings, t.objconfig);
    check.checkTable(layout::kTerrains, t.landconfig);
    check.checkPalette();
    check.checkOptions();
    check.checkTable(layout::kBuildingSettings, t.obset);
    check.checkTable(layout::kAdvantages, t.armad);
    check.checkAdvantageTypes();
    check.checkMenuPictures();
}

} // namespace vallorn::datacheck
