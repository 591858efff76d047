// SPDX-License-Identifier: GPL-2.0-or-later
// What the generator makes with the bundled tables: the committed levels,
// line for line, and random landscapes that pass the level test once two
// players have a village each.
#include "levelgen/maps.h"
#include "levelgen/random_landscape.h"

#include "document/sections.h"
#include "leveltest/level_test.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
using namespace vallorn;
using namespace vallorn::levelgen;

const std::filesystem::path kData = std::filesystem::path(VALLORN_SOURCE_DIR) / "gamedata";

Rules bundledRules() {
    Rules rules;
    rules.landconfig.LoadFromFile(kData / "landscape" / "config.dat");
    rules.figuresconfig.LoadFromFile(kData / "figures" / "config.dat");
    return rules;
}

// The source set's tables as the generator checks against them: its
// pictures are drawn only when it is built.
LevelTestTables sourceTables() {
    LevelTestTables tables = LevelTestTables::load(kData);
    tables.dataRoot.clear();
    return tables;
}

TEST(GeneratedLevels, TheGeneratorMakesTheCommittedLevels) {
    const Rules rules = bundledRules();
    const LevelTestTables tables = sourceTables();
    for (auto make : {makeDuel, makeIslandRealm, makeGreatLand}) {
        const std::string name = make(rules, "").fileName;
        SCOPED_TRACE(name);
        LevelDocument committed;
        committed.LoadFromFile(kData / "levels" / name);
        // The tool writes the day it runs; the rest must not change.
        const LevelPlan plan =
            make(rules, committed.SectionLine(sections::kLevelInfo, sections::levelinfo::kDate));
        LevelDocument level = writeLevel(plan);
        EXPECT_TRUE(levelTestPassed(runLevelTest(level, tables)));
        EXPECT_EQ(level.lines(), committed.lines());
    }
}

// The first hex of open meadow in the map's rows from `fromRow` on.
Position openLand(const HexMap& map, int fromRow) {
    for (int y = fromRow; y < map.gridRows(); ++y)
        for (int x = 0; x < map.columns(); ++x)
            if (map.visible({x, y}) && (map.code({x, y}) == "ll" || map.code({x, y}) == "g1")) return {x, y};
    ADD_FAILURE() << "no open land from row " << fromRow;
    return {0, 0};
}

TEST(GeneratedLevels, RandomLandscapesPassTheLevelTestWithTwoSettledPlayers) {
    const LevelTestTables tables = sourceTables();
    for (std::uint32_t seed : {1u, 2u, 3u, 42u, 1000u, 4294967295u}) {
        SCOPED_TRACE(seed);
        LevelPlan plan{"zufall.lev", randomLandscape(30, 20, seed), {"Zufall"}, {}, 2, {}, {}, {},
                       "15.12.2026"};
        plan.win.survivors = 1;
        for (int n = 0; n < 9; ++n) {
            plan.setups[static_cast<std::size_t>(n)].name = "Spieler " + std::to_string(n + 1);
            plan.setups[static_cast<std::size_t>(n)].colour =
                defaultPlayerColours()[static_cast<std::size_t>(n)];
        }
        plan.buildings.push_back({openLand(plan.map, 0), 3, 1, 300, "*"});
        plan.buildings.push_back({openLand(plan.map, plan.map.gridRows() / 2), 3, 2, 300, "*"});
        LevelDocument level = writeLevel(plan);
        const std::vector<std::string> messages = runLevelTest(level, tables);
        EXPECT_TRUE(levelTestPassed(messages)) << (messages.size() > 1 ? messages[1] : "");
    }
}

} // namespace
