// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's window-free rules over level documents.
#include "editor/level_rules.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "document/sections.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <iterator>

namespace vallorn::editor {

namespace s = vallorn::sections;

// Both quotients drop their remainder: 77 × 50 is 3850 cells, giving 59 and 9 seconds, while the
// smallest map, 5 × 5, gives 0 and 0.
RenderEstimate renderEstimate(std::int64_t columns, std::int64_t rows) {
    const std::int64_t cells = checked::mul(columns, rows);
    return {cells / 65, cells / 400};
}

namespace {
// A size field of the dimension line: four digits, or the level is refused.
std::string sizeField(std::int64_t tileSize, std::int64_t count, std::string_view what) {
    // A negative tile size has to be refused before the product is formed, because a negative
    // product would pass the four-digit limit below and reach zeropad. Zero is let through.
    if (tileSize < 0)
        throw DataError("data\\uniconf.dat: die Kachel" + std::string(what) + " " + text::intToStr(tileSize) +
                        " ist negativ");
    const std::int64_t pixels = checked::mul(tileSize, count);
    // With 77 columns a tile width of 129 gives 9933 and passes, while 130 gives 10010 and is
    // refused.
    if (pixels > 9999)
        throw DataError("Das Level ist zu gro\xDF: " + text::intToStr(count) + " Felder \xD7 " +
                        text::intToStr(tileSize) + " Pixel " + std::string(what) + " = " +
                        text::intToStr(pixels) + " passt nicht in vier Ziffern");
    return text::zeropad(pixels, 4);
}
} // namespace

std::vector<std::string> newLevelLines(std::int64_t columns, std::int64_t rows, const LineStore& uniconf,
                                       std::string_view today) {
    const std::int64_t tileWidth = text::strToInt(lineAt(uniconf, uniconf::kTileWidth));
    const std::int64_t tileHeight = text::strToInt(lineAt(uniconf, uniconf::kTileHeight));
    std::vector<std::string> lines;
    // The dimension line follows the header directly and is the first line of the map body. For 10
    // × 8 hexes of 60 × 40 pixels it reads "0600 0320 0060 0040".
    lines.emplace_back(s::kLandscape);
    // The tile sizes are padded like the map size, so the four fields stay in their columns.
    lines.push_back(sizeField(tileWidth, columns, "breite") + " " + sizeField(tileHeight, rows, "h\xF6he") +
                    " " + text::zeropad(tileWidth, 4) + " " + text::zeropad(tileHeight, 4));
    std::string row;
    for (std::int64_t i = 0; i < columns; ++i)
        row += s::newlevel::kCellText;
    // Each map row takes two grid lines, one for the even and one for the odd half-columns, so 5
    // rows give 10 lines. pickHex numbers its y the same way: even y on even half-columns, odd y
    // on odd ones.
    for (std::int64_t j = 0; j < checked::mul(2, rows); ++j)
        lines.push_back(row);
    lines.emplace_back(s::kSectionEnd);

    lines.emplace_back(s::kDescription);
    lines.emplace_back(s::newlevel::kDescription);
    lines.emplace_back(s::kSectionEnd);

    lines.emplace_back(s::kWinLevel);
    for (const char* value : {"0", "00000000", "0", "00000000", "0", "000", "0", "1", "0", "0"})
        lines.emplace_back(value);
    lines.emplace_back(s::kSectionEnd);

    for (int n = 1; n <= s::kPlayerCount; ++n) {
        lines.push_back(s::playerHeader(n));
        lines.push_back("Spieler " + text::intToStr(n));
        // These five lines are copied as text, in this order. Unlike the tile sizes they are not
        // parsed, so a value that is no number raises no error here.
        for (const int line : {uniconf::kStartGold, uniconf::kGoldPerRound, uniconf::kStartMana,
                               uniconf::kManaPerRound, uniconf::kStartResearchPoints})
            lines.push_back(lineAt(uniconf, line));
        lines.emplace_back();
        lines.emplace_back(s::kSectionEnd);
    }

    lines.emplace_back(s::kPlayerOptions);
    lines.emplace_back(s::newlevel::kPlayersTakingPart);
    lines.emplace_back("1");
    lines.emplace_back(s::kSectionEnd);
    lines.emplace_back(s::kObjects);
    lines.emplace_back(s::kSectionEnd);
    lines.emplace_back(s::kArmy);
    lines.emplace_back(s::kSectionEnd);

    lines.emplace_back(s::kPlayerColors);
    for (const std::string_view colour : s::newlevel::kPlayerColors)
        lines.emplace_back(colour);
    lines.emplace_back(s::kSectionEnd);

    lines.emplace_back(s::kLevelInfo);
    lines.emplace_back(today);
    lines.emplace_back(s::levelinfo::kCurrentVersion);
    lines.emplace_back(s::kSectionEnd);

    // From here on the sections are the same three, with the same contents, that upgradeFrom001
    // appends to an older level. A change to one place has to be made in the other, or new and
    // upgraded levels would differ.
    lines.emplace_back(s::kAiSettings);
    for (int n = 0; n < s::kPlayerCount; ++n)
        lines.emplace_back(s::newlevel::kAiSetting);
    lines.emplace_back(s::kSectionEnd);
    lines.emplace_back(s::kValidLevel);
    lines.emplace_back(s::validlevel::kNotTested);
    lines.emplace_back(s::kSectionEnd);
    lines.emplace_back(s::kDevelopDisallow);
    for (int n = 0; n < s::kPlayerCount; ++n)
        lines.emplace_back();
    lines.emplace_back(s::kSectionEnd);
    return lines;
}

bool upgradeFrom001(LevelDocument& level) {
    // Any other version leaves the level untouched, so calling this on a level that is already
    // current does nothing.
    if (s::levelVersion(level) != s::levelinfo::kVersionBeforeAiSettings) return false;
    level.Add(std::string(s::kAiSettings));
    for (int n = 0; n < s::kPlayerCount; ++n)
        level.Add(std::string(s::newlevel::kAiSetting));
    level.Add(std::string(s::kSectionEnd));
    level.Add(std::string(s::kValidLevel));
    level.Add(std::string(s::validlevel::kNotTested));
    level.Add(std::string(s::kSectionEnd));
    level.Add(std::string(s::kDevelopDisallow));
    for (int n = 0; n < s::kPlayerCount; ++n)
        level.Add("");
    level.Add(std::string(s::kSectionEnd));
    // This line is what the test at the top reads. Without the new version a second call would
    // append the three sections again.
    level.SetSectionLine(s::kLevelInfo, s::levelinfo::kVersion, std::string(s::levelinfo::kCurrentVersion));
    return true;
}

namespace {
// The line of the "##" that closes the section whose header is at `header`
// (the line count when it is never closed).
std::size_t sectionEnd(LineView lines, std::size_t header) {
    std::size_t end = header + 1;
    // Only a line equal to "##" ends a section. That is why typedLine puts a blank before such a
    // line when the user types it: " ##" no longer matches.
    while (end < lines.size() && lines[end] != s::kSectionEnd)
        ++end;
    return end;
}
} // namespace

namespace {
// A section header: "[", a lower-case name (letters first, then letters,
// digits and "-", as in "[player-1]" or "[p1-points]") and "]". Position
// keys such as "[07-12]" start with a digit and are none.
bool isSectionHeader(std::string_view line) {
    // The minimum length of three guarantees a name of at least one character, so name.front()
    // below is valid; "[]" is refused here.
    if (line.size() < 3 || line.front() != '[' || line.back() != ']') return false;
    const std::string_view name = line.substr(1, line.size() - 2);
    if (name.front() < 'a' || name.front() > 'z') return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}
} // namespace

void checkMapBodyClosed(const LevelDocument& level) {
    const LineView lines = level.lines();
    const std::size_t header = static_cast<std::size_t>(level.FindSection(s::kLandscape));
    // The cast turns a negative index into a very large one, so this single comparison covers
    // every result that is not a line of the document.
    if (header >= lines.size()) return;
    for (std::size_t i = header + 1; i < lines.size(); ++i) {
        if (lines[i] == s::kSectionEnd) return;
        // The search must stop at a header as well as at "##". sectionEnd alone would run past the
        // header and accept the "##" of a later section as the end of the map.
        if (isSectionHeader(lines[i]))
            throw DataError("[landscape] ist nicht mit ## abgeschlossen: " + std::string(lines[i]) +
                            " beginnt vor dem ##");
    }
    throw DataError("[landscape] ist nicht mit ## abgeschlossen: die Datei endet vor dem ##");
}

std::vector<std::string> mapBody(const LevelDocument& level) {
    const LineView lines = level.lines();
    const std::size_t header = static_cast<std::size_t>(level.FindSection(s::kLandscape));
    if (header >= lines.size()) return {};
    // The range leaves out the header and the "##" but includes the dimension line, so grid row y
    // is element y + 1 of the result.
    return {lines.begin() + static_cast<std::ptrdiff_t>(header + 1),
            lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd(lines, header))};
}

