// SPDX-License-Identifier: GPL-2.0-or-later
// The distance field of the path search and the walk down it.
//
// For one army and one target the field holds, for every cell of the map, the
// movement points it costs to get from that cell to the target: a cell's
// value is its own movement cost plus the smallest value among its six
// neighbours, the target is 0. Blocked cells (other troops, foreign
// buildings, terrain the army's class may not stand on, everything off the
// map) never carry a distance. The walk then follows the cheapest descent
// from the army's cell.
//
// Two ways fill the field with the same values: a bucket-queue search (the
// one the game uses) and alternating sweeps that relax every cell until
// nothing changes (kept as the reference the search is tested against).
#pragma once

#include "document/sections.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vallorn::rules {

class MovementTables;

// The hex neighbourhood lives with the map positions; the rules use it by this name too.
using sections::neighbourCells;

class DistanceField {
  public:
    static constexpr std::uint16_t kTarget = 0;
    static constexpr std::uint16_t kArmyUnreached = 63999;
    static constexpr std::uint16_t kUnreached = 64000;
    static constexpr std::uint16_t kBlocked = 65000;
    static constexpr int kMargin = 2;

    // A field for a map of `columns` positions per grid row and `gridRows`
    // grid rows, plus a margin of two on every side; every element
    // kUnreached. Negative sizes count as 0.
    DistanceField(std::int64_t columns, std::int64_t gridRows);

    std::int64_t columns() const { return columns_; }
    std::int64_t gridRows() const { return gridRows_; }
    bool onMap(sections::MapPosition p) const {
        return p.x >= 0 && p.y >= 0 && p.x < columns_ && p.y < gridRows_;
    }
    // kBlocked outside the field; writes outside it are ignored.
    std::uint16_t at(sections::MapPosition p) const;
    void set(sections::MapPosition p, std::uint16_t value);

  private:
    friend class SearchTerrain;
    bool holds(sections::MapPosition p) const;
    std::size_t indexOf(sections::MapPosition p) const;

    std::int64_t columns_;
    std::int64_t gridRows_;
    std::int64_t width_;
    std::vector<std::uint16_t> values_;
};

// What the search needs to know about one army and its target.
struct PathRequest {
    sections::MapPosition army;
    sections::MapPosition target;
    int movementClass = 0;
    // Cells the army may not enter: other troops, foreign buildings.
    std::vector<sections::MapPosition> blocked;
};

// A cell's movement cost as the search counts it: the table's value clamped
// to 0..255.
int searchCost(const MovementTables& tables, sections::MapPosition p);

// The field before the search: everything unreached, the listed cells, the
// cells the class may not stand on and everything off the map blocked, the
// target 0 and the army's cell kArmyUnreached (these two whatever the blocks,
// when they lie on the map).
DistanceField prepareField(std::int64_t columns, std::int64_t gridRows, const MovementTables& tables,
                           const PathRequest& request);

// Fills a prepared field with the converged distances (a bucket queue over
// the costs 0..255). With `settle`, the search stops once that cell's
// distance is final: every cell with a smaller or equal distance is final
// then too, which is all a walk down from that cell reads.
void searchField(DistanceField& field, const MovementTables& tables,
                 std::optional<sections::MapPosition> settle = std::nullopt);

// What every search on one map for one movement class shares: the blocks of
// the terrain and the movement costs, read from the tables once. A walker that
// searches for many armies of a turn keeps one per class; the searches give
// exactly the fields of prepareField and searchField. Not for use by two
// threads at once: the search keeps its queue between calls.
class SearchTerrain {
  public:
    SearchTerrain(std::int64_t columns, std::int64_t gridRows, const MovementTables& tables,
                  int movementClass);

    // prepareField for a request of this class.
    DistanceField prepare(const PathRequest& request) const;
    // searchField on a field of this map.
    void search(DistanceField& field, std::optional<sections::MapPosition> settle = std::nullopt) const;

  private:
    DistanceField blocked_;           // the terrain's blocks, everything else unreached
    std::vector<std::uint16_t> cost_; // per field element; kOffMap outside the map
    std::int64_t cheapest_ = 256;     // the smallest cost of a map cell (0 for an empty map)
    mutable std::vector<std::vector<std::uint32_t>> buckets_;
};

// The reference: sweeps over every map cell, alternately from the bottom
// right and from the top left, each relaxing a cell to its cost plus its
// smallest neighbour, until a pass changes nothing or maxPasses passes ran.
struct SweepResult {
    int passes = 0;
    bool converged = false;
};
SweepResult sweepField(DistanceField& field, const MovementTables& tables, int maxPasses);

// The walk down the field from the army's cell: at each cell it steps to the
// first neighbour (in neighbourCells order) not yet on the walk that holds
// the smallest value among the cell and those neighbours; it stops at the
// target, when no such neighbour holds that value, after maxSteps steps,
// or after the first step whose cells entered cost more in total than
// `points` (that step stays in the walk: the army is refused there).
// Each step is a pair (from, to).
struct PathStep {
    sections::MapPosition from;
    sections::MapPosition to;
};
std::vector<PathStep> walkField(const DistanceField& field, const MovementTables& tables,
                                sections::MapPosition army, sections::MapPosition target, std::int64_t points,
                                int maxSteps = 500);

} // namespace vallorn::rules
