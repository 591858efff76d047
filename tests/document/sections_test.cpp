// SPDX-License-Identifier: GPL-2.0-or-later
#include "document/sections.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace vallorn;
using namespace vallorn::sections;

// Pins down how a level's text is read and extended: section headers, lists of three-digit
// numbers, map keys, and the size line with the grid below it. The tests call free functions,
// several of them on a small LevelDocument built from lines, and compare the text returned or the
// lines left behind. A size line goes through parseDimensions and then checkMapDimensions, which
// looks at the numbers alone; checkedMapDimensions starts from the whole document and also wants
// the grid rows. In a size line, text that is no number ends in ConversionError and a number out
// of range in DataError.
TEST(Sections, HeadersOfPlayerAndPointSections) {
    EXPECT_EQ(playerHeader(1), "[player-1]");
    EXPECT_EQ(playerHeader(9), "[player-9]");
    EXPECT_EQ(pointsHeader(3), "[p3-points]");
}

// Typed text that a lookup would take for structure: "##" and anything in
// the shape "[...]"; brackets or "#" elsewhere in a line are plain text.
TEST(Sections, TypedLinesThatReadAsStructure) {
    struct Case {
        const char* line;
        bool structure;
    };
    for (const Case c :
         {Case{"##", true}, Case{"[army]", true}, Case{"[07-12]", true}, Case{"[]", true}, Case{"[x]", true},
          Case{"[", false}, Case{"]", false}, Case{"[army", false}, Case{" [army]", false},
          Case{"[army] ", false}, Case{"#", false}, Case{"###", false}, Case{" ##", false},
          Case{"## Anna", false}, Case{"Ritter [1]", false}, Case{"", false}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(readsAsStructure(c.line), c.structure);
    }
}

TEST(Sections, GameSectionsAreAppendedLineByLine) {
    LevelDocument doc({"[army]", "##"});
    appendGameSections(doc, "010000001", "insel.lev");

    // Compared line by line because readers count lines from a header. Diplomacy row p has its
    // single 1 in column p, so the nine rows form a diagonal.
    std::vector<std::string> expected{
        "[army]",    "##",          "[game-options]", "010000001", "0",         "1",         "111111111",
        "##",        "[diplomacy]", "100000000",      "010000000", "001000000", "000100000", "000010000",
        "000001000", "000000100",   "000000010",      "000000001", "##"};
    for (int p = 1; p <= 9; ++p) {
        expected.push_back("[p" + std::to_string(p) + "-points]");
        expected.insert(expected.end(), 12, "0");
        expected.push_back("##");
    }
    expected.insert(expected.end(), {"[orig-map]", "insel.lev", "##"});
    EXPECT_EQ(doc.lines(), expected);

    // In "010000001" the second and ninth marks are 1, so players 2 and 9 answer true. There is no
    // tenth mark, and player 10 gets false.
    EXPECT_TRUE(isComputerPlayer(doc, 2));
    EXPECT_TRUE(isComputerPlayer(doc, 9));
    EXPECT_FALSE(isComputerPlayer(doc, 1));
    EXPECT_FALSE(isComputerPlayer(doc, 10));
    EXPECT_EQ(doc.SectionLine(pointsHeader(9), points::kBattlesLost), "0");
}

TEST(Sections, GameSectionsKeepOnlyTheFileNameAndRefuseBadMarks) {
    LevelDocument doc;
    appendGameSections(doc, "000000000", "levels\\kampagne/insel.lev");
    EXPECT_EQ(doc.SectionLine(kOrigMap, 1), "insel.lev");

    for (const char* bad : {"00000000", "0000000000", "00000000x", ""}) {
        LevelDocument untouched({"[army]", "##"});
        EXPECT_THROW(appendGameSections(untouched, bad, "a.lev"), DataError) << bad;
        // The marks must be exactly nine digits and are checked before anything is appended, so a
        // refused call leaves no half-written section.
        EXPECT_EQ(untouched.Count(), 2);
    }
}

TEST(Sections, SavedGameReloadedDoesNotDuplicateSections) {
    LevelDocument doc({"[army]", "##"});
    appendGameSections(doc, "000000000", "a.lev");
    LevelDocument reloaded;
    reloaded.SetText(doc.Text());
    EXPECT_EQ(reloaded.lines(), doc.lines());
    EXPECT_EQ(std::count(reloaded.lines().begin(), reloaded.lines().end(), "[game-options]"), 1);
}

TEST(Sections, TechnologyAndExtensionLists) {
    using List = std::vector<std::string>;
    struct Case {
        const char* text;
        List technologies;
        List extensions;
    };
    // Both parsers take length div 4 entries of three characters, technologies from offset 4i and
    // extensions from 4i + 1, past the leading star. For "*001;005;" that is 9 div 4 = 2 entries:
    // offsets 0 and 4 give "*00" and ";00", offsets 1 and 5 give "001" and "005". The wrong parser
    // for a list gives shifted text, not an error.
    for (const Case& c :
         {Case{"", {}, {}}, Case{"*", {}, {}}, Case{"003;012;", {"003", "012"}, {"03;", "12;"}},
          Case{"*012;", {"*01"}, {"012"}}, Case{"*001;005;", {"*00", ";00"}, {"001", "005"}},
          Case{"003;01", {"003"}, {"03;"}}, Case{"003", {}, {}}}) {
        EXPECT_EQ(parseTechnologyList(c.text), c.technologies) << c.text;
        EXPECT_EQ(parseExtensionList(c.text), c.extensions) << c.text;
    }
    EXPECT_TRUE(technologyListContains("003;012;", "012"));
    // Found means equal to a whole entry at its own offset; "03;" occurs in the text but starts
    // one character late.
    EXPECT_FALSE(technologyListContains("003;012;", "03;"));
    EXPECT_FALSE(technologyListContains("003;012", "012")); // 7 characters: one entry
    EXPECT_TRUE(extensionListContains("*001;005;", "005"));
    EXPECT_FALSE(extensionListContains("*001;005;", "001;"));

    std::string researched;
    appendListEntry(researched, 3);
    appendListEntry(researched, "012");
    EXPECT_EQ(researched, "003;012;");
    // The extension list starts with a star, which puts the first entry at offset 1, where
    // parseExtensionList looks for it.
    std::string built(object::kNoExtensions);
    appendListEntry(built, 5);
    EXPECT_EQ(built, "*005;");
    for (const char* bad : {"12", "1234", "", "12a", " 12", "-12", "0x1"}) {
        EXPECT_FALSE(isListNumber(bad)) << bad;
        EXPECT_THROW(appendListEntry(built, bad), DataError) << bad;
    }
    EXPECT_THROW(appendListEntry(built, 1000), DataError);
    EXPECT_THROW(appendListEntry(built, -1), DataError);
    // The refused numbers above would take other than three characters and shift all later
    // entries; the list is as it was before them.
    EXPECT_EQ(built, "*005;");
    EXPECT_TRUE(isListNumber("000"));
}

TEST(Sections, TypedReads) {
    LevelDocument doc({"[player-options]", "3", "1", "##", "[level-info]", "01.02.2026", "002", "##",
                       "[player-2]", "Anna", "00000100", "##", "[valid-level]", "y", "##"});
    EXPECT_EQ(playersTakingPart(doc), 3);
    EXPECT_EQ(levelVersion(doc), "002");
    EXPECT_EQ(validLevelFlag(doc), "y");
    EXPECT_EQ(playerLine(doc, 2, player::kName), "Anna");
    setPlayerLine(doc, 2, player::kGold, "250");
    EXPECT_EQ(playerLine(doc, 2, player::kGold), "250");
    setPlayerLine(doc, 4, player::kGold, "250"); // missing section: no effect
    EXPECT_EQ(doc.Count(), 15);
    EXPECT_EQ(entryLine(doc, -1, 1), "");
    EXPECT_EQ(entryLine(doc, 8, 1), "Anna");

    const LevelDocument old({"[level-info]", "x", "001", "##"});
    EXPECT_EQ(validLevelFlag(old), "");
    EXPECT_THROW(playersTakingPart(old), ConversionError);
}

TEST(Sections, MapDimensions) {
    const MapDimensions d = parseDimensions("0300 0300 0030 0030");
    EXPECT_EQ(d.width, 300);
    EXPECT_EQ(d.tileHeight, 30);
    // 300 div 30 = 10 cells in a row, but 2 × 300 div 30 = 20 rows, because rows lie half a tile
    // apart.
    EXPECT_EQ(d.cellsPerRow(), 10);
    EXPECT_EQ(d.gridRows(), 20);
    EXPECT_THROW(parseDimensions("0300 0300 0030").tileHeight, ConversionError);
    EXPECT_THROW(parseDimensions(""), ConversionError);
    EXPECT_THROW(parseDimensions("03x0 0300 0030 0030"), ConversionError);
    EXPECT_THROW(parseDimensions("0300 0300 0000 0030").cellsPerRow(), DataError);
    EXPECT_THROW(parseDimensions("0300 0300 0030 0000").gridRows(), DataError);
}

TEST(Sections, EntryOffsetsNeverLeaveTheDocument) {
    const LevelDocument doc({"[army]", "[01-01]", "001", "##"});
    EXPECT_EQ(entryLine(doc, 1, army::kType), "001");
    EXPECT_EQ(entryLine(doc, 1, army::kEnd), "");
    // 1 plus the largest int overflows an int, so the offset has to be checked without forming
    // that sum in int.
    EXPECT_EQ(entryLine(doc, 1, std::numeric_limits<int>::max()), "");
    // A negative offset is accepted while the resulting line exists: 1 - 1 = 0 is the header.
    EXPECT_EQ(entryLine(doc, 1, -1), "[army]");
    EXPECT_EQ(playerIndexedLine(doc, kArmy, std::numeric_limits<int>::max()), "");
}

TEST(Sections, PositionTextHasAtLeastTwoDigits) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The minus sign counts toward the two characters: -5 stays "-5" and is not padded to "-05".
    for (const Case& c :
         {Case{0, "00"}, Case{7, "07"}, Case{12, "12"}, Case{123, "123"}, Case{-5, "-5"}, Case{-12, "-12"}})
        EXPECT_EQ(positionText(c.value), c.text) << c.value;
    EXPECT_EQ(LevelDocument::CellKey(7, 12), "[" + positionText(7) + "-" + positionText(12) + "]");
}