bool replaceMapBody(LevelDocument& level, LineView body) {
    const LineView lines = level.lines();
    const std::size_t header = static_cast<std::size_t>(level.FindSection(s::kLandscape));
    if (header >= lines.size()) return false;
    const int first = static_cast<int>(header) + 1;
    const int old = static_cast<int>(sectionEnd(lines, header) - header - 1);
    const int rows = static_cast<int>(body.size());
    // Lines present in both bodies are overwritten in place, and only the difference is deleted or
    // inserted. Going from 5 lines to 3 puts 3 and deletes 2; going from 5 to 7 puts 5 and inserts
    // 2. With equal lengths the insertion is empty.
    const int common = std::min(old, rows);
    for (int k = 0; k < common; ++k)
        level.Put(first + k, body[static_cast<std::size_t>(k)]);
    if (old > rows)
        level.DeleteLines(first + common, old - common);
    else
        level.InsertLines(first + common, {body.begin() + common, body.end()});
    return true;
}

void replaceDescription(LevelDocument& level, const std::vector<std::string>& description) {
    const LineView lines = level.lines();
    std::vector<std::string> typed;
    typed.reserve(description.size() + 1);
    for (const std::string& line : description)
        typed.push_back(typedLine(line));
    typed.emplace_back(s::kSectionEnd);
    // The usual case after the first writedata: one description, already
    // last; its body is replaced where it stands.
    const std::size_t first = static_cast<std::size_t>(level.FindSection(s::kDescription));
    // The section's "##" must be the very last line. Then no second description can follow the
    // first, and nothing has to be moved.
    if (first < lines.size() && sectionEnd(lines, first) + 1 == lines.size()) {
        const int body = static_cast<int>(first) + 1;
        // This removes the old "##" along with the body; typed ends with its own, so the section
        // is closed again by the insertion.
        level.DeleteLines(body, level.Count() - body);
        level.InsertLines(body, std::move(typed));
        return;
    }
    std::vector<std::string> kept;
    kept.reserve(lines.size() + typed.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == s::kDescription) {
            const std::size_t end = sectionEnd(lines, i);
            i = end; // skips the section with its "##"
            continue;
        }
        kept.push_back(lines[i]);
    }
    kept.emplace_back(s::kDescription);
    kept.insert(kept.end(), std::make_move_iterator(typed.begin()), std::make_move_iterator(typed.end()));
    level.assign(std::move(kept));
}

