// SPDX-License-Identifier: GPL-2.0-or-later
// The hex map of a level being generated: terrain codes per grid cell, map
// positions (x, y) as the level document names them, neighbours, pixel
// centres and the part of the map the map picture shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vallorn::levelgen {

struct Position {
    int x = 0;
    int y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

class HexMap {
  public:
    // `columns` and `hexRows` as the editor's new-level dialog counts them:
    // the picture is columns x 30 by hexRows x 30 pixels, the grid has
    // 2 x hexRows rows of `columns` cells.
    HexMap(int columns, int hexRows, const std::string& fill);

    int columns() const { return columns_; }
    int gridRows() const { return 2 * hexRows_; }
    int pixelWidth() const { return columns_ * 30; }
    int pixelHeight() const { return hexRows_ * 30; }

    // Grid cell of a position: x on even rows, x + 1 on odd rows.
    static int cellIndex(Position p) { return p.y % 2 == 0 ? p.x : p.x + 1; }
    bool onGrid(Position p) const;
    // On the grid and wholly inside the map picture (figures are drawn there).
    bool visible(Position p) const;

    const std::string& code(Position p) const;
    void setCode(Position p, const std::string& code);
    // Every grid cell, including those outside the picture, for filling.
    std::string& cell(int row, int index) { return cells_[static_cast<std::size_t>(row * columns_ + index)]; }
    const std::string& cell(int row, int index) const {
        return cells_[static_cast<std::size_t>(row * columns_ + index)];
    }

    // Pixel centre of the hex in the map picture.
    static double centreX(Position p) { return 40.0 * p.x + 15 + (p.y % 2 != 0 ? 20 : 0); }
    static double centreY(Position p) { return 15.0 * p.y + 15; }
    static std::vector<Position> neighbours(Position p);
    // Hexes of a three-hex building standing on p: p, the hex above and the upper right neighbour.
    static std::vector<Position> cityHexes(Position p);

    std::vector<Position> visiblePositions() const;

  private:
    int columns_;
    int hexRows_;
    std::vector<std::string> cells_;
};

// Fractal value noise in 0..1 over map pixels; deterministic for a seed.
double fractalNoise(double x, double y, double period, std::uint32_t seed, int octaves = 4);

// Small deterministic random numbers (the same levels on every machine).
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next();
    double unit() { return (next() >> 8) / double(1u << 24); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

  private:
    std::uint32_t state_;
};

} // namespace vallorn::levelgen