TEST(Sections, ACellKeyIsBothPositionTextsInBrackets) {
    for (std::int64_t x = -120; x <= 120; ++x)
        for (const std::int64_t y : {std::int64_t{-100}, std::int64_t{-1}, std::int64_t{0}, std::int64_t{9},
                                     std::int64_t{10}, std::int64_t{99}, std::int64_t{100}, x})
            ASSERT_EQ(LevelDocument::CellKey(x, y), "[" + positionText(x) + "-" + positionText(y) + "]")
                << x << " " << y;
}

TEST(Sections, PositionsKeysAndCells) {
    EXPECT_EQ(parseCellKey("[07-12]"), (MapPosition{7, 12}));
    EXPECT_EQ(parseCellKey(LevelDocument::CellKey(10, 3)), (MapPosition{10, 3}));
    for (const char* bad : {"[7-12]", "[07-1]", "", "[xx-01]"})
        EXPECT_THROW(parseCellKey(bad), ConversionError) << bad;

    EXPECT_EQ(gridCellIndex(4, 6), 4);
    EXPECT_EQ(gridCellIndex(4, 7), 5);
    // The extra cell of an odd row is not added to the largest value, as the sum would overflow.
    EXPECT_EQ(gridCellIndex(std::numeric_limits<std::int64_t>::max(), 1),
              std::numeric_limits<std::int64_t>::max());
    const std::string row = "ll   wa   mo   ";
    // A cell is five characters with its code in the first two. In even row 2 column 1 is cell 1,
    // at offset 5; in odd row 3 it is cell 2, at offset 10.
    EXPECT_EQ(cellTerrainCode(row, gridCellIndex(1, 2)), "wa");
    EXPECT_EQ(cellTerrainCode(row, gridCellIndex(1, 3)), "mo");
    EXPECT_EQ(cellTerrainCode(row, 3), "");
    EXPECT_EQ(cellTerrainCode(row, -1), "");
    // Five times this index would overflow, so the range check must not rely on that product.
    EXPECT_EQ(cellTerrainCode(row, std::numeric_limits<std::int64_t>::max()), "");
    EXPECT_EQ(cellTerrainCode("ll   w", 1), "w");
}

