// SPDX-License-Identifier: GPL-2.0-or-later
// Random landscapes for the editor's new levels: the terrain of a map of a
// given size from one seed, with seas, coasts, meadows, forests, swamps,
// hills, mountains, snow in the north and deserts in the south.
#pragma once

#include "levelgen/hex_map.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vallorn::levelgen {

// The terrain of `columns` × `hexRows` hexes (as the new-level dialog counts
// them); every grid cell holds a two-character terrain code of
// randomLandscapeCodes(). One seed gives one map on every machine.
HexMap randomLandscape(int columns, int hexRows, std::uint32_t seed);

// Every terrain code a random landscape may use (those of the bundled data set).
const std::vector<std::string>& randomLandscapeCodes();

} // namespace vallorn::levelgen
