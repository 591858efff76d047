// SPDX-License-Identifier: GPL-2.0-or-later
// What the panels of the game window share: the game data directory, the
// start-up tables, the live level document, and apart from them the state of
// the running game, the state of the view and the caches of the run. One
// instance lives in Tfmain for the whole run.
#pragma once

#include "data/game_tables.h"
#include "document/level_document.h"
#include "document/line_store.h"
#include "document/sections.h"
#include "game/rules/movement_tables.h"
#include "graphics/bitmap.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::game {

using rules::MovementTables;

// Mouse press data kept between press, move and release on the map.
struct MapPress {
    int pictureX = 0; // press position relative to the map picture
    int pictureY = 0;
    int offsetLeft = 0; // scroll offset at the press
    int offsetTop = 0;
};

// The running game: whose turn it is, what is selected on the map, what
// the building rule decided, the movement tables of the level. The game start
// sets it up; the map view, the troop dialog, the turn sequence and the
// computer player change it.
struct GameState {
    int currentPlayer = 1; // 1 to 9
    // Map positions of the last left press and the last release; scripts see
    // them as the two-digit texts selectedX, selectedY, targetX and targetY.
    sections::MapPosition selected;
    sections::MapPosition target;
    bool troopSelected = false;
    bool moveOrderPending = false; // a right press armed a move order for the selected troop
    bool gameOver = false;
    bool loadCancelled = false; // a warning of the file check cancelled the start
    bool aiRunning = false;     // the computer player is playing its turn
    // What the building rule (emoveallowClick) decided about the target hex.
    bool moveAllowed = false;
    bool alliedBuilding = false;

    // What the players did in this run, counted where it succeeds (for the
    // summary of a simulated game).
    struct Tally {
        std::int64_t troopsTrained = 0;
    } tally;

    // The errors that ended a computer turn in this game and were shown to
    // the player (each once a game); the game start empties it.
    std::set<std::string, std::less<>> shownComputerFaults;

    MovementTables movementTables; // moveCostTable and terrainPassTable
};

// What the window shows and how it takes input: the screen it was laid out
// for, the map picture and its scroll offset, mouse presses and drags, and
// the flags that say which screen is up.
struct ViewState {
    // Usable size of the maximised window, measured once by the start-up.
    int screenWidth = 0;
    int screenHeight = 0;
    bool startupDone = false;
    // Mouse input on the map and map painting are active.
    bool mapInputEnabled = false;
    // Closing the options returns to the main menu (rather than to the game).
    bool optionsFromMainMenu = false;
    bool mapDragging = false;
    bool renderProgressShown = false;
    bool drawAfterTroopAction = false;
    bool timerWasEnabled = false; // kistarter's state while the game menu is open
    MapPress mapPress;
    // Where a drag of an in-game dialog started, within the box; one anchor
    // for all dialogs.
    int dragAnchorX = 0;
    int dragAnchorY = 0;

    // The map picture (iland): the landscape with the figure layer. Its scroll
    // offset is the position of its top-left corner relative to the map area.
    Bitmap mapPicture;
    int mapLeft = 0;
    int mapTop = 0;
};

// What is kept for the whole run because finding or decoding it again costs
// more than the operation that needs it.
struct RunCaches {
    // Menu pictures as loaded, by file: the step pictures of a game start and
    // the pictures of the side bar are shown again and again, and decoding
    // them each time cost more than the rest of the operation. A host that
    // runs many programs on one data set (the fuzz harness) may hand each
    // of them the same cache.
    using PictureCache = std::map<std::filesystem::path, std::shared_ptr<const Bitmap>>;
    std::shared_ptr<PictureCache> menuPictures = std::make_shared<PictureCache>();
    // The file of each menu picture name, by data directory and name: finding
    // it asks the file system, and every turn shows the empty troop picture
    // again. Like the pictures themselves, kept for the run.
    mutable std::map<std::string, std::filesystem::path, std::less<>> menuFiles;
};

// What the panels of the game window share: where the data set and the
// player's files are, the tables, the live level document, and the game's
// state, the view's state and the run's caches, each apart.
struct GameContext {
    // The game data directory as found at start-up, without a trailing
    // separator; empty until found.
    std::string dataDirectory;
    // Where the player's own files go (saved games, options, pre-rendered
    // maps): empty while they go into the data directory; set when the game
    // plays the installed data set, which lies in a folder he cannot write.
    std::string playerDirectory;
    // Where the player's options live while he plays the installed data set
    // (configDirectory()); empty otherwise.
    std::string configDirectory;
    GameTables tables;
    LevelDocument level;

    GameState game;
    ViewState view;
    RunCaches caches;

    std::filesystem::path dataRoot() const { return std::filesystem::path(dataDirectory); }
    // A file below the game data directory ("\data\uniconf.dat", a name from a
    // table); it cannot lie outside the directory (FileError otherwise).
    std::filesystem::path dataFile(std::string_view relativeName) const;
    // The folder of the player's own files and a file below it, as above.
    std::filesystem::path playerRoot() const {
        return std::filesystem::path(playerDirectory.empty() ? dataDirectory : playerDirectory);
    }
    std::filesystem::path playerFile(std::string_view relativeName) const;
    // The folder of options.dat: the player's configuration folder while he
    // plays the installed data set, otherwise his folder as above.
    std::filesystem::path optionsRoot() const {
        return configDirectory.empty() ? playerRoot() : std::filesystem::path(configDirectory);
    }
    // Where the game may write: the data directory, the player's folder and
    // his configuration folder. Every save, autosave, the options and a
    // pre-rendered map go through it.
    WriteScope writeScope() const {
        if (configDirectory.empty()) return WriteScope({dataRoot(), playerRoot()});
        return WriteScope({dataRoot(), playerRoot(), optionsRoot()});
    }
};

} // namespace vallorn::game
