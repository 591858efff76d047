// SPDX-License-Identifier: GPL-2.0-or-later
// Scoring the targets of the computer player's armies, by scan and by blocks.
#include "game/rules/target_choice.h"

#include "data/checked_math.h"
#include "game/rules/hex_geometry.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace vallorn::rules {

namespace {

// A block spans 4 columns and 8 rows: a column counts twice a row in the
// distance, so a block is about as wide as high.
constexpr std::int64_t kBlockColumns = 4;
constexpr std::int64_t kBlockRows = 8;
// Within these limits no score of a skipped pair could overflow, so skipping
// it cannot skip an error the scan would raise.
constexpr std::int64_t kStrengthLimit = std::int64_t{1} << 50;
constexpr std::int64_t kReachLimit = std::int64_t{1} << 60;
constexpr std::int64_t kCoordinateLimit = 1 << 20;

constexpr std::int64_t kNoTargetScore = -1000;

// How far a coordinate lies outside [low, high].
std::int64_t gap(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value < low ? low - value : value > high ? value - high : 0;
}

struct Best {
    std::int64_t score = kNoTargetScore;
    int index = -1;
    // Whether the candidate `index` scoring `s` is taken: a higher score, or
    // the same score earlier in the order.
    bool beatenBy(std::int64_t s, int i) const {
        return s > score || (s == score && index >= 0 && i < index);
    }
};

} // namespace

TargetChoice::TargetChoice(std::vector<TargetCandidate> armies, std::vector<TargetCandidate> objects,
                           int keys, std::int64_t weakest)
    : armies_(std::move(armies)), objects_(std::move(objects)),
      chosen_(static_cast<std::size_t>(std::max(keys, 0)), 0), weakest_(weakest) {
    const auto small = [](const TargetCandidate& c) {
        return c.strength > -kStrengthLimit && c.strength < kStrengthLimit && c.at.x > -kCoordinateLimit &&
               c.at.x < kCoordinateLimit && c.at.y > -kCoordinateLimit && c.at.y < kCoordinateLimit;
    };
    blocked_ = std::all_of(armies_.begin(), armies_.end(), small);
    if (!blocked_) return;
    std::map<std::pair<std::int64_t, std::int64_t>, int> byCell;
    for (int i = 0; i < static_cast<int>(armies_.size()); ++i) {
        const TargetCandidate& c = armies_[static_cast<std::size_t>(i)];
        // Shifted so that the division rounds down also for negative coordinates.
        const auto cell = std::make_pair((c.at.x + kCoordinateLimit) / kBlockColumns,
                                         (c.at.y + kCoordinateLimit) / kBlockRows);
        const auto [found, added] = byCell.emplace(cell, static_cast<int>(blocks_.size()));
        if (added) blocks_.push_back({c.at.x, c.at.x, c.at.y, c.at.y, c.strength, 0, i, {}});
        Block& block = blocks_[static_cast<std::size_t>(found->second)];
        block.left = std::min(block.left, c.at.x);
        block.right = std::max(block.right, c.at.x);
        block.top = std::min(block.top, c.at.y);
        block.bottom = std::max(block.bottom, c.at.y);
        block.weakest = std::min(block.weakest, c.strength);
        if (c.owner == weakest_) block.bonus = 60;
        block.members.push_back(i);
    }
    // The weakest first: a visit ends where even the lacking strength cannot
    // make a member win.
    for (Block& block : blocks_)
        std::stable_sort(block.members.begin(), block.members.end(), [this](int a, int b) {
            return armies_[static_cast<std::size_t>(a)].strength <
                   armies_[static_cast<std::size_t>(b)].strength;
        });
}

const TargetCandidate& TargetChoice::candidate(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (i < armies_.size()) return armies_[i];
    if (i - armies_.size() < objects_.size()) return objects_[i - armies_.size()];
    throw std::out_of_range("no target candidate " + std::to_string(index));
}

void TargetChoice::countChoice(int key) {
    chosen_.at(static_cast<std::size_t>(key)) += 1;
}

