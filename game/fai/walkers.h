// SPDX-License-Identifier: GPL-2.0-or-later
// What the computer player's target choice and its army walkers both read of
// the level document. The walkers themselves are Tfai's operations
// earmy1Click, earmy2Click, earmy3Click and eworkmovelistClick (walkers.cpp).
#pragma once

#include "document/level_document.h"

#include <cstdint>
#include <vector>

namespace vallorn::game::ai {

// The key lines of the entries of a list section, in document order.
std::vector<int> entryLines(const LevelDocument& level, int section);
// The owner of the army or object whose key is on line `entry`; -1 for an
// owner that is not a number.
std::int64_t owner(const LevelDocument& level, int entry);

} // namespace vallorn::game::ai
