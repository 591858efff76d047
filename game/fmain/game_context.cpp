// Paths below the game data directory.
#include "game/fmain/game_context.h"

#include "data/data_path.h"

namespace vallorn::game {

std::filesystem::path GameContext::dataFile(std::string_view relativeName) const {
    return resolveDataPath(dataRoot(), relativeName);
}

} // namespace vallorn::game