std::int64_t TargetChoice::armyScore(const ChoosingArmy& army, const TargetCandidate& b) const {
    std::int64_t score = b.owner == weakest_ ? 60 : 0;
    score = checked::add(score, army.reach / hexdistance(army.at, b.at));
    score = checked::sub(score, checked::mul(20, chosen_[static_cast<std::size_t>(b.key)]));
    if (b.strength < army.strength) score = checked::add(score, checked::sub(army.strength, b.strength));
    return score;
}

std::int64_t TargetChoice::objectScore(const ChoosingArmy& army, const TargetCandidate& o) const {
    std::int64_t score = checked::mul(-20, chosen_[static_cast<std::size_t>(o.key)]);
    if (o.owner == weakest_) score = checked::add(score, 60);
    score = checked::add(score, army.reach / hexdistance(army.at, o.at));
    return checked::add(score, o.occupied ? 20 : 190);
}

std::optional<int> TargetChoice::chooseByScan(const ChoosingArmy& army) const {
    Best best;
    int index = 0;
    for (const TargetCandidate& b : armies_) {
        const std::int64_t s = armyScore(army, b);
        if (s > best.score) best = {s, index};
        ++index;
    }
    for (const TargetCandidate& o : objects_) {
        const std::int64_t s = objectScore(army, o);
        if (s > best.score) best = {s, index};
        ++index;
    }
    return best.index < 0 ? std::nullopt : std::optional(best.index);
}

std::int64_t TargetChoice::reachBound(const Block& block, const ChoosingArmy& army) const {
    // The nearest corner of the members' box.
    const std::int64_t near = hexdistance(
        {gap(army.at.x, block.left, block.right), gap(army.at.y, block.top, block.bottom)}, {0, 0});
    return army.reach > 0 ? army.reach / near : 0;
}

std::int64_t TargetChoice::bound(const Block& block, const ChoosingArmy& army, std::int64_t weakest) const {
    // Every score term at its largest: no choice counted yet, the strength of
    // the weakest member, the nearest corner of the members' box.
    const std::int64_t lacking = army.strength > weakest ? army.strength - weakest : 0;
    return block.bonus + lacking + reachBound(block, army);
}

std::optional<int> TargetChoice::choose(const ChoosingArmy& army) const {
    if (!blocked_ || army.reach <= -kReachLimit || army.reach >= kReachLimit ||
        army.strength <= -kStrengthLimit || army.strength >= kStrengthLimit)
        return chooseByScan(army);
    Best best;
    const auto visit = [&](const Block& block) {
        const std::int64_t reach = reachBound(block, army);
        for (const int i : block.members) {
            const TargetCandidate& b = armies_[static_cast<std::size_t>(i)];
            const std::int64_t lacking = army.strength > b.strength ? army.strength - b.strength : 0;
            // The members after this one are no weaker: none of them can win either.
            if (block.bonus + lacking + reach < best.score) break;
            const std::int64_t s = armyScore(army, b);
            if (best.beatenBy(s, i)) best = {s, i};
        }
    };
    std::vector<std::int64_t> bounds(blocks_.size());
    std::size_t first = 0;
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        bounds[k] = bound(blocks_[k], army, blocks_[k].weakest);
        if (bounds[k] > bounds[first]) first = k;
    }
    // The most promising block first, so that most others fall below its best.
    if (!blocks_.empty()) visit(blocks_[first]);
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        if (k == first) continue;
        const std::int64_t b = bounds[k];
        if (b < best.score || (b == best.score && (best.index < 0 || blocks_[k].first > best.index)))
            continue;
        visit(blocks_[k]);
    }
    int index = static_cast<int>(armies_.size());
    for (const TargetCandidate& o : objects_) {
        const std::int64_t s = objectScore(army, o);
        if (s > best.score) best = {s, index};
        ++index;
    }
    return best.index < 0 ? std::nullopt : std::optional(best.index);
}

} // namespace vallorn::rules
