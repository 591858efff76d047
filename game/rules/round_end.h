// SPDX-License-Identifier: GPL-2.0-or-later
// What the end of a round reckons over the live level document: the income
// of every player from his buildings and settlements, which players are still
// in the game, the level's goals and the score of the statistics. Each
// operation finds the sections it reads once (GameSections) and walks
// "[objects]" and "[army]" at most once, whatever the number of players.
#pragma once

#include "game/rules/rules_context.h"

#include <array>
#include <cstdint>
#include <string>

namespace vallorn::rules {

inline constexpr int kPlayers = 9;

// Where the sections of a running game lie, found in one pass over the
// document. A missing section lies at Count(), where every line reads "".
struct GameSections {
    int objects = 0;
    int army = 0;
    int gameOptions = 0;
    int diplomacy = 0;
    int winLevel = 0;
    int playerOptions = 0;
    int playerColors = 0;
    std::array<int, kPlayers> players{}; // "[player-N]", index N - 1
    std::array<int, kPlayers> points{};  // "[pN-points]"

    static GameSections find(const LevelDocument& doc);
};

// Line +k of the section whose header is at `section`; "" when the section
// is missing or the line lies past the end.
const std::string& lineBelow(const LevelDocument& doc, int section, std::int64_t k);
// The number on that line; when it is none, the ConversionError names the
// section by its header and the line ("In [player-2], Zeile 2: ...").
std::int64_t numberBelow(const LevelDocument& doc, int section, std::int64_t k);

// The owner of the "[objects]" or "[army]" entry whose key is at keyIndex,
// compared as a number ("03" is player 3); 0 for a number outside 1 to 9,
// which belongs to no player. ConversionError when it is not a number.
int entryOwner(const LevelDocument& doc, int keyIndex);

// One round's takings of a player.
struct Takings {
    std::int64_t gold = 0;
    std::int64_t mana = 0;
    std::int64_t research = 0;
};

// What every player's buildings yield in one round: villages and cities by
// settlementOutput, gold mines and mana sources the fixed amounts of their
// kind in objsettings.dat. Writes the debug lines of each settlement.
std::array<Takings, kPlayers> buildingIncome(const RulesContext& ctx, const GameSections& sections);

// Pays the round's income into all nine player sections: stock + building
// income + income per round for gold and mana, research points + building
// research. Every new value is computed before the first is written, so a
// bad number or a divisor of 0 ends the operation with nothing paid.
void payRoundIncome(const RulesContext& ctx);
// The same over sections already found (the round end finds them once for
// all of its steps: none of them inserts or removes a line).
void payRoundIncome(const RulesContext& ctx, const GameSections& sections);

// Nine characters, "1" for every player who owns a building or a troop.
std::string livingPlayers(const LevelDocument& doc, const GameSections& sections);
// Writes the living players as a fresh line +4 of "[game-options]" and
// returns it. Nothing is written when the section is missing.
std::string markLivingPlayers(const RulesContext& ctx);
std::string markLivingPlayers(const RulesContext& ctx, const GameSections& sections);

// Gives every troop its full movement points back at the end of a round. A
// troop that did not move at all (points left equal to its full points)
// gets the bonus of uniconf line 11 in percent on top, once. ConversionError
// for a troop whose unit type has no readable speed.
void restoreMovementPoints(const RulesContext& ctx);
// The same with "[army]" already found at line `army` (Count() when it is missing).
void restoreMovementPoints(const RulesContext& ctx, int army);

// restoreMovementPoints, then markLivingPlayers, in one walk over "[army]":
// the same lines written and the same first error.
std::string restoreMovementPointsAndMarkLiving(const RulesContext& ctx, const GameSections& sections);

// The goals of "[winlevel]" as the game reads them: a goal is set only when
// its flag is "1"; amounts are read only for set goals.
struct WinConditions {
    bool goldGoal = false;
    std::int64_t gold = 0;
    bool manaGoal = false;
    std::int64_t mana = 0;
    bool technologyGoal = false;
    std::string technology;
    bool survivorsGoal = false;
    std::int64_t survivors = 0;
    bool allianceGoal = false;
    // Line +10: "0" ends the game with the first player who meets the goals,
    // anything else when every living player meets them.
    bool allLivingMustMeet = false;

    static WinConditions read(const LevelDocument& doc, const GameSections& sections);
};

// A player's standing against the goals. Each check reads only what it needs.
class GoalCheck {
  public:
    GoalCheck(const RulesContext& ctx, const GameSections& sections, const WinConditions& conditions,
              std::string alive);

    bool goldMet(int player) const;       // G1
    bool manaMet(int player) const;       // G2
    bool technologyMet(int player) const; // G3
    bool survivorsMet() const;
    bool allianceMet(int player) const;
    bool playerGoalMet(int player) const; // G4: survivors or alliance, or neither set
    // G1 to G4 in this order, stopping at the first that is not met.
    bool allMet(int player) const;
    // One for each of G1 to G4 met: 0 to 4.
    int count(int player) const;

    bool alive(int player) const;
    int livingCount() const;
    const WinConditions& conditions() const { return conditions_; }

  private:
    std::int64_t stock(int player, int line) const;

    const RulesContext& ctx_;
    const GameSections& sections_;
    WinConditions conditions_;
    std::string alive_;
    std::int64_t playersTakingPart_ = 0;
};

// One row of the statistics.
struct PlayerStatistics {
    std::string name;
    bool alive = false;
    std::int64_t gold = 0;
    std::int64_t mana = 0;
    std::int64_t technologies = 0;
    std::int64_t population = 0;
    int goals = 0;
    std::int64_t battles = 0;
    std::int64_t won = 0;
    std::int64_t lost = 0;
    std::int64_t score = 0;
};

// Every player's statistics and score: 5000 for being alive, 2 per
// inhabitant, battles + 2 × won - lost, 1250 per goal group met and 10000
// more for all four, 2 per unit of gold, 3 per unit of mana, 50 per
// technology. Marks the living players first.
std::array<PlayerStatistics, kPlayers> gameStatistics(const RulesContext& ctx);

} // namespace vallorn::rules
