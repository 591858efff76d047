// SPDX-License-Identifier: GPL-2.0-or-later
// Terrain tiles: one picture per terrain code of the bundled palette.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace artgen {

struct Tile {
    QString code;
    QImage picture;
};

// Every tile of the data set, finished (transparent corners, exact colours).
std::vector<Tile> paintTiles();

} // namespace artgen
