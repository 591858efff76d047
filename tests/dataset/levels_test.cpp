// SPDX-License-Identifier: GPL-2.0-or-later
// The bundled levels: each passes the level test and is marked valid, every
// player holds a town and troops, the set has a duel, a water map for four
// and a large map for nine, and each renders with its figures.
#include "dataset_support.h"

#include "graphics/level_picture.h"
#include "leveltest/level_test.h"
#include "text/delphi.h"

#include <gtest/gtest.h>

namespace vallorn::dataset_test {
namespace {

using text::strToInt;

// Loads the .lev files of the built data set in sorted order, as directory order is unspecified,
// and checks them as text through their sections. Most tests hold for each file by itself; the one
// on duel, water and large map gathers its answer over all files. Only the first test demands a
// minimum number of files, which the other loops build on.
std::vector<std::filesystem::path> levelFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(builtData() / "levels"))
        if (entry.path().extension() == ".lev") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

LevelDocument loadLevel(const std::filesystem::path& path) {
    LevelDocument level;
    level.LoadFromFile(path);
    return level;
}

// Size in the units of the level header. One row here stands for two lines of the grid.
struct MapSize {
    std::int64_t columns, rows;
};

// The size line holds four numbers of four characters with one character between them, and copy
// counts from 1. The first is divided by the third, the second by the fourth, so "3840 2560 0064
// 0064" gives 60 columns and 40 rows. The divisors must not be 0.
MapSize mapSize(const LevelDocument& level) {
    const std::string dims = level.SectionLine("[landscape]", 1);
    return {strToInt(text::copy(dims, 1, 4)) / strToInt(text::copy(dims, 11, 4)),
            strToInt(text::copy(dims, 6, 4)) / strToInt(text::copy(dims, 16, 4))};
}

TEST(DatasetLevels, EveryLevelPassesTheLevelTestAndIsMarkedValid) {
    const auto files = levelFiles();
    ASSERT_GE(files.size(), 3u);
    const auto testTables = LevelTestTables::load(builtData());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // Holds only for names without upper-case ASCII letters.
        EXPECT_EQ(file.filename().string(), text::lowerAscii(file.filename().string()));
        LevelDocument level = loadLevel(file);
        EXPECT_EQ(level.SectionLine("[level-info]", 2), "002");
        // Must be read before the run below, which writes the flag itself and would hide a wrong
        // one in the file.
        EXPECT_EQ(level.SectionLine("[valid-level]", 1), "y");
        const auto messages = runLevelTest(level, testTables);
        // Message 0 is the opening line, so the first finding, if there is one, is message 1.
        EXPECT_TRUE(levelTestPassed(messages))
            << messages.size() << " messages, first finding: " << (messages.size() > 1 ? messages[1] : "");
    }
}

TEST(DatasetLevels, SectionsAndGridMatchTheLevelFormat) {
    // The terrain codes of the palette, the first two characters of each line.
    const auto codes = [] {
        std::set<std::string> out;
        for (int k = 0; k < tables().landindex.Count(); ++k)
            out.insert(tables().landindex.Get(k).substr(0, 2));
        return out;
    }();
    for (const auto& file : levelFiles()) {
        SCOPED_TRACE(file.filename().string());
        const LevelDocument level = loadLevel(file);
        const MapSize size = mapSize(level);
        const auto grid = level.SectionBody("[landscape]");
        // One size line and two grid lines per row: 40 rows make 81 lines. It is an ASSERT because
        // the loop below relies on this shape.
        ASSERT_EQ(static_cast<std::int64_t>(grid.size()), 1 + 2 * size.rows);
        for (std::size_t row = 1; row < grid.size(); ++row) {
            // Checked before the cells are cut out, since substr throws when it starts beyond the
            // end. 60 columns make 300 characters.
            ASSERT_EQ(static_cast<std::int64_t>(grid[row].size()), 5 * size.columns) << "row " << row;
            for (std::int64_t cell = 0; cell < size.columns; ++cell)
                ASSERT_TRUE(codes.count(grid[row].substr(static_cast<std::size_t>(5 * cell), 2)))
                    << "row " << row << " cell " << cell;
        }
        // One line for each of nine players, however many the level uses.
        for (const char* header : {"[player-colors]", "[ai-settings]", "[develop-disallow]"})
            EXPECT_EQ(level.SectionBody(header).size(), 9u) << header;
        EXPECT_EQ(level.SectionLine("[player-colors]", 1), "255");
        EXPECT_EQ(level.SectionLine("[player-colors]", 9), "8388736");
        EXPECT_FALSE(level.SectionBody("[description]").empty());
        for (int line = 1; line <= 10; ++line)
            EXPECT_FALSE(level.SectionLine("[winlevel]", line).empty());
        // Every army entry has its nine lines, every object entry four or six.
        level.ForEachEntry(level.FindSection("[army]"), [&](int key) {
            // The end mark is the ninth line, eight below the key.
            EXPECT_EQ(level.Get(key + 8), "#") << level.Get(key);
            EXPECT_TRUE(unitTypes().count(level.Get(key + 1))) << level.Get(key);
            return true;
        });
        level.ForEachEntry(level.FindSection("[objects]"), [&](int key) {
            // Types 3 and 4 carry two lines more than the other objects, so their end mark lies
            // five below the key instead of three.
            const bool town = level.Get(key + 1) == "3" || level.Get(key + 1) == "4";
            EXPECT_EQ(level.Get(key + (town ? 5 : 3)), "#") << level.Get(key);
            return true;
        });
    }
}

