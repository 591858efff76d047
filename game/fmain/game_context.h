// What the panels of the game window share: the game data directory, the
// start-up tables, the live level document and the small state values of the
// window (Tfmain). One instance lives in Tfmain for the whole run.
#pragma once

#include "data/game_tables.h"
#include "document/level_document.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vallorn::game {

struct GameContext {
    // The game data directory as found at start-up, without a trailing
    // separator; empty until found.
    std::string dataDirectory;
    GameTables tables;
    LevelDocument level;

    // Usable size of the maximised window, measured once by the start-up.
    int screenWidth = 0;
    int screenHeight = 0;
    bool startupDone = false;
    // Mouse input on the map and map painting are active.
    bool mapInputEnabled = false;
    // Closing the options returns to the main menu (rather than to the game).
    bool optionsFromMainMenu = false;

    std::filesystem::path dataRoot() const { return std::filesystem::path(dataDirectory); }
    // A file below the game data directory ("\data\uniconf.dat", a name from a
    // table); it cannot lie outside the directory (FileError otherwise).
    std::filesystem::path dataFile(std::string_view relativeName) const;
};

} // namespace vallorn::game
