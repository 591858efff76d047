// SPDX-License-Identifier: GPL-2.0-or-later
// The computer player's choice of a target for one of its armies: every
// hostile army and object is scored by how near, how weak and how often
// chosen already it is, and the first best one is taken. The scan scores
// every pair; the fast choice skips blocks of the map whose best possible
// score cannot win, and answers the same.
#pragma once

#include "document/sections.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vallorn::rules {

// A hostile army or object the choice may take.
struct TargetCandidate {
    sections::MapPosition at;
    std::int64_t owner = 0;
    int key = 0;               // the target's key as a number: equal keys, equal numbers
    std::int64_t strength = 0; // armies only
    bool occupied = false;     // objects only: an army stands on it
};

// The army a target is chosen for.
struct ChoosingArmy {
    sections::MapPosition at;
    std::int64_t strength = 0;
    std::int64_t reach = 0; // eight times its movement points
};

class TargetChoice {
  public:
    // `keys` is one more than the largest key number; `weakest` is the
    // player whose targets score 60 more.
    TargetChoice(std::vector<TargetCandidate> armies, std::vector<TargetCandidate> objects, int keys,
                 std::int64_t weakest);

    // The armies first, then the objects, in their order: the index of the
    // first one with the best score, when that score is above -1000.
    //   army:   60 if the weakest player's, + reach / distance, − 20 × chosen,
    //           + the strength it lacks against the choosing army;
    //   object: − 20 × chosen, 60 if the weakest player's, + reach / distance,
    //           + 20 if an army stands on it, else 190.
    std::optional<int> choose(const ChoosingArmy& army) const;
    // The same by scoring every candidate in order.
    std::optional<int> chooseByScan(const ChoosingArmy& army) const;

    // The candidate of an index choose gives.
    const TargetCandidate& candidate(int index) const;
    // Counts one more choice of the target key `key`.
    void countChoice(int key);

    const std::vector<TargetCandidate>& armies() const { return armies_; }
    const std::vector<TargetCandidate>& objects() const { return objects_; }
    // The score of one candidate for `army`, with the choices counted so far.
    std::int64_t armyScore(const ChoosingArmy& army, const TargetCandidate& target) const;
    std::int64_t objectScore(const ChoosingArmy& army, const TargetCandidate& target) const;

  private:
    // Hostile armies of one part of the map, with what bounds their scores.
    struct Block {
        std::int64_t left, right, top, bottom; // the members' bounding box
        std::int64_t weakest;                  // the smallest strength
        std::int64_t bonus;                    // 60 if one is the weakest player's
        int first;                             // the smallest index
        std::vector<int> members;              // by strength, then in order
    };
    // The largest reach / distance of the block's members, and the largest
    // score of a member no weaker than `weakest`.
    std::int64_t reachBound(const Block& block, const ChoosingArmy& army) const;
    std::int64_t bound(const Block& block, const ChoosingArmy& army, std::int64_t weakest) const;

    std::vector<TargetCandidate> armies_;
    std::vector<TargetCandidate> objects_;
    std::vector<std::int64_t> chosen_;
    std::int64_t weakest_;
    std::vector<Block> blocks_;
    bool blocked_ = false; // whether the numbers are small enough for the blocks
};

} // namespace vallorn::rules
