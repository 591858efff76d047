// SPDX-License-Identifier: GPL-2.0-or-later
// A game played headless with every player as a computer player: the level
// is chosen in the setup panel, every player marked as a computer, the game
// started, and the 500 ms hand-over timer fired turn after turn on a
// scripted clock until the game ends or the rounds are played. One seed
// gives one game. Mod authors balance a data set with it; we soak-test the
// computer player with it.
//
// The data set is never written to: the game runs on a scratch folder that
// links to the data set's files and holds its own levels and savedgames. The
// folder gets a name no one can guess (mkdtemp in the temporary folder) and
// is removed with the simulation, also when a stop is requested.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vallorn::game {

struct SimulationSettings {
    std::filesystem::path level; // a .lev or .sav file
    std::filesystem::path data;  // the game data directory
    std::int64_t rounds = 100;
    std::uint32_t seed = 1;
    bool improvedPathfinding = false; // the option "Verbessertes Pathfinding"
    // Asked between turns: true ends the round being played at once (a
    // program that was told to end, by Ctrl-C for one). Never when empty.
    std::function<bool()> stopRequested = nullptr;
};

// What the computer players did, counted as the operations succeeded.
struct SimulationCounts {
    std::int64_t technologiesResearched = 0;
    std::int64_t troopsTrained = 0;
    std::int64_t extensionsBuilt = 0;
    std::int64_t battlesFought = 0;
};

struct SimulationResult {
    std::int64_t roundsPlayed = 0;
    bool gameOver = false;
    // The error dialogs of the run, in order (UTF-8). Any of them makes the
    // run a failure.
    std::vector<std::string> errors;
    SimulationCounts counts;
};

class Simulation {
  public:
    // The statistics table as rows of cells (row 0 the captions).
    using Table = std::vector<std::vector<std::string>>;

    explicit Simulation(SimulationSettings settings);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Starts the game. Throws std::runtime_error (UTF-8 text) when the level
    // cannot be started.
    void start();
    // Plays until the next round has ended or the game is over; false when
    // there is nothing more to play or a stop was requested.
    bool playRound();
    // Plays one computer turn (one fire of the hand-over timer); false when
    // the game is over or no turn is waiting.
    bool playTurn();
    std::int64_t roundsPlayed() const;
    bool gameOver() const;
    // The statistics table as the game shows it at the end of a game, with
    // every player's values.
    Table statistics();
    const SimulationResult& result() const { return result_; }
    // Writes the level document as it stands.
    void saveDocument(const std::filesystem::path& file) const;

  private:
    struct Game;
    SimulationSettings settings_;
    SimulationResult result_;
    std::unique_ptr<Game> game_;
};

} // namespace vallorn::game
