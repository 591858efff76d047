// SPDX-License-Identifier: GPL-2.0-or-later
// The landscape picture rules on small fixture tiles, and the cached renderer
// against the literal one.
#include "fixture.h"
#include "graphics/landscape_renderer.h"
#include "literal_renderer.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vallorn {
namespace {

using testing::randomMap;
using testing::TempDataDir;
using testing::withCorner;
using testing::withEachCopyMethod;

const Rgb black{0, 0, 0};
const Rgb grey{0x55, 0x55, 0x55};
const Rgb red{200, 0, 0};
const Rgb green{0, 200, 0};
const Rgb blue{0, 0, 200};
const Rgb magenta{255, 0, 255};

std::string rowOf(const std::string& code, int cells) {
    std::string row;
    for (int i = 0; i < cells; ++i)
        row += code + "   ";
    return row;
}

// A size line and 2 × rows row lines of one code.
std::vector<std::string> uniformMap(const std::string& sizeLine, const std::string& code, int cells,
                                    int rowLines) {
    std::vector<std::string> daten{sizeLine};
    for (int j = 0; j < rowLines; ++j)
        daten.push_back(rowOf(code, cells));
    return daten;
}

class LandscapeRendererTest : public ::testing::Test {
  protected:
    Bitmap render(const std::vector<std::string>& daten,
                  RenderBackground background = RenderBackground::game) {
        TileCache tiles(dir.root());
        LandscapeRenderer renderer(tiles);
        Bitmap out;
        renderer.render(daten, background, out);
        return out;
    }

    TempDataDir dir;
};

TEST(LandscapeSize, SizeLineFieldsAndErrors) {
    const LandscapeSize s = parseLandscapeSize("0150 0120 0030 0030");
    EXPECT_EQ(s.width, 150);
    EXPECT_EQ(s.height, 120);
    EXPECT_EQ(s.columns(), 5);
    EXPECT_EQ(s.rows(), 4);
    EXPECT_THROW(parseLandscapeSize("01x0 0120 0030 0030"), ConversionError);
    EXPECT_THROW(parseLandscapeSize(""), ConversionError);
    EXPECT_THROW(parseLandscapeSize("0150 0120 0000 0030"), DataError);
    EXPECT_THROW(parseLandscapeSize("0150 0120 0030 0000"), DataError);
    EXPECT_THROW(parseLandscapeSize("0150 0120 -030 0030"), DataError);
    EXPECT_THROW(parseLandscapeSize("-150 0120 0030 0030"), DataError);
}

TEST(LandscapeSize, PictureIsLargeEnoughForEveryCell) {
    struct Case {
        const char* sizeLine;
        int width;
        int height;
    };
    for (const Case& c : {
             Case{"0150 0120 0030 0030", 190, 135},   // the game's default size line
             Case{"2310 1500 0030 0030", 3070, 1515}, // 77 × 50
             Case{"0150 0020 0030 0030", 190, 20},    // H < B: no row, no extra height
             Case{"0020 0090 0030 0030", 20, 105},    // W < A: no cell, width stays W
             Case{"0400 0120 0010 0040", 517, 140},   // A div 3 = 3: cells 13 apart
         }) {
        const PictureSize p = landscapePictureSize(parseLandscapeSize(c.sizeLine));
        EXPECT_EQ(p.width, c.width) << c.sizeLine;
        EXPECT_EQ(p.height, c.height) << c.sizeLine;
    }
}

TEST(LandscapeSize, CellOriginsOfEvenAndOddRowLines) {
    struct Case {
        int i, j, x, y;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 40, 0}, Case{0, 1, -20, 15}, Case{2, 1, 60, 15},
                          Case{0, 2, 0, 30}, Case{3, 5, 100, 75}}) {
        const CellOrigin o = landscapeCellOrigin(c.i, c.j, 30, 30);
        EXPECT_EQ(o.x, c.x) << c.i << "," << c.j;
        EXPECT_EQ(o.y, c.y) << c.i << "," << c.j;
    }
}

