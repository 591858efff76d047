// SPDX-License-Identifier: GPL-2.0-or-later
// Hex map geometry of the level generator.
#include "levelgen/hex_map.h"

#include "game/rules/hex_geometry.h"

#include <cmath>

namespace vallorn::levelgen {

// Holds the terrain codes in one row-by-row array and translates between staggered hex positions,
// array cells and pixels. Odd rows sit half a step to the right, so their positions map to cell x
// + 1, and most of the geometry branches on whether y is even. The noise functions and the random
// generator keep no shared state: their results follow from the arguments or from the generator's
// own seed.
HexMap::HexMap(int columns, int hexRows, const std::string& fill)
    : columns_(columns), hexRows_(hexRows), cells_(static_cast<std::size_t>(2 * hexRows * columns), fill) {}

// With 10 columns, even rows accept x from 0 to 9 but odd rows only 0 to 8, since x + 1 must stay
// below 10. Cell 0 of an odd row belongs to no accepted position and is reached only through
// cell().
bool HexMap::onGrid(Position p) const {
    const int index = cellIndex(p);
    return p.x >= 0 && p.y >= 0 && p.y < gridRows() && index < columns_;
}

// Hexes are 40 pixels apart but a column adds only 30 to the width. With 10 columns the picture is
// 300 wide, and x = 6 is the last visible position on even rows (270) and odd rows (290).
bool HexMap::visible(Position p) const {
    const int left = 40 * p.x + (p.y % 2 != 0 ? 20 : 0);
    const int top = 15 * p.y;
    return onGrid(p) && left + 30 <= pixelWidth() && top + 30 <= pixelHeight();
}

// Does no range check, so p must satisfy onGrid.
const std::string& HexMap::code(Position p) const {
    return cells_[static_cast<std::size_t>(p.y * columns_ + cellIndex(p))];
}

void HexMap::setCode(Position p, const std::string& code) {
    cells_[static_cast<std::size_t>(p.y * columns_ + cellIndex(p))] = code;
}

// Results may lie off the grid; callers have to test them.
std::vector<Position> HexMap::neighbours(Position p) {
    const int left = p.y % 2 == 0 ? p.x - 1 : p.x;
    return {{p.x, p.y - 2},      {p.x, p.y + 2},  {left, p.y - 1},
            {left + 1, p.y - 1}, {left, p.y + 1}, {left + 1, p.y + 1}};
}

std::vector<Position> HexMap::cityHexes(Position p) {
    const rules::BuildingHexes hexes = rules::buildingHexes({p.x, p.y});
    const auto position = [](sections::MapPosition h) {
        return Position{static_cast<int>(h.x), static_cast<int>(h.y)};
    };
    return {p, position(hexes.above), position(hexes.upperRight)};
}

std::vector<Position> HexMap::visiblePositions() const {
    std::vector<Position> out;
    for (int y = 0; y < gridRows(); ++y)
        for (int x = 0; x < columns_; ++x)
            if (visible({x, y})) out.push_back({x, y});
    return out;
}

namespace {

double hashUnit(int i, int j, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 374761393u +
                      static_cast<std::uint32_t>(j) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double valueNoise(double x, double y, std::uint32_t seed) {
    const int i = static_cast<int>(std::floor(x));
    const int j = static_cast<int>(std::floor(y));
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double fx = smooth(x - i), fy = smooth(y - j);
    const double top = hashUnit(i, j, seed) * (1 - fx) + hashUnit(i + 1, j, seed) * fx;
    const double bottom = hashUnit(i, j + 1, seed) * (1 - fx) + hashUnit(i + 1, j + 1, seed) * fx;
    return top * (1 - fy) + bottom * fy;
}

} // namespace

// Each octave halves the weight and doubles the frequency. Four octaves weigh 1 + 0.5 + 0.25 +
// 0.125 = 1.875, and dividing by that total keeps the result in 0..1. Needs at least one octave
// and a period other than zero.
double fractalNoise(double x, double y, double period, std::uint32_t seed, int octaves) {
    double sum = 0, weight = 1, total = 0, scale = 1 / period;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(x * scale, y * scale, seed + static_cast<std::uint32_t>(o) * 101u) * weight;
        total += weight;
        weight *= 0.5;
        scale *= 2;
    }
    return sum / total;
}

std::uint32_t Random::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

} // namespace vallorn::levelgen
