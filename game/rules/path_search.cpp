#include "game/rules/path_search.h"

#include "game/fmain/game_context.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>

namespace vallorn::rules {

using sections::MapPosition;

namespace {
constexpr int kMaxCost = 255;

bool oddRow(std::int64_t y) {
    return y % 2 != 0;
}
} // namespace

std::array<MapPosition, 6> neighbourCells(MapPosition p) {
    const std::int64_t x = p.x;
    const std::int64_t y = p.y;
    const std::int64_t right = oddRow(y) ? x + 1 : x;
    const std::int64_t left = oddRow(y) ? x : x - 1;
    return {MapPosition{x, y - 2}, MapPosition{right, y - 1}, MapPosition{right, y + 1},
            MapPosition{x, y + 2}, MapPosition{left, y + 1},  MapPosition{left, y - 1}};
}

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

int searchCost(const game::MovementTables& tables, MapPosition p) {
    return std::clamp(tables.moveCost(p.x, p.y), 0, kMaxCost);
}

DistanceField prepareField(std::int64_t columns, std::int64_t gridRows, const game::MovementTables& tables,
                           const PathRequest& request) {
    DistanceField field(columns, gridRows);
    for (const MapPosition& cell : request.blocked)
        field.set(cell, DistanceField::kBlocked);
    for (std::int64_t y = -DistanceField::kMargin; y < field.gridRows() + DistanceField::kMargin; ++y)
        for (std::int64_t x = -DistanceField::kMargin; x < field.columns() + DistanceField::kMargin; ++x)
            if (!field.onMap({x, y}) || !tables.passable(x, y, request.movementClass))
                field.set({x, y}, DistanceField::kBlocked);
    // A target or army off the map stays blocked: there is no path.
    if (field.onMap(request.target)) field.set(request.target, DistanceField::kTarget);
    if (field.onMap(request.army)) field.set(request.army, DistanceField::kArmyUnreached);
    return field;
}

namespace {
// The value a cell would take from its smallest neighbour, or nothing when
// that is no improvement.
bool relax(DistanceField& field, const game::MovementTables& tables, MapPosition p) {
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

void searchField(DistanceField& field, const game::MovementTables& tables,
                 std::optional<MapPosition> settle) {
    // Dial's algorithm: distances grow by 0..255 per cell, so a ring of 256
    // buckets holds every distance still to settle. A cell's distance is its
    // own cost plus its neighbour's, so settling a cell relaxes the cells
    // around it by their costs. The search runs on the field's storage
    // indices; the margin of two keeps every neighbour of a map cell inside it.
    const std::int64_t width = field.width_;
    std::vector<std::uint16_t>& values = field.values_;
    // The cost of every map cell; the margin marks cells the search never enters.
    constexpr std::uint16_t kOffMap = 0xFFFF;
    std::vector<std::uint16_t> cost(values.size(), kOffMap);
    std::vector<std::uint32_t> seeds;
    for (std::int64_t y = 0; y < field.gridRows(); ++y)
        for (std::int64_t x = 0; x < field.columns(); ++x) {
            const std::size_t i = field.indexOf({x, y});
            cost[i] = static_cast<std::uint16_t>(searchCost(tables, {x, y}));
            if (values[i] == DistanceField::kTarget) seeds.push_back(static_cast<std::uint32_t>(i));
        }
    // Up, upper right, lower right, down, lower left, upper left; even and odd rows.
    const std::int64_t w = width;
    const std::array<std::int64_t, 6> evenSteps{-2 * w, -w, w, 2 * w, w - 1, -w - 1};
    const std::array<std::int64_t, 6> oddSteps{-2 * w, -w + 1, w + 1, 2 * w, w, -w};

    const std::optional<std::size_t> stopAt =
        settle && field.onMap(*settle) ? std::optional(field.indexOf(*settle)) : std::nullopt;
    constexpr std::size_t kRing = kMaxCost + 1;
    std::array<std::vector<std::uint32_t>, kRing> buckets;
    std::size_t pending = seeds.size();
    buckets[0] = std::move(seeds);
    bool lastBucket = false;
    for (std::uint32_t distance = 0; pending > 0 && !lastBucket; ++distance) {
        std::vector<std::uint32_t>& bucket = buckets[distance % kRing];
        // Zero-cost cells land in the bucket being worked on: index, not iterators.
        for (std::size_t k = 0; k < bucket.size(); ++k) {
            const std::uint32_t i = bucket[k];
            --pending;
            if (values[i] != distance) continue; // settled earlier at a smaller distance
            // The cells of equal distance still in this bucket are settled too
            // before the search stops.
            if (stopAt && i == *stopAt) lastBucket = true;
            const bool odd = (static_cast<std::int64_t>(i) / width - DistanceField::kMargin) % 2 != 0;
            for (const std::int64_t step : odd ? oddSteps : evenSteps) {
                const auto n = static_cast<std::size_t>(static_cast<std::int64_t>(i) + step);
                if (cost[n] == kOffMap || values[n] > DistanceField::kUnreached) continue;
                const std::uint32_t candidate = distance + cost[n];
                if (candidate >= DistanceField::kUnreached || candidate >= values[n]) continue;
                values[n] = static_cast<std::uint16_t>(candidate);
                buckets[candidate % kRing].push_back(static_cast<std::uint32_t>(n));
                ++pending;
            }
        }
        bucket.clear();
    }
}

SweepResult sweepField(DistanceField& field, const game::MovementTables& tables, int maxPasses) {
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

std::vector<PathStep> walkField(const DistanceField& field, const game::MovementTables& tables,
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
