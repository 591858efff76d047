// SPDX-License-Identifier: GPL-2.0-or-later
// The text tables of the bundled data set: every record complete, every
// number a number, every reference resolvable, every technology and
// extension reachable.
#include "dataset_support.h"

#include "text/delphi.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace vallorn::dataset_test {
namespace {

using text::strToInt;
using text::tryStrToInt;

// Only the verdict of tryStrToInt counts; v is just the place it needs for the value.
bool isNumber(const std::string& s) {
    std::int64_t v = 0;
    return tryStrToInt(s, v);
}

TEST(DatasetTables, UniversalSettingsHaveAllLinesInTheirWidths) {
    const LineStore& u = tables().uniconf;
    // An assertion, since every check below reads a fixed line from 0 to 22.
    ASSERT_EQ(u.Count(), 23);
    // Compared as text, so the zero padding counts: "30" would fail.
    EXPECT_EQ(u.Get(0), "0030");
    EXPECT_EQ(u.Get(1), "0030");
    for (int line : {9, 10, 11, 14, 15, 16, 17}) {
        // Has to stop the test before strToInt, which throws ConversionError on text that is no
        // number.
        ASSERT_TRUE(isNumber(u.Get(line))) << "line " << line;
        if (line != 11) {
            EXPECT_GT(strToInt(u.Get(line)), 0) << "divisor on line " << line;
        }
    }
    for (int line : {6, 7, 12, 13})
        EXPECT_FALSE(u.Get(line).empty()) << "line " << line;
    const std::pair<int, std::size_t> widths[] = {{18, 8}, {19, 8}, {20, 8}, {21, 8}, {22, 5}};
    for (const auto& [line, width] : widths) {
        EXPECT_EQ(u.Get(line).size(), width) << "line " << line;
        EXPECT_TRUE(isNumber(u.Get(line))) << "line " << line;
    }
}

TEST(DatasetTables, TerrainTableAndPaletteAgree) {
    const LineStore& land = tables().landconfig;
    const LineStore& palette = tables().landindex;
    ASSERT_EQ(land.Count() % 6, 0);
    ASSERT_EQ(land.Count() / 6, palette.Count());
    EXPECT_GE(palette.Count(), 10);
    std::map<char, std::vector<std::string>> byFirst;
    for (int k = 0; k < palette.Count(); ++k) {
        const std::string code = palette.Get(k).substr(0, 2);
        SCOPED_TRACE(code);
        // The length test guards the index: an entry of three characters or fewer yields '?' and
        // fails instead of being read out of range.
        EXPECT_EQ(palette.Get(k).size() > 3 ? palette.Get(k)[2] : '?', ' ');
        EXPECT_EQ(land.Get(6 * k), "[" + code + "]");
        EXPECT_TRUE(isNumber(land.Get(6 * k + 1)));
        for (int c = 2; c <= 4; ++c)
            EXPECT_TRUE(land.Get(6 * k + c) == "0" || land.Get(6 * k + c) == "1");
        byFirst[code[0]].push_back(code);
    }
    EXPECT_GE(find(palette, "ll Grasland"), 0) << "every new map is filled with ll";
    // The editor's random spray needs all variants of a terrain to carry a digit.
    for (const auto& [first, codes] : byFirst) {
        // A terrain with a single code may have any second character. "ll" passes for that reason
        // alone: adding "l1" would put two codes under 'l' and make "ll" fail.
        if (codes.size() < 2) continue;
        for (const auto& code : codes)
            EXPECT_TRUE(code[1] >= '1' && code[1] <= '4') << code;
    }
}

TEST(DatasetTables, UnitRecordsAreCompleteAndCoverAllMovementClasses) {
    const LineStore& units = tables().figuresconfig;
    // Records have ten lines and are addressed by i plus an offset. A stray or lost line would
    // shift every record after it, so the test stops here.
    ASSERT_EQ(units.Count() % 10, 0);
    EXPECT_GE(units.Count() / 10, 8);
    const auto techs = technologyNumbers();
    const auto exts = extensionNumbers();
    // Four groups of exactly three digits with single blanks between them, such as "010 005 003
    // 001".
    const std::regex stats("\\d{3} \\d{3} \\d{3} \\d{3}");
    std::set<std::string> classes;
    for (int i = 0; i < units.Count(); i += 10) {
        SCOPED_TRACE(units.Get(i));
        EXPECT_TRUE(std::regex_match(units.Get(i), std::regex("\\[\\d{3}\\]")));
        EXPECT_TRUE(text::endsWith(units.Get(i + 1), ".bmp"));
        // find gives the first match, so a name that equals any earlier line, even one in another
        // record, gives a smaller index than i + 2.
        EXPECT_EQ(find(units, units.Get(i + 2)), i + 2) << "display name must not match an earlier line";
        // Gathered so that the comparison after the loop can demand at least one unit of each
        // class.
        classes.insert(units.Get(i + 3));
        EXPECT_TRUE(units.Get(i + 3) == "1" || units.Get(i + 3) == "2" || units.Get(i + 3) == "3");
        EXPECT_TRUE(std::regex_match(units.Get(i + 5), stats));
        // text::copy counts from 1, so this takes the first three characters. "000 005 003 001"
        // fits the pattern above but fails here.
        EXPECT_GT(strToInt(text::copy(units.Get(i + 5), 1, 3)), 0) << "hit points divide in combat";
        // Twelve characters are four slots of three digits. "000" marks an unused slot, and a
        // filled one may name a technology or a city extension.
        ASSERT_EQ(units.Get(i + 6).size(), 12u);
        for (const auto& req : techList(units.Get(i + 6)))
            EXPECT_TRUE(req == "000" || techs.count(req) || exts.count(req)) << req;
        EXPECT_TRUE(isNumber(units.Get(i + 7)) && isNumber(units.Get(i + 8)));
    }
    EXPECT_EQ(classes, (std::set<std::string>{"1", "2", "3"}));
}

TEST(DatasetTables, AdvantagesNameExistingUnitTypes) {
    const LineStore& armad = tables().armad;
    const auto types = unitTypes();
    ASSERT_EQ(armad.Count() % 3, 0);
    // Without this an empty table would pass, as the loop would check nothing.
    ASSERT_GT(armad.Count(), 0);
    for (int i = 0; i < armad.Count(); i += 3) {
        const std::string& h = armad.Get(i);
        // The exact pattern makes the fixed positions below valid: "[001-002]" gives "001" from
        // position 1 and "002" from position 5.
        ASSERT_TRUE(std::regex_match(h, std::regex("\\[\\d{3}-\\d{3}\\]"))) << h;
        EXPECT_TRUE(types.count(h.substr(1, 3)) && types.count(h.substr(5, 3))) << h;
        EXPECT_TRUE(isNumber(armad.Get(i + 1)) && isNumber(armad.Get(i + 2))) << h;
    }
}

TEST(DatasetTables, TechnologiesAreNumberedDescribedAndAllReachable) {
    const LineStore& tecno = tables().tecno;
    const LineStore& docs = tables().technodc;
    ASSERT_EQ(tecno.Count() % 7, 0);
    const auto techs = technologyNumbers();
    EXPECT_GE(techs.size(), 15u);
    // The set drops duplicates, so two records with the same number would make it smaller than the
    // record count.
    EXPECT_EQ(techs.size(), static_cast<std::size_t>(tecno.Count() / 7)) << "numbers are unique";
    for (int k = 0; k < tecno.Count() / 7; ++k) {
        SCOPED_TRACE(tecno.Get(7 * k));
        EXPECT_EQ(find(tecno, tecno.Get(7 * k + 1)), 7 * k + 1) << "name must not match an earlier line";
        EXPECT_GT(strToInt(tecno.Get(7 * k + 2)), 0);
        for (int p = 3; p <= 5; ++p) {
            const std::string& pre = tecno.Get(7 * k + p);
            EXPECT_TRUE(pre == "0" || pre == "000" || techs.count(pre)) << pre;
        }
        const int block = find(docs, "#" + tecno.Get(7 * k));
        // Must hold before the next line is read, because block + 1 means nothing when the
        // description was not found.
        ASSERT_GE(block, 0);
        EXPECT_NE(docs.Get(block + 1), "##") << "description is empty";
    }
    // Researching whatever is open, round after round, reaches every technology.
    std::set<std::string> known;
    // Ends with the first round that adds nothing. If 003 needs 002, 002 needs 001 and the table
    // lists them backwards, the rounds add 001, 002 and 003 in turn, and the fourth ends the loop.
    for (bool progress = true; progress;) {
        progress = false;
        for (int k = 0; k < tecno.Count() / 7; ++k) {
            bool open = true;
            for (int p = 3; p <= 5; ++p) {
                const std::string& pre = tecno.Get(7 * k + p);
                // Asks for known, not techs: a prerequisite counts only once it has been reached
                // itself. Technologies that need each other in a circle therefore stay closed and
                // show up in the final comparison.
                open = open && (pre == "0" || pre == "000" || known.count(pre));
            }
            // Only a new insertion counts as progress. Open technologies are met again in every
            // round, and counting them would keep the loop running for ever.
            if (open && known.insert(tecno.Get(7 * k)).second) progress = true;
        }
    }
    EXPECT_EQ(known, techs);
}

TEST(DatasetTables, CityExtensionsAreCompleteAndKeepTheirOwnNumbers) {
    const LineStore& citytec = tables().citytec;
    ASSERT_EQ(citytec.Count() % 14, 0);
    const auto exts = extensionNumbers();
    const auto techs = technologyNumbers();
    EXPECT_GE(exts.size(), 10u);
    // A slot holds a bare number with no hint of its list, so one number in both would have two
    // meanings.
    for (const auto& e : exts)
        EXPECT_FALSE(techs.count(e)) << e << ": a requirement slot matches both lists";
    for (int i = 0; i < citytec.Count(); i += 14) {
        SCOPED_TRACE(citytec.Get(i));
        EXPECT_TRUE(std::regex_match(citytec.Get(i), std::regex("\\[\\d{3}\\]")));
        EXPECT_EQ(find(citytec, citytec.Get(i + 1)), i + 1);
        ASSERT_EQ(citytec.Get(i + 4).size(), 12u);
        for (const auto& req : techList(citytec.Get(i + 4)))
            EXPECT_TRUE(req == "000" || techs.count(req) || exts.count(req)) << req;
        for (int k = 5; k <= 13; ++k)
            EXPECT_TRUE(isNumber(citytec.Get(i + k))) << "offset " << k;
    }
}

TEST(DatasetTables, BuildingTablesCoverEveryKind) {
    const LineStore& objconfig = tables().objconfig;
    const LineStore& obset = tables().obset;
    for (const std::string kind : {"1", "2", "3", "4", "5"}) {
        const int i = find(objconfig, "[" + kind + "]");
        // Stops before the offsets from i are used, since a missing header leaves no record to
        // read.
        ASSERT_GE(i, 0) << kind;
        EXPECT_TRUE(objconfig.Get(i + 1) == "1" || objconfig.Get(i + 1) == "3") << kind;
        EXPECT_TRUE(isNumber(objconfig.Get(i + 2))) << kind;
    }
    EXPECT_EQ(objconfig.Get(find(objconfig, "[4]") + 1), "3") << "the city covers three hexes";
    // Kind 5 needs a record in objconfig only, so it is not asked for here.
    for (const std::string kind : {"1", "2", "3", "4"}) {
        const int i = find(obset, "[" + kind + "]");
        ASSERT_GE(i, 0) << kind;
        EXPECT_FALSE(obset.Get(i + 1).empty());
        EXPECT_TRUE(isNumber(obset.Get(i + 3)) && isNumber(obset.Get(i + 4))) << kind;
    }
}

TEST(DatasetTables, ArmySizeWordsSpanEveryArmy) {
    const LineStore& mengen = tables().mengen;
    ASSERT_EQ(mengen.Count() % 2, 0);
    // Below zero, so that a first threshold of 0 still counts as rising. The comparison is strict:
    // 1, 5, 5 fails at the second 5.
    std::int64_t previous = -1;
    for (int k = 0; k < mengen.Count() / 2; ++k) {
        const std::int64_t threshold = strToInt(mengen.Get(2 * k));
        EXPECT_GT(threshold, previous);
        EXPECT_FALSE(mengen.Get(2 * k + 1).empty());
        previous = threshold;
    }
    // Together with the last check this closes both ends: an army of one already has a word, and
    // 9999 still lies below the top threshold.
    EXPECT_LE(strToInt(mengen.Get(0)), 1);
    EXPECT_GT(previous, 9999) << "troop sizes have four digits";
}

TEST(DatasetTables, OptionsHaveThirteenCheckBoxes) {
    const LineStore& options = tables().options;
    ASSERT_EQ(options.Count(), 14);
    for (int line = 1; line <= 13; ++line)
        EXPECT_TRUE(options.Get(line) == "0" || options.Get(line) == "1") << "line " << line;
}

TEST(DatasetTables, TextFilesUseCrLfLineEnds) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(builtData())) {
        // Lower case first, so that a file ending in ".DAT" is checked as well.
        const auto extension = text::lowerAscii(entry.path().extension().string());
        if (!entry.is_regular_file() || (extension != ".dat" && extension != ".idx" && extension != ".lev"))
            continue;
        // The raw bytes are needed because loading into a line store accepts LF and CR LF alike
        // and would hide the difference.
        const std::string bytes = readFileBytes(entry.path());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') {
                // The test for i > 0 keeps a file that opens with a line feed from reading before
                // its first byte.
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << entry.path();
            }
        EXPECT_TRUE(text::endsWith(bytes, "\r\n")) << entry.path();
    }
}

} // namespace
} // namespace vallorn::dataset_test
