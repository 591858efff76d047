// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's window-free rules: picking, painting, new levels, the map
// body, the description, save names, the upgrade and random spray.
#include "editor/level_rules.h"

#include "document/sections.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vallorn::editor {
namespace {

// Checks the rules behind the editor's actions as plain functions on numbers, strings and line
// lists, so no window or form is needed. They cover the way from a click to a hex and on to the
// characters of a grid row, the building and upgrading of levels, and the replacing of map and
// description. Functions that edit a document are judged by all its lines afterwards, to show that
// neighbouring sections stay as they were. Input that cannot be written in the level's fixed-width
// format has to end in an exception.
TEST(PickHex, PointsOfTheMapPicture) {
    struct Case {
        std::int64_t x, y, w, h, hexX, hexY;
    };
    // With 30 × 30 tiles, strips 20 pixels wide belong in turn to even and odd rows: x = 24 is
    // still in an even one, x = 25 in an odd one. Odd rows lie 15 pixels lower, so (225,100) gives
    // (100 - 15) div 30 = 2 and row 2 × 2 + 1 = 5, while (45,160) gives 160 div 30 = 5 and row 10.
    // Above the first odd row the answer is row -1, which is not clamped.
    for (const Case c : {Case{45, 10, 30, 30, 1, 0}, Case{65, 10, 30, 30, 1, -1}, Case{65, 20, 30, 30, 1, 1},
                         Case{0, 0, 30, 30, 0, 0}, Case{24, 29, 30, 30, 0, 0}, Case{25, 14, 30, 30, 0, -1},
                         Case{25, 15, 30, 30, 0, 1}, Case{225, 100, 30, 30, 5, 5},
                         Case{45, 160, 30, 30, 1, 10}, Case{90, 40, 60, 45, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        const PickedHex hex = pickHex(c.x, c.y, c.w, c.h);
        EXPECT_EQ(hex.x, c.hexX);
        EXPECT_EQ(hex.y, c.hexY);
    }
}

TEST(PickHex, TilesTooSmallToDivideByAreAnError) {
    EXPECT_THROW(pickHex(10, 10, 1, 30), DataError); // (2 × 1) div 3 = 0
    EXPECT_THROW(pickHex(10, 10, 30, 0), DataError);
    // Width 2 is the smallest that works: (2 × 2) div 3 = 1.
    EXPECT_NO_THROW(pickHex(10, 10, 2, 1));
}

TEST(PaintCell, ReplacesExactlyTwoCharacters) {
    std::string row = "ll1x9ll2y8ll3z7";
    // Cell 1 starts at 1 × 5 = 5. The three characters behind the code belong to the cell and must
    // survive.
    paintCell(row, 1, "wa");
    EXPECT_EQ(row, "ll1x9wa2y8ll3z7");
    // A code of one character is filled up with a blank, so nothing of the old code remains.
    paintCell(row, 2, "m");
    EXPECT_EQ(row, "ll1x9wa2y8m 3z7");
    std::string shortRow = "ll   ll";
    // The row has 7 characters and cell 2 starts at 10, so blanks fill the gap first.
    paintCell(shortRow, 2, "wf");
    EXPECT_EQ(shortRow, "ll   ll   wf");
}

TEST(SaveName, LevAppendedUnlessThere) {
    // The ending is compared without regard to case and kept as typed. The dot belongs to it,
    // which is why "lev" becomes "lev.lev".
    for (const auto& [chosen, saved] :
         std::vector<std::pair<std::string, std::string>>{{"test", "test.lev"},
                                                          {"test.LEV", "test.LEV"},
                                                          {"test.Lev", "test.Lev"},
                                                          {".lev", ".lev"},
                                                          {"lev", "lev.lev"},
                                                          {"a.levx", "a.levx.lev"},
                                                          {"dir/karte.lev", "dir/karte.lev"}})
        EXPECT_EQ(levelSaveName(chosen), saved) << chosen;
}

TEST(AiSettings, DigitsOutsideOneToThreeReadAsTwo) {
    for (const auto& [digit, index] : std::vector<std::pair<char, int>>{
             {'1', 0}, {'2', 1}, {'3', 2}, {'0', 1}, {'4', 1}, {'9', 1}, {'a', 1}, {' ', 1}})
        EXPECT_EQ(aiSettingIndex(digit), index) << digit;
}

TEST(RenderEstimate, FixedFormula) {
    EXPECT_EQ(renderEstimate(10, 10).at400, 1);
    EXPECT_EQ(renderEstimate(10, 10).at1800, 0);
    EXPECT_EQ(renderEstimate(77, 50).at400, 59);
    EXPECT_EQ(renderEstimate(77, 50).at1800, 9);
}

LineStore uniconfWith(std::string width, std::string height) {
    std::vector<std::string> lines(23, "0");
    lines[0] = std::move(width);
    lines[1] = std::move(height);
    for (int i = 18; i <= 22; ++i)
        lines[static_cast<std::size_t>(i)] = "v" + std::to_string(i);
    return LineStore(std::move(lines));
}

TEST(NewLevel, SizeLineGridAndPlayerValues) {
    const std::vector<std::string> lines = newLevelLines(5, 5, uniconfWith("30", "30"), "01.02.2026");
    ASSERT_GE(lines.size(), 13u);
    // 5 fields × 30 pixels = 150 both ways. The height gives twice as many row lines, 10, so the
    // closing "##" is at index 12.
    EXPECT_EQ(lines[1], "0150 0150 0030 0030");
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(lines[static_cast<std::size_t>(2 + j)], std::string("ll   ll   ll   ll   ll   "));
    EXPECT_EQ(lines[12], "##");
    LevelDocument doc;
    doc.assign(lines);
    EXPECT_EQ(doc.SectionBody("[player-3]"),
              (std::vector<std::string>{"Spieler 3", "v18", "v20", "v19", "v21", "v22", ""}));
    EXPECT_EQ(doc.SectionBody("[level-info]"), (std::vector<std::string>{"01.02.2026", "002"}));
    EXPECT_EQ(lines.back(), "##");
}

TEST(NewLevel, FieldsThatWouldNotFitFourDigitsAreRefused) {
    // 77 × 200 = 15400 and 50 × 200 = 10000 need five digits, while 49 × 200 = 9800 below still
    // fits. The largest 64-bit value must be refused too, although multiplying it by 5 would
    // overflow.
    EXPECT_THROW(newLevelLines(77, 5, uniconfWith("200", "30"), "d"), DataError);
    EXPECT_THROW(newLevelLines(5, 50, uniconfWith("30", "200"), "d"), DataError);
    EXPECT_THROW(newLevelLines(5, 5, uniconfWith("-30", "30"), "d"), DataError);
    EXPECT_THROW(newLevelLines(5, 5, uniconfWith("9223372036854775807", "30"), "d"), DataError);
    EXPECT_THROW(newLevelLines(5, 5, uniconfWith("drei", "30"), "d"), ConversionError);
    EXPECT_EQ(newLevelLines(49, 5, uniconfWith("200", "7"), "d")[1], "9800 0035 0200 0007");
}

LevelDocument documentOf(std::vector<std::string> lines) {
    LevelDocument doc;
    doc.assign(std::move(lines));
    return doc;
}

TEST(MapBody, ReplacesExactlyTheFirstSectionsBody) {
    const std::vector<std::string> before{"[landscape]", "size", "r1", "r2",     "##",
                                          "[landscape]", "x",    "##", "[army]", "##"};
    for (const auto& body :
         std::vector<std::vector<std::string>>{{"size", "n1", "n2"}, {"size"}, {"s", "a", "b", "c", "d"}}) {
        LevelDocument doc = documentOf(before);
        ASSERT_TRUE(replaceMapBody(doc, body));
        std::vector<std::string> expected{"[landscape]"};
        expected.insert(expected.end(), body.begin(), body.end());
        // Index 4 is the first section's own "##"; from there on everything is kept, the second
        // "[landscape]" included.
        expected.insert(expected.end(), before.begin() + 4, before.end());
        EXPECT_EQ(doc.lines(), expected);
    }
    LevelDocument none = documentOf({"[army]", "##"});
    EXPECT_FALSE(replaceMapBody(none, std::vector<std::string>{"size"}));
    EXPECT_EQ(none.lines(), (std::vector<std::string>{"[army]", "##"}));
}

TEST(MapBody, IsClosedByItsOwnEndBeforeAnyOtherSection) {
    struct Case {
        std::vector<std::string> lines;
        bool opens;
    };
    // After the first "[landscape]" a "##" must come before any line shaped like a section header
    // and before the end of the document. A level without that section passes, as there is no map
    // body to close.
    const std::vector<Case> cases{
        {{"[landscape]", "size", "r1", "##", "[army]", "##"}, true},
        {{"[army]", "##"}, true},
        // Only the first "[landscape]" is the map; a second after its "##" is a section like any other.
        {{"[landscape]", "size", "##", "[landscape]", "x"}, true},
        // A position key or a blank-framed line has no header's shape.
        {{"[landscape]", "size", "[07-12]", "[ army]", "[]", "##"}, true},
        {{"[landscape]", "size", "r1", "[description]", "text", "##"}, false},
        {{"[landscape]", "[player-1]", "Name", "##"}, false},
        {{"[landscape]", "size", "[landscape]", "##"}, false},
        {{"[landscape]", "size", "r1"}, false},
        {{"[description]", "text", "##", "[landscape]"}, false},
    };
    for (const Case& c : cases) {
        const LevelDocument doc = documentOf(c.lines);
        if (c.opens)
            EXPECT_NO_THROW(checkMapBodyClosed(doc)) << c.lines.back();
        else
            EXPECT_THROW(checkMapBodyClosed(doc), DataError) << c.lines.back();
    }
}

TEST(Description, EverySectionMovesToOneAtTheEnd) {
    LevelDocument doc = documentOf(
        {"[description]", "alt", "##", "[army]", "##", "[description]", "noch", "##", "[x]", "##"});
    // Both old descriptions go and one is written at the end; the sections between them keep their
    // order.
    replaceDescription(doc, {"neu", "zwei"});
    EXPECT_EQ(doc.lines(),
              (std::vector<std::string>{"[army]", "##", "[x]", "##", "[description]", "neu", "zwei", "##"}));
    // Already last: replaced where it stands, shorter or longer.
    replaceDescription(doc, {"eins"});
    EXPECT_EQ(doc.lines(),
              (std::vector<std::string>{"[army]", "##", "[x]", "##", "[description]", "eins", "##"}));
    replaceDescription(doc, {"a", "b", "c"});
    EXPECT_EQ(doc.lines(),
              (std::vector<std::string>{"[army]", "##", "[x]", "##", "[description]", "a", "b", "c", "##"}));
}

TEST(Upgrade, Version001GetsTheLaterSections) {
    LevelDocument doc = documentOf({"[level-info]", "heute", "001", "##"});
    ASSERT_TRUE(upgradeFrom001(doc));
    EXPECT_EQ(sections::levelVersion(doc), "002");
    EXPECT_EQ(doc.SectionBody("[ai-settings]"), std::vector<std::string>(9, "22"));
    EXPECT_EQ(doc.SectionBody("[valid-level]"), std::vector<std::string>{"n"});
    EXPECT_EQ(doc.SectionBody("[develop-disallow]"), std::vector<std::string>(9, ""));
    // The first call raised the version to "002", so a second one changes nothing and says so.
    EXPECT_FALSE(upgradeFrom001(doc));
    LevelDocument newer = documentOf({"[level-info]", "heute", "003", "##"});
    EXPECT_FALSE(upgradeFrom001(newer));
    EXPECT_EQ(newer.Count(), 4);
}

TEST(RandomSpray, VariantsOfTheSameTerrain) {
    const std::vector<std::string> items{"ll Gras", "g1 a", "g2 b", "g3 c", "g2 d",
                                         "x",       "r1 e", "rx f", "w5 g"};
    const auto pick = [&](int selected, int drawn) {
        // Stays -1 if the draw is not called; otherwise it shows the limit the draw was given.
        int asked = -1;
        const std::optional<int> item = randomSprayItem(items, selected, [&](int n) {
            asked = n;
            return drawn;
        });
        return std::pair{item, asked};
    };
    // The draw is asked for a number below 3, and the drawn number plus 1 is the digit looked for
    // behind the same letter: 0 finds "g1", and 1 finds "g2", where the later of two equal codes
    // wins.
    EXPECT_EQ(pick(1, 0), (std::pair{std::optional<int>(1), 3}));
    EXPECT_EQ(pick(3, 1), (std::pair{std::optional<int>(4), 3})); // the last "g2"
    EXPECT_EQ(pick(0, 0).first, std::nullopt);                    // no digit
    EXPECT_EQ(pick(6, 0).first, std::nullopt);                    // "rx" has no digit
    EXPECT_EQ(pick(8, 0).first, std::nullopt);                    // 5 is no variant digit
    EXPECT_EQ(pick(5, 0).first, std::nullopt);                    // too short
    EXPECT_EQ(pick(-1, 0).first, std::nullopt);
}

TEST(TypedLine, StructureGetsALeadingBlankAndTextStays) {
    struct Case {
        const char* typed;
        const char* written;
    };
    // The blank in front is enough, because readsAsStructure matches whole lines from their first
    // character. A line that already has it is not given another.
    for (const Case c : {Case{"##", " ##"}, Case{"[landscape]", " [landscape]"}, Case{"[x]", " [x]"},
                         Case{"#", "#"}, Case{"[", "["}, Case{"Text [a]", "Text [a]"}, Case{"", ""},
                         Case{" ##", " ##"}, Case{"###", "###"}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(typedLine(c.typed), c.written);
    }
}

TEST(CheckedAmount, ZeroPadsNumbersAndRefusesTheRest) {
    EXPECT_EQ(checkedAmount("1500", 8, "f"), "00001500");
    // Blanks around the number are dropped before the digits are counted, but a blank inside it,
    // as in "1 2", is refused.
    EXPECT_EQ(checkedAmount("  0020 ", 4, "f"), "0020");
    EXPECT_EQ(checkedAmount("99999999", 8, "f"), "99999999");
    for (const char* bad : {"", "   ", "12a", "-5", "+5", "123456789", "1 2"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(checkedAmount(bad, 8, "Feld"), DataError);
    }
    try {
        checkedAmount("x", 4, "Erfahrung der Truppe");
        // Reached only if nothing was thrown; without it a missing refusal would pass unnoticed.
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), "Erfahrung der Truppe: 'x' ist keine Zahl mit h\xF6"
                                         "chstens 4 Ziffern");
    }
}

TEST(CellColumn, IsTheGridCellIndexTheOtherWay) {
    // (-1, odd row) is the half hex at the row's left edge.
    for (const auto& [x, y] :
         {std::pair<std::int64_t, std::int64_t>{0, 0}, {5, 0}, {76, 2}, {-1, 1}, {0, 1}, {75, 7}})
        EXPECT_EQ(cellColumn(sections::gridCellIndex(x, y), y), x) << x << "," << y;
    // gridCellIndex adds 1 in odd rows and this takes it off again: cell 0 of row 3 is column -1,
    // while in row 4 it is column 0.
    EXPECT_EQ(cellColumn(0, 3), -1);
    EXPECT_EQ(cellColumn(0, 4), 0);
}

} // namespace
} // namespace vallorn::editor
