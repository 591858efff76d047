// SPDX-License-Identifier: GPL-2.0-or-later
// The minimal data set is shared by other tests; these checks keep its level
// consistent with its own tables.
#include "data/map_tables.h"
#include "data/startup_files.h"
#include "document/sections.h"
#include "text/delphi.h"

#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

using namespace vallorn;
using namespace vallorn::sections;

// Loads the minimal data set's tables and its level and checks one against the other. It goes from
// the section headers to the map rows, then to the army and building entries. Codes found in the
// level are looked up in the tables, where a result below Count() means that the record exists.
TEST(MinimalFixture, LevelMatchesItsTables) {
    GameTables tables;
    loadTables(tables, testsupport::fixturePath("minimal"));
    LevelDocument level;
    level.LoadFromFile(testsupport::fixturePath("minimal") / "levels/mini.lev");

    for (const auto header : {kLandscape, kDescription, kWinLevel, kPlayerOptions, kObjects, kArmy,
                              kPlayerColors, kLevelInfo, kAiSettings, kValidLevel, kDevelopDisallow})
        EXPECT_LT(level.FindSection(header), level.Count()) << header;
    for (int p = 1; p <= kPlayerCount; ++p)
        EXPECT_LT(level.FindSection(playerHeader(p)), level.Count()) << p;
    EXPECT_EQ(levelVersion(level), levelinfo::kCurrentVersion);
    EXPECT_EQ(playersTakingPart(level), 2);

    const MapDimensions d = parseDimensions(level.SectionLine(kLandscape, landscape::kDimensions));
    const auto rows = level.SectionBody(kLandscape);
    // The section body holds one line more than the grid has rows, the dimensions line, so the
    // loop starts at 1. A wrong count stops the test here, before cells are read from the rows.
    ASSERT_EQ(static_cast<std::int64_t>(rows.size()), 1 + d.gridRows());
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(static_cast<std::int64_t>(rows[r].size()), d.cellsPerRow() * landscape::kCellWidth) << r;
        for (std::int64_t c = 0; c < d.cellsPerRow(); ++c) {
            const std::string code = cellTerrainCode(rows[r], c);
            EXPECT_LT(findTerrain(tables.landconfig, code), tables.landconfig.Count()) << code;
            EXPECT_LT(findPaletteLine(tables.landindex, code), tables.landindex.Count()) << code;
        }
    }

    int armies = 0;
    // Returning true lets the walk go on to the next entry; the count checked afterwards shows
    // that it reached both armies.
    level.ForEachEntry(level.FindSection(kArmy), [&](int key) {
        ++armies;
        EXPECT_EQ(entryLine(level, key, army::kEnd), kEntryEnd);
        EXPECT_LT(findUnit(tables.figuresconfig, entryLine(level, key, army::kType)),
                  tables.figuresconfig.Count());
        return true;
    });
    EXPECT_EQ(armies, 2);

    int buildings = 0;
    level.ForEachEntry(level.FindSection(kObjects), [&](int key) {
        ++buildings;
        const std::int64_t kind = text::strToInt(entryLine(level, key, object::kType));
        // Kinds up to kManaSource have the shorter mine layout, the others the town layout. The
        // end mark stands on the layout's last line, so its offset is the line count less one.
        const int last = kind <= object::kManaSource ? object::kMineLines - 1 : object::kTownLines - 1;
        EXPECT_EQ(entryLine(level, key, last), kEntryEnd) << level.Get(key);
        return true;
    });
    EXPECT_EQ(buildings, 3);
}
