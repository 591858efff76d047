// SPDX-License-Identifier: GPL-2.0-or-later
// Terrain of a random landscape: elevation, moisture and temperature from
// fractal noise of the seed, turned into terrain by the generator's climate rules.
#include "levelgen/random_landscape.h"

#include "levelgen/world.h"

#include <algorithm>

namespace vallorn::levelgen {

HexMap randomLandscape(int columns, int hexRows, std::uint32_t seed) {
    LevelPlan plan{"", HexMap(columns, hexRows, "ll   "), {}, {}, 2, {}, {}, {}, ""};
    // Painting terrain consults no table.
    const Rules noTables;
    World world(plan, noTables, seed);
    const double height = plan.map.pixelHeight();
    // Each of the three fields has noise of its own; seeds far apart keep
    // them apart from the neighbouring seeds' fields.
    const std::uint32_t base = seed * 7919u;
    world.paintTerrain([&](double x, double y) {
        Climate c;
        c.elevation = std::clamp(0.5 + (fractalNoise(x, y, 150, base + 1) - 0.5) * 1.7, 0.0, 1.0);
        c.moisture = std::clamp(0.5 + (fractalNoise(x, y, 110, base + 2) - 0.5) * 1.4, 0.0, 1.0);
        // Colder to the north, warmer to the south.
        c.temperature =
            std::clamp(0.12 + 0.76 * y / height + (fractalNoise(x, y, 180, base + 3) - 0.5) * 0.4, 0.0, 1.0);
        return c;
    });
    return plan.map;
}

const std::vector<std::string>& randomLandscapeCodes() {
    static const std::vector<std::string> codes = {"ll", "g1", "g2", "g3", "w1", "w2", "w3",
                                                   "h1", "h2", "b1", "b2", "d1", "d2", "s1",
                                                   "s2", "n1", "n2", "f1", "f2", "t1", "t2"};
    return codes;
}

} // namespace vallorn::levelgen