TEST(RenderProgressTexts, GameAndEditorLabels) {
    using Step = RenderProgress::Step;
    EXPECT_EQ(gameRenderProgressText({Step::start, 0, 4}), "0/4");
    EXPECT_EQ(gameRenderProgressText({Step::afterRowLine, 0, 4}), "0/4");
    EXPECT_EQ(gameRenderProgressText({Step::afterRowLine, 1, 4}), "1/4");
    EXPECT_EQ(gameRenderProgressText({Step::afterRowLine, 7, 4}), "4/4");
    EXPECT_EQ(gameRenderProgressText({Step::beforeRowLine, 3, 4}), "");
    EXPECT_EQ(editorRenderProgressText({Step::beforeRowLine, 0, 3}), "Rendere... 0 %");
    EXPECT_EQ(editorRenderProgressText({Step::beforeRowLine, 5, 3}), "Rendere... 66 %");
    EXPECT_EQ(editorRenderProgressText({Step::beforeRowLine, 4, 200}), "Rendere... 0 %"); // 100 div 200 = 0
    EXPECT_EQ(editorRenderProgressText({Step::beforeRowLine, 2, 0}), "Rendere... 0 %");   // no division by 0
    EXPECT_EQ(editorRenderProgressText({Step::done, 8, 4}), "Rendere... 100 %");
    EXPECT_EQ(editorRenderProgressText({Step::afterRowLine, 1, 4}), "");
}

TEST_F(LandscapeRendererTest, ProgressIsReportedAroundEveryRowLine) {
    dir.writeTile("aa", testing::solid(30, 30, red));
    TileCache tiles(dir.root());
    LandscapeRenderer renderer(tiles);
    std::vector<std::string> game;
    std::vector<std::string> editor;
    Bitmap out;
    renderer.render(uniformMap("0060 0060 0030 0030", "aa", 2, 4), RenderBackground::game, out,
                    [&](const RenderProgress& p) {
                        if (const std::string t = gameRenderProgressText(p); !t.empty()) game.push_back(t);
                        if (const std::string t = editorRenderProgressText(p); !t.empty())
                            editor.push_back(t);
                    });
    EXPECT_EQ(game, (std::vector<std::string>{"0/2", "0/2", "1/2", "1/2", "2/2"}));
    EXPECT_EQ(editor, (std::vector<std::string>{"Rendere... 0 %", "Rendere... 0 %", "Rendere... 50 %",
                                                "Rendere... 50 %", "Rendere... 100 %"}));
}

TEST_F(LandscapeRendererTest, MapNarrowerThanOneStepIsBackgroundOnly) {
    dir.writeTile("aa", testing::solid(30, 30, red));
    // W div A = 0: every row line has no cell, whatever it holds.
    const Bitmap out = render({"0020 0060 0030 0030", "aa", "aa", "aa", "aa"});
    EXPECT_EQ(out, Bitmap(20, 75));
}

TEST_F(LandscapeRendererTest, OddRowLinesAreShiftedLeftAndDown) {
    dir.writeTile("ev", withCorner(30, 30, red, magenta));
    dir.writeTile("od", withCorner(30, 30, green, magenta));
    // One hex row: row line 0 "ev" cells, row line 1 "od" cells.
    const Bitmap out = render({"0090 0030 0030 0030", rowOf("ev", 3), rowOf("od", 3)});
    ASSERT_EQ(out.width(), 110);
    ASSERT_EQ(out.height(), 45);
    // Odd cell 0 stands at x = -20, y = 15: only its right 10 columns show.
    EXPECT_EQ(out.pixel(0, 20), green);
    EXPECT_EQ(out.pixel(8, 44), green);
    EXPECT_EQ(out.pixel(10, 20), red);   // even cell 0, not covered by odd cell 0
    EXPECT_EQ(out.pixel(10, 40), black); // below even cell 0, right of odd cell 0
    EXPECT_EQ(out.pixel(35, 5), black);  // gap between even cells 0 and 1
    EXPECT_EQ(out.pixel(35, 20), green); // odd cell 1 (x 20..49) fills it lower down
    // Even cell 2 ends at 110, odd cell 2 at 90: both are inside the mended picture.
    EXPECT_EQ(out.pixel(109, 0), red);
    EXPECT_EQ(out.pixel(88, 44), green);
    // Odd cell 1 (drawn later) covers the lower right of even cell 0.
    EXPECT_EQ(out.pixel(29, 29), green);
    // The transparent bottom-right pixels let the background show.
    EXPECT_EQ(out.pixel(9, 44), black);
    EXPECT_EQ(out.pixel(109, 29), black);
}

TEST_F(LandscapeRendererTest, TallTilesStandOnTheirCellAndAreClippedAtTheTop) {
    Bitmap tall = withCorner(30, 45, blue, magenta);
    tall.setPixel(0, 0, red); // marks the tile's top row
    dir.writeTile("tt", tall);
    dir.writeTile("gg", withCorner(30, 30, green, magenta));
    // Row line 0 and 2 hold the tall tile in cell 0, odd row lines are plain.
    const Bitmap out = render({"0030 0060 0030 0030", "tt   ", "gg   gg   ", "tt   ", "gg   gg   "});
    // Row line 0: the tile's top 15 rows are above the picture; row 15 of the tile is at y = 0.
    EXPECT_EQ(out.pixel(0, 0), blue);
    // Row line 2 (cell top 30): the tile starts at y = 15 and covers the odd row line above.
    EXPECT_EQ(out.pixel(0, 15), red);
    EXPECT_EQ(out.pixel(5, 16), blue);
    // Row line 3 is drawn after it and covers its lower part (cells at x = -20 and 20).
    EXPECT_EQ(out.pixel(5, 50), green);
}

