// SPDX-License-Identifier: GPL-2.0-or-later
// Map previews for looking at the art: a sample map of every terrain with
// figures in all nine player colours, and a rendering of a level file with
// the same rules as the game (tiles keyed by their bottom-right pixel,
// figures standing on their cell's bottom, the key colour in owner colour).
#pragma once

#include <QImage>
#include <QString>

namespace artgen {

// Renders `levelFile` from the data set in `dataDir`; throws std::runtime_error.
QImage renderLevel(const QString& dataDir, const QString& levelFile, bool withFigures);

// A sample map from the data set in `dataDir`.
QImage renderSampleSheet(const QString& dataDir);

} // namespace artgen
