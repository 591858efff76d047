// SPDX-License-Identifier: GPL-2.0-or-later
#include "rules_fixture.h"

namespace vallorn::rules::testing {

namespace {

// Builds the tables and the level document that the rule tests run on, as plain lines in the
// layout the game files use. The constructor fills both once for each test, gluing records
// together with a small append helper. Tests then change the armies through a pair of methods that
// replace and read back the body of "[army]". Most records fit together, and a few hold text where
// a number belongs, so that error paths can be reached.
void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
}

} // namespace

RulesTest::RulesTest() {
    tables.uniconf = LineStore({"0030", "0030", "mine.bmp", "mana.bmp", "village.bmp", "city.bmp", "Gold",
                                "Mana", "x", "10", "20", "50"});
    std::vector<std::string> units;
    append(units, {"[001]", "knight.bmp", "Ritter", "1", "Ein Ritter", "005 003 002 008", "", "10", "0", ""});
    append(units, {"[002]", "boat.bmp", "Boot", "2", "Ein Boot", "010 004 006 005", "", "10", "0", ""});
    append(units, {"[003]", "bird.bmp", "Vogel", "3", "Ein Vogel", "001 001 001 020", "", "10", "0", ""});
    append(units, {"[004]", "ghost.bmp", "Geist", "", "Kaputt", "001 001 001 001", "", "10", "0", ""});
    tables.figuresconfig = LineStore(units);
    std::vector<std::string> land;
    // After the key and a value come three flags, for movement classes 1, 2 and 3. The step tests
    // expect a cost of 20 minus twice the value: 5 gives 10, 3 gives 14, 12 gives -4.
    append(land, {"[ll]", "5", "1", "0", "1", ""});
    append(land, {"[ww]", "3", "0", "1", "1", ""});
    append(land, {"[mm]", "10", "1", "0", "0", ""});
    append(land, {"[rr]", "12", "1", "0", "1", ""});
    append(land, {"[bb]", "abc", "1", "0", "1", ""});
    tables.landconfig = LineStore(land);
    tables.objconfig = LineStore({"[1]", "1", "0", "[3]", "1", "1", "[4]", "3", "0"});
    tables.armad = LineStore({"[001-002]", "50", "10", "[002-001]", "5", "5", "[001-002]", "10", "100"});

    // A cell is two letters and three spaces. The last row stops at x = 1, and "bb" with its
    // unreadable value lies at x = -1.
    std::vector<std::string> doc{"[landscape]", "0120 0060 0030 0030",
                                 // cells: even rows hold x = cell index, odd rows x = cell index - 1
                                 "ll   ww   mm   rr   ", "bb   ll   ww   mm   rr   ", "ww   ww   ll   ll   ",
                                 "mm   rr   ww   ", "##"};
    append(doc, {"[player-1]", "Anna", "00000100", "##", "[player-3]", "Carl", "00000300", "##"});
    append(doc, {"[objects]", "[01-00]", "3", "1", "#", "[02-02]", "4", "2", "#", "##"});
    append(doc, {"[army]"});
    append(doc, army("[00-00]", "001", "1", "0004", "010"));
    append(doc, army("[01-01]", "002", "2", "0002", "003"));
    // The moves "abc" are not a number, for tests of unreadable points.
    append(doc, army("[02-02]", "001", "1", "0001", "abc"));
    append(doc, {"##", "[diplomacy]", "100100000", "010000000", "001000000", "100100000", "000010000",
                 "000001000", "000000100", "000000010", "000000001", "##"});
    append(doc, {"[game-options]", "a", "b", "c", "110000000", "##"});
    append(doc, {"[level-info]", "Name", "002", "##", "[valid-level]", "y", "##"});
    append(doc, {"[develop-disallow]", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9", "##"});
    level = LevelDocument(doc);
}

std::vector<std::string> RulesTest::army(const std::string& key, const std::string& type,
                                         const std::string& owner, const std::string& count,
                                         const std::string& moves) {
    return {key, type, owner, count, "0000", "l", moves, "?", "#"};
}

void RulesTest::setArmies(const std::vector<std::string>& body) {
    const int h = level.FindSection("[army]");
    // Each deletion pulls the next line up to h + 1, so the index stays put. The closing "##" is
    // kept, as the section needs it.
    while (level.Get(h + 1) != "##")
        level.Delete(h + 1);
    // Adding k keeps the given order; inserting each line at h + 1 would reverse it.
    for (std::size_t k = 0; k < body.size(); ++k)
        level.Insert(h + 1 + static_cast<int>(k), body[k]);
}

std::vector<std::string> RulesTest::armyBody() const {
    return level.SectionBody("[army]");
}

} // namespace vallorn::rules::testing
