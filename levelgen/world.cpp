// SPDX-License-Identifier: GPL-2.0-or-later
// Terrain painting and placement of the generated levels.
#include "levelgen/world.h"

#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace vallorn::levelgen {

namespace {

// Distance between hex centres in units of 30 pixels; the limits passed to placeBuilding use this
// unit, so 3 means 90 pixels.
double distance(Position a, Position b) {
    return std::hypot(HexMap::centreX(a) - HexMap::centreX(b), HexMap::centreY(a) - HexMap::centreY(b)) /
           30.0;
}

// A pair has the ordering that std::set needs.
std::pair<int, int> key(Position p) {
    return {p.x, p.y};
}

bool isMountain(const std::string& code) {
    return !code.empty() && code[0] == 'b';
}

} // namespace

bool Rules::allows(const std::string& code, int movementClass) const {
    return terrainAllowsClass(landconfig, findTerrain(landconfig, code), movementClass);
}

int Rules::movementClass(const std::string& unitType) const {
    return static_cast<int>(
        numberAt(figuresconfig, std::int64_t{findUnit(figuresconfig, unitType)} + unit::kMovementClass));
}

int Rules::speed(const std::string& unitType) const {
    return static_cast<int>(unitStats(figuresconfig, unitType).speed);
}

// The draw comes before the branches, so a call uses up one random number whichever terrain
// results. Cold is tested first, then hot and dry, then wet: moisture 0.6 at temperature 0.8 is
// too wet for desert and gives w1 or w3.
std::string World::landVariant(double moisture, double temperature) {
    const double r = random_.unit();
    if (temperature < 0.25) return moisture > 0.55 ? "n2" : "n1";
    if (temperature > 0.78 && moisture < 0.5) return r < 0.6 ? "d1" : "d2";
    if (moisture > 0.56) return temperature < 0.4 ? "w2" : (r < 0.5 ? "w1" : "w3");
    if (r < 0.4) return "ll";
    if (r < 0.7) return "g1";
    return r < 0.85 ? "g2" : "g3";
}

void World::paintTerrain(const std::function<Climate(double x, double y)>& climate) {
    HexMap& map = plan_.map;
    for (int row = 0; row < map.gridRows(); ++row)
        for (int index = 0; index < map.columns(); ++index) {
            // Odd rows start one position further left, at x = -1, so the column index and the
            // position's x differ there.
            const Position p{row % 2 == 0 ? index : index - 1, row};
            const Climate c = climate(HexMap::centreX(p), HexMap::centreY(p));
            // A cell that reaches landVariant draws a second number. Changing a climate function
            // can therefore shift the later draws too, including those that pick building spots.
            const double r = random_.unit();
            std::string code;
            if (c.elevation < 0.30)
                code = r < 0.08 ? "t2" : "t1";
            else if (c.elevation < 0.40)
                code = r < 0.12 ? "f2" : "f1";
            else if (c.elevation > 0.86)
                code = c.elevation > 0.9 && r < 0.5 ? "b2" : "b1";
            else if (c.elevation > 0.74)
                code = c.temperature < 0.3 || c.moisture < 0.35 ? "h2" : "h1";
            else if (c.moisture > 0.72 && c.elevation < 0.5)
                code = r < 0.6 ? "s1" : "s2";
            else
                code = landVariant(c.moisture, c.temperature);
            map.cell(row, index) = code;
        }
}

// Keeps a gap of at least one hex between separate settlements: neither the hex nor a neighbour
// may hold a building.
bool World::freeForBuilding(Position p) const {
    if (!plan_.map.visible(p) || buildingHexes_.count(key(p))) return false;
    for (const Position n : HexMap::neighbours(p))
        if (buildingHexes_.count(key(n))) return false;
    return true;
}

Position World::placeCity(int owner, double px, double py, int inhabitants, const std::string& extensions) {
    HexMap& map = plan_.map;
    // Candidates are tried from the nearest outwards. Terrain plays no part in the choice, so a
    // city may land on water or mountain and gets its ground below.
    std::vector<Position> candidates = map.visiblePositions();
    auto pixelDistance = [&](Position p) {
        return std::hypot(HexMap::centreX(p) - px, HexMap::centreY(p) - py);
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](Position a, Position b) { return pixelDistance(a) < pixelDistance(b); });
    for (const Position p : candidates) {
        // All hexes are checked before one is registered; otherwise the city's first hex would
        // block its own neighbours. A city hex may also fall above the top row, hence the y test.
        const auto hexes = HexMap::cityHexes(p);
        if (!std::all_of(hexes.begin(), hexes.end(),
                         [&](Position h) { return h.y >= 0 && freeForBuilding(h); }))
            continue;
        for (const Position h : hexes) {
            map.setCode(h, random_.unit() < 0.5 ? "ll" : "g1");
            buildingHexes_.insert(key(h));
            // Of the surrounding hexes just the mountains change, to hills; water and the rest
            // stay. onGrid must be asked before code, as neighbours at the border can lie outside.
            for (const Position n : HexMap::neighbours(h))
                if (map.onGrid(n) && isMountain(map.code(n))) map.setCode(n, "h1");
        }
        // The plan records the one position p, while buildingHexes_ holds all the city's hexes.
        plan_.buildings.push_back({p, 4, owner, inhabitants, extensions});
        return p;
    }
    throw DataError("no place for a city");
}

