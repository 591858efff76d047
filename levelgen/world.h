// SPDX-License-Identifier: GPL-2.0-or-later
// Builds the landscape and the settlements of a generated level: terrain from
// elevation, moisture and temperature, then cities, villages, mines and
// troops placed where the level test allows them, and land routes between
// the players where a land map needs them.
#pragma once

#include "levelgen/level_plan.h"

#include "document/line_store.h"

#include <functional>
#include <set>

namespace vallorn::levelgen {

// The tables a generator consults: which terrain carries which movement
// class, and the unit types' speeds.
struct Rules {
    LineStore landconfig;
    LineStore figuresconfig;

    bool allows(const std::string& code, int movementClass) const;
    int movementClass(const std::string& unitType) const;
    int speed(const std::string& unitType) const;
};

struct Climate {
    double elevation = 0.5; // below 0.3 deep water, below 0.4 shallow water, above 0.74 hills, 0.86 mountains
    double moisture = 0.5;
    double temperature = 0.5; // below 0.25 snow, above 0.78 desert where dry
};

class World {
  public:
    World(LevelPlan& plan, const Rules& rules, std::uint32_t seed)
        : plan_(plan), rules_(rules), random_(seed) {}

    void paintTerrain(const std::function<Climate(double x, double y)>& climate);

    // Places a city near the pixel point; returns its position. Its hexes and
    // their neighbours become open land.
    Position placeCity(int owner, double px, double py, int inhabitants, const std::string& extensions);
    // A building of one hex at a pixel distance between minDist and maxDist from `from`.
    Position placeBuilding(int type, int owner, Position from, double minDist, double maxDist,
                           int inhabitants = 0);
    // A troop on a free hex near `from` whose terrain its type may stand on.
    void placeTroop(const std::string& type, int owner, Position from, int size, int experience = 0);
    // Connects the cities' hexes by land where the map has cut them off.
    void connectByLand(const std::vector<Position>& cities);

    Random& random() { return random_; }

  private:
    std::string landVariant(double moisture, double temperature);
    bool freeForBuilding(Position p) const;
    bool reachable(Position from, Position to) const;

    LevelPlan& plan_;
    const Rules& rules_;
    Random random_;
    std::set<std::pair<int, int>> buildingHexes_;
    std::set<std::pair<int, int>> troopHexes_;
};

} // namespace vallorn::levelgen
