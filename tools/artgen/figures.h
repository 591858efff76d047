// SPDX-License-Identifier: GPL-2.0-or-later
// Unit figures: the map figure, its right-facing variant and the large
// picture of every unit type of the bundled data set.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace artgen {

struct UnitArt {
    QString file; // map figure, facing left
    QImage left;
    QImage right; // file with "-r.bmp"
    QImage big;   // "big-" + file
};

std::vector<UnitArt> paintUnits();

// The picture shown when no troop is selected.
QImage paintNoUnitPicture();

} // namespace artgen