// The answer of a size check: "" when it passes, else the message it throws.
template <typename Check> std::string refusal(Check check) {
    try {
        // A DataError becomes its text; any other exception passes through and fails the calling
        // test.
        check();
        return "";
    } catch (const DataError& e) {
        return e.what();
    }
}

TEST(Sections, SizeLinesAreCheckedAgainstTheTileLimitsAndThePictureCap) {
    // Negative values are reported first, as a map size, then tiles outside 1 to 1024, then the
    // picture. The cap is inclusive and counts 1024 × 1024 pixels to a megapixel: 8192 × 8192 =
    // 67108864 passes, one more pixel row does not.
    const struct {
        const char* line;
        // Umlauts are single bytes. The literals are split where an "e" or "c" follows such an
        // escape, because the compiler would read that letter as another hex digit.
        const char* answer;
    } cases[] = {
        {"0300 0300 0030 0030", ""},
        {"0000 0000 0030 0030", ""}, // no cell: nothing to draw, nothing refused here
        {"0300 0300 0000 0030", "Die Kachelgr\xF6\xDF"
                                "e 0 x 30 in [landscape] ist ung\xFCltig: erlaubt sind 1 bis 1024 Pixel"},
        {"0300 0300 0030 0000", "Die Kachelgr\xF6\xDF"
                                "e 30 x 0 in [landscape] ist ung\xFCltig: erlaubt sind 1 bis 1024 Pixel"},
        {"2048 2048 1024 1024", ""},
        {"2048 2048 1025 0030", "Die Kachelgr\xF6\xDF"
                                "e 1025 x 30 in [landscape] ist ung\xFCltig: erlaubt sind 1 bis 1024 Pixel"},
        {"9999 9999 9999 9999",
         "Die Kachelgr\xF6\xDF"
         "e 9999 x 9999 in [landscape] ist ung\xFCltig: erlaubt sind 1 bis 1024 Pixel"},
        {"-300 0300 0030 0030", "Die Kartengr\xF6\xDF"
                                "e -300 x 300 (Kacheln 30 x 30) in [landscape] ist ung\xFCltig"},
        {"0300 0300 -030 0030", "Die Kartengr\xF6\xDF"
                                "e 300 x 300 (Kacheln -30 x 30) in [landscape] ist ung\xFCltig"},
        // Tiles one pixel wide and high stand side by side: the picture is W x H.
        {"8192 8192 0001 0001", ""},
        {"8192 8193 0001 0001",
         "Die Karte in [landscape] ist zu gro\xDF: ihr Bild h\xE4tte 8192 x 8193 Pixel (h\xF6"
         "chstens 64 Megapixel)"},
        // Cells 40 pixels apart and odd rows 15 pixels lower make the picture larger than W x H.
        {"9999 9999 0030 0030",
         "Die Karte in [landscape] ist zu gro\xDF: ihr Bild h\xE4tte 13310 x 10014 Pixel (h\xF6"
         "chstens 64 Megapixel)"},
        {"7100 7100 0030 0030", ""}, // 9430 x 7115, just below the cap
        {"7110 7110 0030 0030",
         "Die Karte in [landscape] ist zu gro\xDF: ihr Bild h\xE4tte 9470 x 7125 Pixel (h\xF6"
         "chstens 64 Megapixel)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal([&] { checkMapDimensions(parseDimensions(c.line)); }), c.answer) << c.line;
}

TEST(Sections, TheMapPictureIsLargeEnoughForEveryCell) {
    // 150 div 30 = 5 cells, 40 pixels apart: 4 × 40 + 30 = 190 wide. The height is 120 + 15 for
    // the lowered odd rows.
    EXPECT_EQ(mapPictureSize(parseDimensions("0150 0120 0030 0030")), (MapPictureSize{190, 135}));
    // 2 × 20 div 30 = 1 row, so there is no odd row and the 15 pixels are not added.
    EXPECT_EQ(mapPictureSize(parseDimensions("0150 0020 0030 0030")), (MapPictureSize{190, 20}));
    EXPECT_EQ(mapPictureSize(parseDimensions("0420 0300 0030 0030")), (MapPictureSize{550, 315}));
}

// A "[landscape]" of `rows` grid rows of `cells` cells "ll   ", then "##".
LevelDocument levelWithGrid(const std::string& sizeLine, int rows, int cells) {
    std::vector<std::string> lines{"[description]", "x", "##", "[landscape]", sizeLine};
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < cells; ++c)
            row += "ll   ";
        lines.push_back(row);
    }
    lines.push_back("##");
    return LevelDocument(lines);
}