std::string typedLine(std::string_view line) {
    return s::readsAsStructure(line) ? " " + std::string(line) : std::string(line);
}

std::string checkedAmount(std::string_view typed, int width, std::string_view field) {
    const std::string digits = text::trim(typed);
    // The width counts characters after trimming, leading zeros included. For width 4, " 50 "
    // becomes "0050", but "00050" is refused although its value would fit. An empty field is
    // refused too, and so is a sign, by the digit test below.
    bool valid = !digits.empty() && digits.size() <= static_cast<std::size_t>(width);
    for (const char c : digits)
        valid = valid && c >= '0' && c <= '9';
    if (!valid)
        throw DataError(std::string(field) + ": '" + std::string(typed) + "' ist keine Zahl mit h\xF6" +
                        "chstens " + text::intToStr(width) + " Ziffern");
    return text::zeropad(text::strToInt(digits), width);
}

std::string levelSaveName(std::string_view chosen) {
    std::string name(chosen);
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    // "map.LEV" stays as it is, and "map.lev.bak" becomes "map.lev.bak.lev".
    if (name.size() <= 3 || text::lowerAscii(name.substr(name.size() - 4)) != ".lev") name += ".lev";
    return name;
}

PickedHex pickHex(std::int64_t pointX, std::int64_t pointY, std::int64_t tileWidth, std::int64_t tileHeight) {
    const std::int64_t halfColumn = checked::mul(2, tileWidth) / 3;
    // Both values are divisors below, so this has to come first. A tile width of 1 gives 2 / 3 = 0
    // and is refused; a width of 2 gives 1 and passes.
    if (halfColumn == 0 || tileHeight == 0)
        throw DataError("Die Kachelgr\xF6\xDF"
                        "e " +
                        text::intToStr(tileWidth) + " x " + text::intToStr(tileHeight) +
                        " ist zu klein, um ein Feld zu bestimmen");
    // With 60 × 40 tiles halfColumn is 40. Point (100, 30) gives c = 90 div 40 = 2, so x = 1 and y
    // = 0. Point (60, 30) gives c = 1, so x = 0 and y = (50 div 40) × 2 - 1 = 1.
    const std::int64_t c = text::divide(checked::sub(pointX, tileWidth / 6), halfColumn);
    PickedHex hex;
    hex.x = c / 2;
    if (c % 2 == 0)
        hex.y = checked::mul(text::divide(pointY, tileHeight), 2);
    else
        hex.y =
            checked::sub(checked::mul(text::divide(checked::add(pointY, tileHeight / 2), tileHeight), 2), 1);
    return hex;
}