TEST_F(LandscapeRendererTest, BackgroundsAndTilesThatDrawNothing) {
    dir.writeTile("nn", testing::solid(30, 30, red)); // bottom-right colour everywhere: draws nothing
    const Bitmap game = render(uniformMap("0060 0060 0030 0030", "nn", 2, 4));
    EXPECT_EQ(game, Bitmap(70, 75, black));

    const Bitmap editor = render(uniformMap("0060 0060 0030 0030", "nn", 2, 4), RenderBackground::editor);
    ASSERT_EQ(editor.width(), 70);
    ASSERT_EQ(editor.height(), 75);
    EXPECT_EQ(editor.pixel(0, 0), black);
    EXPECT_EQ(editor.pixel(69, 40), black);
    EXPECT_EQ(editor.pixel(30, 74), black);
    EXPECT_EQ(editor.pixel(1, 1), grey);
    EXPECT_EQ(editor.pixel(68, 73), grey);
}

// Found by fuzzing: a size line that gives a picture no pixel wide but some
// rows high; laying the background on its rows must not touch memory it lacks.
TEST_F(LandscapeRendererTest, APictureNoPixelWideGetsNoBackground) {
    for (const RenderBackground background : {RenderBackground::game, RenderBackground::editor}) {
        const Bitmap out = render({"00003 0300 0210 003\xE0"
                                   "0\x81"},
                                  background);
        EXPECT_EQ(out.width(), 0);
        EXPECT_GT(out.height(), 0);
    }
}

TEST_F(LandscapeRendererTest, HeightBelowTileHeightRendersNoRow) {
    // No tile file exists: a row would fail, so none may be drawn.
    const Bitmap out = render({"0150 0020 0030 0030", rowOf("zz", 5), rowOf("zz", 5)});
    EXPECT_EQ(out, Bitmap(190, 20, black));
}