Position World::placeBuilding(int type, int owner, Position from, double minDist, double maxDist,
                              int inhabitants) {
    HexMap& map = plan_.map;
    std::vector<Position> candidates;
    for (const Position p : map.visiblePositions()) {
        const double d = distance(p, from);
        if (d < minDist || d > maxDist || !freeForBuilding(p)) continue;
        // Class 1 is also the class reachable and connectByLand test with. Mountains are ruled out
        // separately, even where the table admits that class.
        if (!rules_.allows(map.code(p), 1) || isMountain(map.code(p))) continue;
        candidates.push_back(p);
    }
    if (candidates.empty()) throw DataError("no place for a building of type " + text::intToStr(type));
    // A random pick among all fitting hexes; the empty list had to be ruled out first, as there
    // would be nothing to index.
    const Position p =
        candidates[static_cast<std::size_t>(random_.below(static_cast<int>(candidates.size())))];
    map.setCode(p, type == 1 ? "h1" : type == 2 ? "g2" : "g1");
    buildingHexes_.insert(key(p));
    plan_.buildings.push_back({p, type, owner, inhabitants, "*"});
    return p;
}

// Searches the whole map without a distance limit: a type whose terrain is far away still gets the
// nearest hex it can stand on, and the call fails when none is left.
void World::placeTroop(const std::string& type, int owner, Position from, int size, int experience) {
    const HexMap& map = plan_.map;
    const int movementClass = rules_.movementClass(type);
    std::vector<Position> candidates;
    for (const Position p : map.visiblePositions()) {
        if (troopHexes_.count(key(p)) || buildingHexes_.count(key(p))) continue;
        if (!rules_.allows(map.code(p), movementClass)) continue;
        candidates.push_back(p);
    }
    if (candidates.empty()) throw DataError("no place for a troop of type " + type);
    const auto best = std::min_element(candidates.begin(), candidates.end(), [&](Position a, Position b) {
        return distance(a, from) < distance(b, from);
    });
    const Position p = *best;
    troopHexes_.insert(key(p));
    // Troops face the middle of the map: those in the left half look right, the others left.
    const char facing = HexMap::centreX(p) < map.pixelWidth() / 2.0 ? 'r' : 'l';
    plan_.troops.push_back({p, type, owner, size, experience, rules_.speed(type), facing});
}

// Breadth-first search over visible hexes open to class 1. The start's own terrain isn't tested,
// but the target's is, since a hex must pass the test to be queued.
bool World::reachable(Position from, Position to) const {
    const HexMap& map = plan_.map;
    std::set<std::pair<int, int>> seen{key(from)};
    std::deque<Position> queue{from};
    while (!queue.empty()) {
        const Position p = queue.front();
        queue.pop_front();
        if (p == to) return true;
        for (const Position n : HexMap::neighbours(p)) {
            if (!map.visible(n) || seen.count(key(n)) || !rules_.allows(map.code(n), 1)) continue;
            // Marked when queued, not when taken out, so no hex enters the queue twice.
            seen.insert(key(n));
            queue.push_back(n);
        }
    }
    return false;
}

// Links each city to the first one, which joins them all through it. Routes laid for earlier
// cities already count when the next is tested.
void World::connectByLand(const std::vector<Position>& cities) {
    HexMap& map = plan_.map;
    for (std::size_t i = 1; i < cities.size(); ++i) {
        if (reachable(cities[0], cities[i])) continue;
        Position p = cities[i];
        // Steps to the neighbour closest to the first city. If none is closer, p stays put and the
        // guard ends the loop.
        for (int guard = 0; !(p == cities[0]) && guard < 10000; ++guard) {
            Position next = p;
            for (const Position n : HexMap::neighbours(p))
                if (map.visible(n) && distance(n, cities[0]) < distance(next, cities[0])) next = n;
            p = next;
            // Passable hexes on the way keep their terrain; just the blocked ones turn into "ll".
            if (!rules_.allows(map.code(p), 1)) map.setCode(p, "ll");
        }
    }
}

} // namespace vallorn::levelgen