void paintCell(std::string& row, std::int64_t index, std::string_view code) {
    // The index counts cells, not characters, and must not be negative, as the cast would make it
    // a huge position.
    const std::size_t at = static_cast<std::size_t>(checked::mul(index, s::landscape::kCellWidth));
    if (row.size() < at + 2) row.resize(at + 2, ' ');
    // A code shorter than two characters is filled up with blanks, so an empty code blanks both
    // places instead of leaving the old terrain.
    row[at] = code.size() > 0 ? code[0] : ' ';
    row[at + 1] = code.size() > 1 ? code[1] : ' ';
}

std::int64_t cellColumn(std::int64_t cell, std::int64_t y) {
    // Comparing with 0 rather than 1 also treats y = -1 as odd, since -1 % 2 is -1. In row 1, cell
    // 0 gives column -1 and cell 3 gives column 2.
    return y % 2 != 0 ? cell - 1 : cell;
}

int aiSettingIndex(char digit) {
    return digit >= '1' && digit <= '3' ? digit - '1' : 1;
}

std::optional<int> randomSprayItem(const std::vector<std::string>& items, int selected,
                                   const std::function<int(int)>& random) {
    if (selected < 0 || static_cast<std::size_t>(selected) >= items.size()) return std::nullopt;
    const std::string& chosen = items[static_cast<std::size_t>(selected)];
    // A selected item ending in "0" changes nothing, although the loop below accepts "0" on the
    // other items of its group.
    if (chosen.size() < 2 || chosen[1] < '1' || chosen[1] > '4') return std::nullopt;
    int largest = 0;
    for (const std::string& item : items) {
        if (item.size() < 2 || item[0] != chosen[0]) continue;
        if (item[1] < '0' || item[1] > '9') return std::nullopt;
        largest = std::max(largest, item[1] - '0');
    }
    // The selected item belongs to its own group and has a digit of at least 1, so random is
    // called with 1 or more. Digit 0 is never drawn.
    const int r = 1 + random(largest);
    std::optional<int> found;
    // The loop runs on after a match, which makes the last one win. If the group has digits 1 and
    // 3 only and r is 2, nothing matches and the result is nullopt.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].size() >= 2 && items[i][0] == chosen[0] && items[i][1] - '0' == r)
            found = static_cast<int>(i);
    return found;
}

} // namespace vallorn::editor
