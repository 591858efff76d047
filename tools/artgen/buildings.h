// SPDX-License-Identifier: GPL-2.0-or-later
// Building figures (gold mine, mana source, village, three-hex city) and the
// large pictures of the building panels.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace artgen {

struct NamedPicture {
    QString file;
    QImage picture;
    bool withKey;
};

// Map figures (with owner key) and panel pictures (without).
std::vector<NamedPicture> paintBuildings();

} // namespace artgen
