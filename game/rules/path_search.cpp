// SPDX-License-Identifier: GPL-2.0-or-later
// The distance field over the movement tables and the walk along it.
#include "game/rules/path_search.h"

#include "game/rules/movement_tables.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <stdexcept>

namespace vallorn::rules {

using sections::MapPosition;

namespace {
constexpr int kMaxCost = 255;

bool oddRow(std::int64_t y) {
    return y % 2 != 0;
}
} // namespace

DistanceField::DistanceField(std::int64_t columns, std::int64_t gridRows)
    : columns_(std::max<std::int64_t>(columns, 0)), gridRows_(std::max<std::int64_t>(gridRows, 0)),
      width_(columns_ + 2 * kMargin) {
    values_.assign(static_cast<std::size_t>(width_ * (gridRows_ + 2 * kMargin)), kUnreached);
}

bool DistanceField::holds(MapPosition p) const {
    return p.x >= -kMargin && p.y >= -kMargin && p.x < columns_ + kMargin && p.y < gridRows_ + kMargin;
}

std::size_t DistanceField::indexOf(MapPosition p) const {
    return static_cast<std::size_t>((p.y + kMargin) * width_ + p.x + kMargin);
}

std::uint16_t DistanceField::at(MapPosition p) const {
    return holds(p) ? values_[indexOf(p)] : kBlocked;
}

void DistanceField::set(MapPosition p, std::uint16_t value) {
    if (holds(p)) values_[indexOf(p)] = value;
}

int searchCost(const MovementTables& tables, MapPosition p) {
    return std::clamp(tables.moveCost(p.x, p.y), 0, kMaxCost);
}

DistanceField prepareField(std::int64_t columns, std::int64_t gridRows, const MovementTables& tables,
                           const PathRequest& request) {
    return SearchTerrain(columns, gridRows, tables, request.movementClass).prepare(request);
}

namespace {
// The value a cell would take from its smallest neighbour, or nothing when
// that is no improvement.
bool relax(DistanceField& field, const MovementTables& tables, MapPosition p) {
    const std::uint16_t value = field.at(p);
    if (value > DistanceField::kUnreached) return false;
    std::uint16_t smallest = std::numeric_limits<std::uint16_t>::max();
    for (const MapPosition& n : neighbourCells(p))
        smallest = std::min(smallest, field.at(n));
    const int candidate = searchCost(tables, p) + smallest;
    if (candidate < DistanceField::kUnreached && candidate < value) {
        field.set(p, static_cast<std::uint16_t>(candidate));
        return true;
    }
    return false;
}
} // namespace

void searchField(DistanceField& field, const MovementTables& tables,
                 std::optional<MapPosition> settle) {
    SearchTerrain(field.columns(), field.gridRows(), tables, 0).search(field, settle);
}

namespace {
// The margin marks cells the search never enters.
constexpr std::uint16_t kOffMap = 0xFFFF;
// A key grows by at most a cell's cost plus the cheapest cost per settled cell.
constexpr std::size_t kRing = 2 * (kMaxCost + 1);
constexpr std::int64_t kMarginOf = DistanceField::kMargin;
} // namespace

SearchTerrain::SearchTerrain(std::int64_t columns, std::int64_t gridRows, const MovementTables& tables,
                             int movementClass)
    : blocked_(columns, gridRows), cost_(blocked_.values_.size(), kOffMap), buckets_(kRing) {
    for (std::int64_t y = -DistanceField::kMargin; y < blocked_.gridRows() + DistanceField::kMargin; ++y)
        for (std::int64_t x = -DistanceField::kMargin; x < blocked_.columns() + DistanceField::kMargin; ++x) {
            const MapPosition p{x, y};
            const std::size_t i = blocked_.indexOf(p);
            if (!blocked_.onMap(p)) {
                blocked_.values_[i] = DistanceField::kBlocked;
                continue;
            }
            cost_[i] = static_cast<std::uint16_t>(searchCost(tables, p));
            cheapest_ = std::min<std::int64_t>(cheapest_, cost_[i]);
            if (!tables.passable(x, y, movementClass)) blocked_.values_[i] = DistanceField::kBlocked;
        }
    if (cheapest_ == kMaxCost + 1) cheapest_ = 0;
}

DistanceField SearchTerrain::prepare(const PathRequest& request) const {
    DistanceField field = blocked_;
    for (const MapPosition& cell : request.blocked)
        field.set(cell, DistanceField::kBlocked);
    // A target or army off the map stays blocked: there is no path.
    if (field.onMap(request.target)) field.set(request.target, DistanceField::kTarget);
    if (field.onMap(request.army)) field.set(request.army, DistanceField::kArmyUnreached);
    return field;
}

namespace {
// The fewest steps between two cells: a step goes one grid row up or down and
// half a column sideways, or two grid rows straight up or down.
std::int64_t stepsBetween(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    // Columns counted in halves: odd rows lie half a column to the right.
    const std::int64_t across = std::abs((2 * x1 + (oddRow(y1) ? 1 : 0)) - (2 * x2 + (oddRow(y2) ? 1 : 0)));
    const std::int64_t down = std::abs(y1 - y2);
    return across >= down ? across : across + (down - across) / 2;
}
} // namespace

void SearchTerrain::search(DistanceField& field, std::optional<MapPosition> settle) const {
    // Dial's algorithm: distances grow by 0..255 per cell, so a ring of
    // buckets holds every distance still to settle. A cell's distance is its
    // own cost plus its neighbour's, so settling a cell relaxes the cells
    // around it by their costs. The search runs on the field's storage
    // indices; the margin of two keeps every neighbour of a map cell inside it.
    //
    // With a cell to settle, the queue is ordered by distance plus a bound of
    // what is left to that cell (the cheapest cost times the steps to it), so
    // the search grows towards it instead of in every direction. It stops
    // once every cell whose distance plus bound reaches no further than that
    // cell's distance is settled: that holds every cell on every cheapest way
    // from there to the target, all a walk down from that cell can choose,
    // and the cells it compares them with keep values no smaller than their
    // own distances.
    if (field.width_ != blocked_.width_ || field.values_.size() != cost_.size())
        throw std::logic_error("SearchTerrain::search: a field of another map");
    const std::int64_t width = field.width_;
    std::vector<std::uint16_t>& values = field.values_;
    constexpr std::size_t kNoStop = std::numeric_limits<std::size_t>::max();
    const std::size_t stopAt = settle && field.onMap(*settle) ? field.indexOf(*settle) : kNoStop;
    const std::int64_t cheapest = stopAt == kNoStop ? 0 : cheapest_;
    const auto bound = [&](std::size_t i) -> std::uint32_t {
        if (cheapest == 0) return 0;
        const auto at = static_cast<std::int64_t>(i);
        return static_cast<std::uint32_t>(
            cheapest * stepsBetween(at % width, at / width, settle->x + kMarginOf, settle->y + kMarginOf));
    };
    for (std::vector<std::uint32_t>& bucket : buckets_)
        bucket.clear();
    std::size_t pending = 0;
    std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == DistanceField::kTarget && cost_[i] != kOffMap) {
            const std::uint32_t key = bound(i);
            buckets_[key % kRing].push_back(static_cast<std::uint32_t>(i));
            lowest = std::min(lowest, key);
            ++pending;
        }
    // Up, upper right, lower right, down, lower left, upper left; even and odd rows.
    const std::int64_t w = width;
    const std::array<std::int64_t, 6> evenSteps{-2 * w, -w, w, 2 * w, w - 1, -w - 1};
    const std::array<std::int64_t, 6> oddSteps{-2 * w, -w + 1, w + 1, 2 * w, w, -w};