TEST(DatasetLevels, EveryPlayerHasATownAndTroops) {
    for (const auto& file : levelFiles()) {
        SCOPED_TRACE(file.filename().string());
        const LevelDocument level = loadLevel(file);
        const std::int64_t players = strToInt(level.SectionLine("[player-options]", 1));
        for (std::int64_t p = 1; p <= players; ++p) {
            // Owners are compared as text, so the level must write "1" and not "01".
            const std::string owner = std::to_string(p);
            bool town = false, troops = false;
            level.ForEachEntry(level.FindSection("[objects]"), [&](int key) {
                town = town || (level.Get(key + 2) == owner &&
                                (level.Get(key + 1) == "3" || level.Get(key + 1) == "4"));
                // Returning true keeps the walk going to the last entry; the flag stays set once a
                // town is found.
                return true;
            });
            level.ForEachEntry(level.FindSection("[army]"), [&](int key) {
                troops = troops || level.Get(key + 2) == owner;
                return true;
            });
            EXPECT_TRUE(town && troops) << "player " << p;
        }
    }
}

TEST(DatasetLevels, TheSetHasADuelAWaterMapAndALargeMapForNine) {
    // Collected over all files. The three kinds need 2, 4 and 9 players, so no single level can
    // serve for two of them.
    bool duel = false, water = false, large = false;
    for (const auto& file : levelFiles()) {
        const LevelDocument level = loadLevel(file);
        const std::int64_t players = strToInt(level.SectionLine("[player-options]", 1));
        const MapSize size = mapSize(level);
        bool hasWater = false;
        for (const auto& row : level.SectionBody("[landscape]"))
            hasWater = hasWater || row.find("t1   ") != std::string::npos;
        duel = duel || players == 2;
        water = water || (players == 4 && hasWater);
        // Both limits are inclusive, so a map of 60 by 40 is large enough.
        large = large || (players == 9 && size.columns >= 60 && size.rows >= 40);
    }
    EXPECT_TRUE(duel);
    EXPECT_TRUE(water);
    EXPECT_TRUE(large);
}

#ifdef VALLORN_DATASET_PICTURES
TEST(DatasetLevels, EveryLevelRendersWithItsFigures) {
    for (const auto& file : levelFiles()) {
        SCOPED_TRACE(file.filename().string());
        const LevelDocument level = loadLevel(file);
        // Declared outside the macro, so that the picture is still there for the check after it.
        Bitmap picture;
        // An exception ends the whole test at this level, and the trace above names the file.
        ASSERT_NO_THROW(picture =
                            renderLevelPicture(level, builtData(), tables().uniconf, tables().figuresconfig,
                                               LevelPictureOptions{RenderBackground::game, true}));
        EXPECT_FALSE(picture.empty());
    }
}
#endif

} // namespace
} // namespace vallorn::dataset_test
