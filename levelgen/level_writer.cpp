// SPDX-License-Identifier: GPL-2.0-or-later
// Writes a generated level in the section order of a new level, with
// "[description]" last as the editor saves it. Buildings and troops are
// ordered by row so lower figures cover higher ones.
#include "levelgen/level_plan.h"

#include "text/delphi.h"

#include <algorithm>

namespace vallorn::levelgen {

using text::intToStr;
using text::zeropad;

// Turns a level plan into a document by building each section's lines as a list and appending them
// with header and end mark. The sections stand in the document in the order of the calls, so
// moving a call moves its section. Records are positional, without field names, which makes the
// order of lines inside a section part of the format. The colour table here is separate:
// writeLevel takes its colours from the plan's setups.
const std::array<const char*, 9>& defaultPlayerColours() {
    static const std::array<const char*, 9> colours = {"255",   "16711680", "32768", "16776960", "8421504",
                                                       "65535", "32896",    "65280", "8388736"};
    return colours;
}

namespace {

void section(LevelDocument& doc, const std::string& header, const std::vector<std::string>& body) {
    doc.Add(header);
    for (const auto& line : body)
        doc.Add(line);
    doc.Add("##");
}

// Takes its list by value, so the plan keeps its own order. The sort is stable: items on the same
// row stay in the order the plan gave them.
template <typename T> std::vector<T> byRow(std::vector<T> items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const T& a, const T& b) { return a.position.y < b.position.y; });
    return items;
}

} // namespace

LevelDocument writeLevel(const LevelPlan& plan) {
    LevelDocument doc;
    const HexMap& map = plan.map;

    // The first line carries the picture size in pixels: 40 columns and 20 hex rows give 1200 by
    // 600.
    std::vector<std::string> landscape{zeropad(map.pixelWidth(), 4) + " " + zeropad(map.pixelHeight(), 4) +
                                       " 0030 0030"};
    for (int row = 0; row < map.gridRows(); ++row) {
        std::string line;
        for (int i = 0; i < map.columns(); ++i)
            line += map.cell(row, i) + "   ";
        landscape.push_back(line);
    }
    section(doc, "[landscape]", landscape);

    const WinConditions& win = plan.win;
    // Each numeric or technology goal is a switch line followed by its value line, and the value
    // is written even when the switch is "0". No survivors goal gives "0" and then "1", because
    // the count never goes below 1; no technology gives "0" and "000".
    section(doc, "[winlevel]",
            {win.gold > 0 ? "1" : "0", zeropad(win.gold, 8), win.mana > 0 ? "1" : "0", zeropad(win.mana, 8),
             win.technology.empty() ? "0" : "1", win.technology.empty() ? "000" : win.technology,
             win.survivors > 0 ? "1" : "0", intToStr(std::max(win.survivors, 1)), win.alliance ? "1" : "0",
             win.everyone ? "1" : "0"});

    // All nine players get a section, whatever plan.players says.
    for (int n = 1; n <= 9; ++n) {
        const PlayerSetup& s = plan.setups[static_cast<std::size_t>(n - 1)];
        section(doc, "[player-" + intToStr(n) + "]",
                {s.name, zeropad(s.gold, 8), zeropad(s.goldPerRound, 8), zeropad(s.mana, 8),
                 zeropad(s.manaPerRound, 8), zeropad(s.research, 5), s.technologies});
    }
    section(doc, "[player-options]", {intToStr(plan.players), "1"});

    std::vector<std::string> objects;
    for (const Building& b : byRow(plan.buildings)) {
        objects.push_back(LevelDocument::CellKey(b.position.x, b.position.y));
        objects.push_back(intToStr(b.type));
        objects.push_back(intToStr(b.owner));
        // Only villages and cities have these two lines, so a mine takes four lines with its
        // closing "#" and a city six.
        if (b.type == 3 || b.type == 4) {
            objects.push_back(zeropad(b.inhabitants, 7));
            objects.push_back(b.extensions);
        }
        objects.push_back("#");
    }
    section(doc, "[objects]", objects);

    std::vector<std::string> army;
    for (const Troop& t : byRow(plan.troops)) {
        for (const std::string& line :
             {LevelDocument::CellKey(t.position.x, t.position.y), t.type, intToStr(t.owner),
              zeropad(t.size, 4), zeropad(t.experience, 4), std::string(1, t.facing),
              intToStr(t.movementPoints), std::string("?"), std::string("#")})
            army.push_back(line);
    }
    section(doc, "[army]", army);

    // Three parallel lists with one line per setup: line n of each belongs to player n, so an
    // empty value must still be written to keep later players in place.
    std::vector<std::string> colours, ai, disallow;
    for (const PlayerSetup& s : plan.setups) {
        colours.push_back(s.colour);
        ai.push_back(s.aiSettings);
        disallow.push_back(s.disallowed);
    }
    section(doc, "[player-colors]", colours);
    section(doc, "[level-info]", {plan.date, "002"});
    section(doc, "[ai-settings]", ai);
    section(doc, "[valid-level]", {"n"});
    section(doc, "[develop-disallow]", disallow);
    section(doc, "[description]", plan.description);
    return doc;
}

} // namespace vallorn::levelgen
