// SPDX-License-Identifier: GPL-2.0-or-later
// Sizing, reading and writing the movement tables, and their text form.
#include "game/rules/movement_tables.h"

#include "text/delphi.h"
#include "text/errors.h"

#include <functional>

namespace vallorn::rules {

// Keeps entry costs and pass flags in two flat arrays of the same row-by-row layout, margin
// included. reset has to size them first: until then both extents are 0, holds refuses every
// position, reads give 0 or false and writes do nothing. A later reset discards the old values.
// The accessors ask holds before they compute an index, and the text forms read through them but
// leave the margin out.
void MovementTables::reset(std::int64_t columns, std::int64_t rows) {
    if (columns < 0 || rows < 0 || columns > kMaxColumns || rows > kMaxRows)
        throw DataError("Die Karte ist mit " + text::intToStr(columns) + " x " + text::intToStr(rows) +
                        " Feldern gr\xF6\xDF" "er als erlaubt (h\xF6" "chstens " + text::intToStr(kMaxColumns) +
                        " x " + text::intToStr(kMaxRows) + ").");
    // The check above has thrown before any member changed, and it bounds the sizes: 77 x 50 hexes
    // give 158 x 104 positions, so the casts to int lose nothing.
    width_ = static_cast<int>(2 * columns) + 2 * kMargin;
    height_ = static_cast<int>(2 * rows) + 2 * kMargin;
    const auto cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    moveCost_.assign(cells, 0);
    terrainPass_.assign(cells, {false, false, false});
}

// Does no range check, so holds must be true first. The margin shifts both axes: with a width of
// 158, (-2, -2) is index 0 and (0, 0) is 2 * 158 + 2 = 318.
std::size_t MovementTables::indexOf(std::int64_t x, std::int64_t y) const {
    return static_cast<std::size_t>(y + kMargin) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x + kMargin);
}

int MovementTables::moveCost(std::int64_t x, std::int64_t y) const {
    return holds(x, y) ? moveCost_[indexOf(x, y)] : 0;
}

void MovementTables::setMoveCost(std::int64_t x, std::int64_t y, int cost) {
    if (holds(x, y))
        moveCost_[indexOf(x, y)] = cost;
}

bool MovementTables::passable(std::int64_t x, std::int64_t y, int movementClass) const {
    if (!holds(x, y) || movementClass < 1 || movementClass > 3)
        return false;
    // Classes count from 1, the flags of a cell from 0.
    return terrainPass_[indexOf(x, y)][static_cast<std::size_t>(movementClass - 1)];
}

void MovementTables::setPassable(std::int64_t x, std::int64_t y, int movementClass, bool value) {
    if (holds(x, y) && movementClass >= 1 && movementClass <= 3)
        terrainPass_[indexOf(x, y)][static_cast<std::size_t>(movementClass - 1)] = value;
}

namespace {
// The map's part of a table as text: one group per grid row separated by
// " | ", one value per position separated by blanks.
std::string mapText(int columns, int rows, const std::function<void(std::string&, int, int)>& appendValue) {
    std::string out;
    for (int y = 0; y < rows; ++y) {
        if (y > 0) out += " | ";
        for (int x = 0; x < columns; ++x) {
            if (x > 0) out += ' ';
            appendValue(out, x, y);
        }
    }
    return out;
}
} // namespace

std::string MovementTables::moveCostText() const {
    // endX() already leaves out the far margin; taking off kMargin again removes the near one, so
    // 77 columns give 156 - 2 = 154 values a row. Before reset the result is negative and the text
    // empty.
    return mapText(endX() - kMargin, endY() - kMargin,
                   [this](std::string& out, int x, int y) { out += text::intToStr(moveCost(x, y)); });
}

std::string MovementTables::terrainPassText() const {
    return mapText(endX() - kMargin, endY() - kMargin, [this](std::string& out, int x, int y) {
        // The three digits stand without blanks between them: "101" means classes 1 and 3 may
        // pass, class 2 may not.
        for (int movementClass = 1; movementClass <= 3; ++movementClass)
            out += passable(x, y, movementClass) ? '1' : '0';
    });
}

} // namespace vallorn::rules
