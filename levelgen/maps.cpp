// SPDX-License-Identifier: GPL-2.0-or-later
// The bundled levels: a two-player duel in a valley, four island realms, and
// a continent for nine players. Texts are CP1252.
#include "levelgen/maps.h"

#include <algorithm>
#include <cmath>

namespace vallorn::levelgen {
namespace {

// Players above the level's count keep nothing, as the editor's
// "set non-playing players to zero" leaves them.
void setupPlayers(LevelPlan& plan, const std::vector<std::string>& names, int gold, int mana,
                  int goldPerRound, int manaPerRound, int research, const std::string& technologies) {
    // All nine slots are visited, so an unused one still gets a colour and a name. The index into
    // names isn't checked: it must hold at least plan.players entries.
    for (int n = 0; n < 9; ++n) {
        PlayerSetup& s = plan.setups[static_cast<std::size_t>(n)];
        s.colour = defaultPlayerColours()[static_cast<std::size_t>(n)];
        if (n < plan.players) {
            s.name = names[static_cast<std::size_t>(n)];
            s.gold = gold;
            s.mana = mana;
            s.goldPerRound = goldPerRound;
            s.manaPerRound = manaPerRound;
            s.research = research;
            s.technologies = technologies;
        } else {
            // Slots count from 0 and the shown numbers from 1, so slot 2 of the duel becomes
            // "Spieler 3". Gold, mana and the rest stay as PlayerSetup initialises them.
            s.name = "Spieler " + std::to_string(n + 1);
        }
    }
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// One player's home: the city, villages, a gold mine, a mana source and the
// starting troops around it.
struct Home {
    int villages = 2;
    int cityInhabitants = 800;
    // Unit type and troop size, placed in list order: an earlier troop takes its hex before a
    // later one looks for its own.
    std::vector<std::pair<std::string, int>> troops;
};

// The city comes first because everything else is measured from the position it really got, which
// differs from px, py when that spot doesn't fit. Troops come last, so they keep off all building
// hexes of this home.
Position settle(World& world, int owner, double px, double py, const Home& home) {
    const Position city = world.placeCity(owner, px, py, home.cityInhabitants, "*101;");
    // Distances count in units of 30 pixels: a village lies 90 to 180 pixels from the city. Two
    // villages get 200 and 250 inhabitants.
    for (int v = 0; v < home.villages; ++v)
        world.placeBuilding(3, owner, city, 3, 6, 200 + 50 * v);
    world.placeBuilding(1, owner, city, 2.5, 5);
    world.placeBuilding(2, owner, city, 2.5, 5);
    for (const auto& [type, size] : home.troops)
        world.placeTroop(type, owner, city, size);
    return city;
}

} // namespace

// World keeps a reference to plan, so each step writes straight into the level returned. Painting
// must precede settling, since it assigns the whole grid and would wipe out the ground laid under
// the cities.
LevelPlan makeDuel(const Rules& rules, const std::string& date) {
    LevelPlan plan{"duell.lev", HexMap(14, 10, "ll   "), {}, {}, 2, {}, {}, {}, date};
    plan.description = {"Duell im Tal von Aldern.",
                        "Zwei F\xFCrsten streiten um das gr\xFCne Tal zwischen den H\xFCgeln. "
                        "Nur wer seinen Rivalen ganz besiegt, wird Herr des Tals.",
                        "Tipp: Speertr\xE4ger halten Reiter auf, Bogensch\xFCtzen treffen das Fu\xDFvolk."};
    plan.win.survivors = 1;
    setupPlayers(plan, {"Graf Aldrik", "F\xFCrstin Mera"}, 600, 200, 20, 10, 20, "001;");
    // This seed drives terrain variants and building spots. The noise below has seeds of its own,
    // so a new value here leaves the hills and water in place.
    World world(plan, rules, 1701);
    world.paintTerrain([](double x, double y) {
        Climate c;
        // A ridge of hills down the middle with a pass, forests on the flanks.
        const double ridge =
            std::exp(-std::pow((x - 210) / 45.0, 2)) * (std::abs(y - 150) > 40 ? 0.32 : 0.05);
        // With noise at 0.5 the crest (x = 210) reaches 0.82, which paints as hills; in the pass,
        // within 40 pixels of y = 150, it is 0.55 and stays open.
        c.elevation = clamp01(0.5 + ridge + (fractalNoise(x, y, 90, 11) - 0.5) * 0.35);
        c.moisture = fractalNoise(x, y, 70, 12);
        // Between the snow limit 0.25 and the desert limit 0.78, so neither appears in the valley.
        c.temperature = 0.55;
        return c;
    });
    const Home home{2, 800, {{"001", 12}, {"002", 8}, {"003", 6}}};
    const Position a = settle(world, 1, 60, 200, home);
    const Position b = settle(world, 2, 340, 110, home);
    // Needs the final city positions, and runs last so that its repairs see the finished ground.
    world.connectByLand({a, b});
    return plan;
}

LevelPlan makeIslandRealm(const Rules& rules, const std::string& date) {
    LevelPlan plan{"inselreich.lev", HexMap(30, 22, "t1   "), {}, {}, 4, {}, {}, {}, date};
    plan.description = {"Das Inselreich im Nebelmeer.",
                        "Vier Reiche liegen auf vier Inseln. Baut H\xE4"
                        "fen und Schiffe, um die Nachbarn zu erreichen, "
                        "oder z\xE4hmt Greifen, die \xFC"
                        "ber das Meer fliegen.",
                        "Gewonnen hat, wer als Erster die Astronomie erforscht."};
    plan.win.technology = "018";
    setupPlayers(plan, {"K\xF6nigin Ysolde", "Admiral Brann", "Herzog Tarn", "F\xFCrst Oskar"}, 700, 250, 20,
                 10, 30, "002;014;");
    // Pixel points used twice, for the shape of the islands and for the cities; moving one moves
    // both.
    const double centres[4][2] = {{190, 170}, {700, 170}, {190, 490}, {700, 490}};
    World world(plan, rules, 4242);
    world.paintTerrain([&](double x, double y) {
        Climate c;
        double land = 0;
        for (const auto& ctr : centres)
            land = std::max(land, 1.0 - std::hypot(x - ctr[0], (y - ctr[1]) * 1.15) / 190.0);
        // A small island in the middle, a stepping stone for landings.
        land = std::max(land, 0.75 - std::hypot(x - 450, y - 330) / 110.0);
        // With noise at 0.5, open sea (land 0) gives 0.22, deep water. The shallows end near land
        // 0.21, about 150 pixels east or west of an island's centre. The middle island peaks at
        // 0.86 and so ends up as hills.
        c.elevation = clamp01(0.22 + land * 0.85 + (fractalNoise(x, y, 80, 21) - 0.5) * 0.32);
        c.moisture = fractalNoise(x, y, 90, 22);
        // Not clamped, which does no harm: the painter merely compares it with limits.
        c.temperature = 0.5 + (y - 330) / 1400.0 + (fractalNoise(x, y, 200, 23) - 0.5) * 0.3;
        return c;
    });
    const Home home{2, 800, {{"001", 10}, {"003", 6}, {"011", 3}}};
    // No connectByLand follows, as it would lay land bridges across the sea between the realms.
    for (int p = 0; p < 4; ++p)
        settle(world, p + 1, centres[p][0], centres[p][1], home);
    return plan;
}

LevelPlan makeGreatLand(const Rules& rules, const std::string& date) {
    LevelPlan plan{"grosses-land.lev", HexMap(64, 42, "t1   "), {}, {}, 9, {}, {}, {}, date};
    plan.description = {
        "Gro\xDF"
        "es Land: der Kontinent Vallorn.",
        "Neun V\xF6lker teilen sich das Land: Schnee und Nadelw\xE4lder im Norden, W\xFCsten im S\xFC"
        "den, "
        "dazwischen Wiesen, S\xFCmpfe und hohe Gebirge.",
        "Nur einer kann bleiben: besiegt alle Gegner, B\xFCndnisse helfen nur auf dem Weg dorthin."};
    plan.win.survivors = 1;
    setupPlayers(plan,
                 {"Eisk\xF6nig Harald", "J\xE4gerin Runa", "Fjordf\xFCrst Sigur", "Kaiser Aurel",
                  "F\xFCrstin Lioba", "Markgraf Otto", "Sultan Rashid", "Karawanenherrin Zora",
                  "Pharao Nemet"},
                 500, 200, 20, 10, 20, "");
    World world(plan, rules, 9001);
    const double width = plan.map.pixelWidth();
    const double height = plan.map.pixelHeight();
    world.paintTerrain([&](double x, double y) {
        Climate c;
        // Distance to the nearest map border, reaching 1 at 160 pixels. With both noises neutral
        // for height, the border lies at 0.18, deep water, and the interior at 0.63, open land.
        const double edge = std::min({x, width - x, y, height - y}) / 160.0;
        const double coast = clamp01(edge);
        // The eighth power keeps the crests narrow: noise of 0.5 adds the full 0.3, noise of 0.4
        // just 0.05.
        const double ridges = std::pow(1 - std::abs(fractalNoise(x, y, 260, 31) - 0.5) * 2, 8) * 0.3;
        c.elevation = clamp01(0.18 + coast * 0.45 + ridges + (fractalNoise(x, y, 140, 32) - 0.5) * 0.4);
        c.moisture = fractalNoise(x, y, 160, 33);
        // Runs from 0.1 at the top, snow, to the clamped 1 at the bottom, desert where dry, before
        // noise shifts it.
        c.temperature = clamp01(y / height * 0.95 + 0.1 + (fractalNoise(x, y, 180, 34) - 0.5) * 0.25);
        return c;
    });
    const Home home{2, 800, {{"001", 10}, {"002", 6}, {"003", 5}}};
    std::vector<Position> cities;
    int owner = 1;
    // Owners are numbered row by row from the north, so the order of the names above decides who
    // starts in the snow and who in the desert. The grid keeps 210 and 200 pixels from the
    // borders, inside the 160-pixel coastal slope.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            cities.push_back(
                settle(world, owner++, 210 + col * (width - 420) / 2, 200 + row * (height - 400) / 2, home));
    world.connectByLand(cities);
    return plan;
}

} // namespace vallorn::levelgen
