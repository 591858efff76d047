// SPDX-License-Identifier: GPL-2.0-or-later
// The per-hex movement tables the path search reads: the points to enter
// each map position and which movement classes may pass it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vallorn::rules {

// The two per-hex tables the path search reads: the movement points to enter
// each map position and whether movement classes 1, 2 and 3 may pass it. They
// cover the map's positions (x from 0 to 2 x columns - 1, y from 0 to
// 2 x rows - 1) plus a margin of two on every side, because the path search
// also looks at -2 and -1. A position outside that area reads as 0 and
// impassable, so no map (however it was made) can index past the tables.
class MovementTables {
  public:
    static constexpr int kMargin = 2;
    // The editor's limits; larger levels are refused before the tables are sized.
    static constexpr std::int64_t kMaxColumns = 77;
    static constexpr std::int64_t kMaxRows = 50;

    // Sizes the tables for a map of `columns` x `rows` hexes, all 0 and false.
    // Throws DataError beyond the editor's limits or for a negative size.
    void reset(std::int64_t columns, std::int64_t rows);

    // Lowest and one past the highest x / y the tables hold.
    int minX() const { return -kMargin; }
    int minY() const { return -kMargin; }
    int endX() const { return width_ - kMargin; }
    int endY() const { return height_ - kMargin; }
    bool holds(std::int64_t x, std::int64_t y) const {
        return x >= minX() && y >= minY() && x < endX() && y < endY();
    }

    // 0 / false outside the tables; writes outside them are ignored.
    int moveCost(std::int64_t x, std::int64_t y) const;
    void setMoveCost(std::int64_t x, std::int64_t y, int cost);
    // movementClass 1, 2 or 3; any other class is never passable.
    bool passable(std::int64_t x, std::int64_t y, int movementClass) const;
    void setPassable(std::int64_t x, std::int64_t y, int movementClass, bool value);

    // The map's part of the tables as text for scripts and traces: one group
    // per grid row y (separated by " | "), one value per x separated by blanks;
    // the pass flags as three digits "1"/"0" for classes 1, 2 and 3.
    std::string moveCostText() const;
    std::string terrainPassText() const;

  private:
    std::size_t indexOf(std::int64_t x, std::int64_t y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<int> moveCost_;
    std::vector<std::array<bool, 3>> terrainPass_;
};

} // namespace vallorn::rules