    std::uint32_t last = std::numeric_limits<std::uint32_t>::max();
    for (std::uint32_t key = lowest; pending > 0 && key <= last; ++key) {
        std::vector<std::uint32_t>& bucket = buckets_[key % kRing];
        // Zero-cost cells land in the bucket being worked on: index, not iterators.
        for (std::size_t k = 0; k < bucket.size(); ++k) {
            const std::uint32_t i = bucket[k];
            --pending;
            const std::uint32_t distance = values[i];
            if (distance + bound(i) != key) continue; // settled earlier with a smaller key
            // The cells of an equal key still in this bucket are settled too
            // before the search stops.
            if (i == stopAt) last = key;
            const bool odd = (static_cast<std::int64_t>(i) / width - DistanceField::kMargin) % 2 != 0;
            for (const std::int64_t step : odd ? oddSteps : evenSteps) {
                const auto n = static_cast<std::size_t>(static_cast<std::int64_t>(i) + step);
                if (cost_[n] == kOffMap || values[n] > DistanceField::kUnreached) continue;
                const std::uint32_t candidate = distance + cost_[n];
                if (candidate >= DistanceField::kUnreached || candidate >= values[n]) continue;
                values[n] = static_cast<std::uint16_t>(candidate);
                buckets_[(candidate + bound(n)) % kRing].push_back(static_cast<std::uint32_t>(n));
                ++pending;
            }
        }
        bucket.clear();
    }
}

SweepResult sweepField(DistanceField& field, const MovementTables& tables, int maxPasses) {
    SweepResult result;
    bool changedBefore = true;
    while (result.passes < maxPasses) {
        ++result.passes;
        bool changed = false;
        if (result.passes % 2 == 1) {
            for (std::int64_t y = field.gridRows() - 1; y >= 0; --y)
                for (std::int64_t x = field.columns() - 1; x >= 0; --x)
                    changed = relax(field, tables, {x, y}) || changed;
        } else {
            for (std::int64_t y = 0; y < field.gridRows(); ++y)
                for (std::int64_t x = 0; x < field.columns(); ++x)
                    changed = relax(field, tables, {x, y}) || changed;
        }
        if (!changed && !changedBefore) {
            result.converged = true;
            break;
        }
        changedBefore = changed;
    }
    return result;
}

std::vector<PathStep> walkField(const DistanceField& field, const MovementTables& tables,
                                MapPosition army, MapPosition target, std::int64_t points, int maxSteps) {
    std::vector<PathStep> steps;
    std::vector<MapPosition> visited{army};
    const auto onWalk = [&visited](const MapPosition& p) {
        return std::find(visited.begin(), visited.end(), p) != visited.end();
    };
    MapPosition at = army;
    std::int64_t spent = 0;
    // On zero-cost terrain the target's neighbours hold 0 too: the walk
    // knows the target by its place, not its value.
    while (static_cast<int>(steps.size()) < maxSteps && at != target) {
        std::uint16_t smallest = field.at(at);
        for (const MapPosition& n : neighbourCells(at))
            if (!onWalk(n)) smallest = std::min(smallest, field.at(n));
        const auto neighbours = neighbourCells(at);
        const auto next = std::find_if(neighbours.begin(), neighbours.end(), [&](const MapPosition& n) {
            return !onWalk(n) && field.at(n) == smallest;
        });
        if (next == neighbours.end()) break;
        steps.push_back({at, *next});
        at = *next;
        visited.push_back(at);
        spent += searchCost(tables, at);
        if (spent > points) break;
    }
    return steps;
}

} // namespace vallorn::rules
