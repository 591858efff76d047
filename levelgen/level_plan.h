// SPDX-License-Identifier: GPL-2.0-or-later
// Everything a generated level holds, and the writer that turns it into a
// level document of version "002" with all sections in the editor's order.
#pragma once

#include "levelgen/hex_map.h"

#include "document/level_document.h"

#include <array>
#include <string>
#include <vector>

namespace vallorn::levelgen {

struct Building {
    Position position;
    int type = 1; // 1 gold mine, 2 mana source, 3 village, 4 city
    int owner = 1;
    int inhabitants = 0; // villages and cities
    std::string extensions = "*";
};

struct Troop {
    Position position;
    std::string type; // three digits
    int owner = 1;
    int size = 1;
    int experience = 0;
    int movementPoints = 0;
    char facing = 'l';
};

struct PlayerSetup {
    std::string name; // CP1252
    int gold = 0;
    int goldPerRound = 0;
    int mana = 0;
    int manaPerRound = 0;
    int research = 0;
    std::string technologies;
    std::string colour;
    std::string aiSettings = "22";
    std::string disallowed;
};

struct WinConditions {
    int gold = 0;           // 0: no gold goal
    int mana = 0;           // 0: no mana goal
    std::string technology; // "": no technology goal
    int survivors = 0;      // 0: no survivors goal
    bool alliance = false;
    bool everyone = false;
};

struct LevelPlan {
    std::string fileName;
    HexMap map;
    std::vector<std::string> description; // CP1252 lines
    WinConditions win;
    int players = 2;
    std::array<PlayerSetup, 9> setups;
    std::vector<Building> buildings;
    std::vector<Troop> troops;
    std::string date;
};

// The level document of a plan, valid-level flag "n" (the test sets it).
LevelDocument writeLevel(const LevelPlan& plan);

// The nine player colours of a new level.
const std::array<const char*, 9>& defaultPlayerColours();

} // namespace vallorn::levelgen
