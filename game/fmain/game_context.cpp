// SPDX-License-Identifier: GPL-2.0-or-later
// Paths below the game data directory.
#include "game/fmain/game_context.h"

#include "data/data_path.h"

namespace vallorn::game {

// Resolves the names of data and player files against their root directories, and keeps the two
// per-position tables of the path search. Both tables are flat, row by row, and share one size and
// one index calculation. Until reset has given them a size, holds rejects every position, so reads
// give 0 or false and writes do nothing. The text forms read through the same checked accessors
// and leave out the margin.
std::filesystem::path GameContext::dataFile(std::string_view relativeName) const {
    return resolveDataPath(dataRoot(), relativeName);
}

std::filesystem::path GameContext::playerFile(std::string_view relativeName) const {
    return resolveDataPath(playerRoot(), relativeName);
}

} // namespace vallorn::game