TEST_F(LandscapeRendererTest, ErrorsEndTheRenderingAndKeepWhatWasDrawn) {
    dir.writeTile("aa", withCorner(30, 30, red, magenta));
    TileCache tiles(dir.root());
    LandscapeRenderer renderer(tiles);
    Bitmap out;
    // Row line 1 names a tile that does not exist.
    EXPECT_THROW(
        renderer.render(std::vector<std::string>{"0060 0030 0030 0030", rowOf("aa", 2), rowOf("xx", 2)},
                        RenderBackground::game, out),
        FileError);
    EXPECT_EQ(out.pixel(0, 0), red);
    EXPECT_EQ(out.pixel(40, 0), red);
    // A row line without a cell, or a missing row line, is reported as the map's
    // fault, naming the row line and the cell; a one-letter code names its tile.
    const struct {
        std::vector<std::string> daten;
        const char* message;
    } shortRows[] = {
        {{"0060 0030 0030 0030", "aa"}, "Kartenzeile 1 in [landscape] ist zu kurz: Feld 2 fehlt"},
        {{"0060 0030 0030 0030", rowOf("aa", 2)}, "Kartenzeile 2 in [landscape] ist zu kurz: Feld 1 fehlt"},
    };
    for (const auto& c : shortRows) {
        try {
            renderer.render(c.daten, RenderBackground::game, out);
            ADD_FAILURE() << c.message;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Refused before the picture is made: it still holds the rendering before.
        EXPECT_EQ(out.width(), 70);
        EXPECT_EQ(out.pixel(40, 0), red);
    }
    // Every row line is checked before a tile is read: a one-letter code then names its tile.
    EXPECT_THROW(renderer.render(std::vector<std::string>{"0060 0030 0030 0030", "aa   a", rowOf("aa", 2)},
                                 RenderBackground::game, out),
                 FileError);
    // A code cannot lead out of the landscape folder.
    EXPECT_THROW(renderer.render(std::vector<std::string>{"0030 0030 0030 0030", "\\\\   ", "\\\\   "},
                                 RenderBackground::game, out),
                 FileError);
    EXPECT_THROW(
        renderer.render(std::vector<std::string>{"0060 0030 0000 0030"}, RenderBackground::game, out),
        DataError);
}

TEST_F(LandscapeRendererTest, TileNamesAreFoundInAnyLetterCase) {
    saveBmp(withCorner(30, 30, red, magenta), dir.landscape() / "R1.BMP");
    const Bitmap out = render(uniformMap("0030 0030 0030 0030", "r1", 1, 2));
    EXPECT_EQ(out.pixel(0, 0), red);
}

TEST_F(LandscapeRendererTest, CachedRendererEqualsTheLiteralOneOnARandomMap) {
    std::mt19937 random(20240611);
    const std::vector<std::string> daten =
        randomMap(dir, random, 30, "0600 0450 0030 0030", 20, 30); // 20 × 15 hexes
    const Bitmap literal = reference::renderLiterally(daten, dir.landscape(), 600, 450);
    const Bitmap wide = reference::renderLiterally(daten, dir.landscape(), 790, 465);
    withEachCopyMethod([&] {
        const Bitmap cached = render(daten);
        ASSERT_EQ(cached.width(), 790);
        ASSERT_EQ(cached.height(), 465);

        // The literal picture of W × H is the top-left part of ours...
        for (int y = 0; y < 450; ++y)
            for (int x = 0; x < 600; ++x)
                ASSERT_EQ(cached.pixel(x, y), literal.pixel(x, y)) << x << "," << y;
        // ...and the rest shows exactly the cells it cut off.
        EXPECT_EQ(cached, wide);
        EXPECT_NE(cached.pixel(780, 10), black);
        EXPECT_NE(cached.pixel(100, 460), black);
    });
}

TEST_F(LandscapeRendererTest, TilesOfOtherWidthsAreClippedAndOverlapInCellOrder) {
    // Cells stand 40 pixels apart: 22-pixel tiles leave gaps, 38-pixel tiles
    // reach past the right edge of the picture, 52-pixel tiles also cover part
    // of the cell before them.
    for (const int tileWidth : {22, 38, 52}) {
        SCOPED_TRACE(tileWidth);
        std::mt19937 random(7);
        const std::vector<std::string> daten =
            randomMap(dir, random, tileWidth, "0300 0150 0030 0030", 10, 10);
        const Bitmap literal = reference::renderLiterally(daten, dir.landscape(), 402, 165);
        withEachCopyMethod([&] {
            const Bitmap cached = render(daten);
            ASSERT_EQ(cached.width(), 390);
            ASSERT_EQ(cached.height(), 165);
            for (int y = 0; y < cached.height(); ++y)
                for (int x = 0; x < cached.width(); ++x)
                    ASSERT_EQ(cached.pixel(x, y), literal.pixel(x, y)) << x << "," << y;
        });
    }
}

} // namespace
} // namespace vallorn

namespace vallorn {
namespace {

TEST_F(LandscapeRendererTest, ARenderedPictureReplacesTheOldOneCompletely) {
    dir.writeTile("aa", withCorner(30, 30, red, magenta));
    TileCache tiles(dir.root());
    LandscapeRenderer renderer(tiles);
    const std::vector<std::string> daten = uniformMap("0090 0060 0030 0030", "aa", 3, 4);
    for (const RenderBackground background : {RenderBackground::game, RenderBackground::editor}) {
        Bitmap fresh;
        renderer.render(daten, background, fresh);
        // An older picture of the same size, a larger or a smaller one, and
        // an empty picture on an older one's memory: none of it shows through.
        for (const int scale : {1, 2, 0}) {
            Bitmap reused(fresh.width() * scale + 1 - scale, fresh.height() * scale + 1 - scale, green);
            renderer.render(daten, background, reused);
            EXPECT_EQ(reused, fresh) << scale;
        }
        Bitmap older(fresh.width(), fresh.height(), green);
        Bitmap onOldMemory;
        onOldMemory.takeMemory(older);
        renderer.render(daten, background, onOldMemory);
        EXPECT_EQ(onOldMemory, fresh);
    }
    // A failing rendering leaves no trace of the older picture either.
    Bitmap reused(110, 75, green);
    std::vector<std::string> broken = daten;
    broken[3] = "aa   xx   aa   "; // row line 2 fails at its second cell
    EXPECT_THROW(renderer.render(broken, RenderBackground::game, reused), FileError);
    for (int y = 0; y < reused.height(); ++y)
        for (int x = 0; x < reused.width(); ++x)
            ASSERT_NE(reused.pixel(x, y), green) << x << "," << y;
    EXPECT_EQ(reused.pixel(0, 0), red);
    EXPECT_EQ(reused.pixel(10, 50), red);   // cell 0 of row line 2 was drawn before the failure
    EXPECT_EQ(reused.pixel(50, 50), black); // cell 1 was not
    EXPECT_EQ(reused.pixel(5, 74), black);
}

} // namespace
} // namespace vallorn