TEST(Sections, TheGridMustFillTheMapItsSizeLineGives) {
    // 3 cells a row line, 4 row lines.
    const std::string size = "0090 0060 0030 0030";
    // The picture cap comes before the row count, so the 9999 map is refused for its size and not
    // for its missing rows. Messages count rows and cells from 1 and name the first missing cell.
    // Surplus rows and cells are accepted, and 20 div 30 = 0 cells needs no row.
    const struct {
        const char* what;
        LevelDocument level;
        const char* answer;
    } cases[] = {
        {"full grid", levelWithGrid(size, 4, 3), ""},
        {"longer rows and more rows", levelWithGrid(size, 6, 5), ""},
        {"a row line missing", levelWithGrid(size, 3, 3),
         "In [landscape] fehlen Kartenzeilen: 4 n\xF6tig, 3 vorhanden"},
        {"rows too short", levelWithGrid(size, 4, 2),
         "Kartenzeile 1 in [landscape] ist zu kurz: Feld 3 fehlt"},
        {"a 9999 map of two rows", levelWithGrid("9999 9999 0030 0030", 2, 3),
         "Die Karte in [landscape] ist zu gro\xDF: ihr Bild h\xE4tte 13310 x 10014 Pixel (h\xF6"
         "chstens 64 Megapixel)"},
        {"many columns, few cells", levelWithGrid("3000 0060 0030 0030", 4, 3),
         "Kartenzeile 1 in [landscape] ist zu kurz: Feld 4 fehlt"},
        {"no cells need no rows", levelWithGrid("0020 0060 0030 0030", 0, 0), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal([&] { checkedMapDimensions(c.level); }), c.answer) << c.what;

    // One row shorter than the others; a last cell of one character is there
    // (the renderer names its tile).
    LevelDocument level = levelWithGrid(size, 4, 3);
    level.Put(7, "ll   ll");
    EXPECT_EQ(refusal([&] { checkedMapDimensions(level); }),
              "Kartenzeile 3 in [landscape] ist zu kurz: Feld 3 fehlt");
    // Eleven characters reach offset 10, which is enough for the third cell.
    level.Put(7, "ll   ll   l");
    EXPECT_EQ(refusal([&] { checkedMapDimensions(level); }), "");
    EXPECT_THROW(checkedMapDimensions(LevelDocument({"[landscape]", "09x0 0060 0030 0030"})),
                 ConversionError);
}
