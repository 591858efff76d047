// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/simulation/simulation.h"

#include "document/level_document.h"
#include "document/sections.h"
#include "tests/support/scratch_data.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vallorn::game {
namespace {

namespace fs = std::filesystem;

// Plays bundled levels through Simulation and checks that a seed fixes the whole game and that the
// levels run without error dialogs. play() does the work for both tests: it starts a simulation,
// plays its rounds, and returns the statistics, the result and the saved end state as text, so
// that two games can be compared as values.
fs::path level(const char* name) {
    return testsupport::builtGameData() / "levels" / name;
}

struct Played {
    Simulation::Table table;
    std::string document;
    SimulationResult result;
};

Played play(const char* name, std::int64_t rounds, std::uint32_t seed) {
    Simulation simulation({level(name), testsupport::builtGameData(), rounds, seed});
    simulation.start();
    // Stops at the requested number of rounds, or earlier when playRound() returns false.
    while (simulation.roundsPlayed() < rounds && simulation.playRound()) {
    }
    Played played{simulation.statistics(), {}, simulation.result()};
    const testsupport::TempDir dir;
    simulation.saveDocument(dir.path() / "end.sav");
    LevelDocument saved;
    saved.LoadFromFile(dir.path() / "end.sav");
    // The lines are copied into played, which outlives the temporary folder and the loaded
    // document.
    for (const std::string& line : saved.lines())
        played.document += line + "\n";
    return played;
}

TEST(Simulation, OneSeedGivesOneGameAndAnotherSeedAnother) {
    const Played first = play("duell.lev", 6, 11);
    const Played again = play("duell.lev", 6, 11);
    const Played other = play("duell.lev", 6, 12);
    EXPECT_EQ(first.table, again.table);
    EXPECT_EQ(first.document, again.document);
    EXPECT_NE(first.document, other.document);
    ASSERT_EQ(first.table.size(), 10u);
    EXPECT_EQ(first.table[0][0], "Spieler");
}

// Every bundled level plays with computer players only, without one error
// dialog, and its players research, train, build and fight.
TEST(Simulation, EveryBundledLevelPlaysWithoutAnErrorDialog) {
    for (const char* name : {"duell.lev", "inselreich.lev", "grosses-land.lev"}) {
        const Played played = play(name, 12, 1);
        // front() is not reached on an empty list: gtest evaluates the streamed message only when
        // the check fails.
        EXPECT_TRUE(played.result.errors.empty()) << name << ": " << played.result.errors.front();
        EXPECT_GT(played.result.counts.troopsTrained, 0) << name;
        EXPECT_GT(played.result.counts.technologiesResearched, 0) << name;
        EXPECT_GT(played.result.counts.extensionsBuilt, 0) << name;
        EXPECT_GT(played.result.roundsPlayed, 0) << name;
    }
}

} // namespace
} // namespace vallorn::game
