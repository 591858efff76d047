// SPDX-License-Identifier: GPL-2.0-or-later
// What a level or saved game must hold before the game previews it as
// playable and starts it. The setup panel's preview and the game start ask
// the same question, so a file the preview refuses is never started.
#pragma once

#include "document/level_document.h"

namespace vallorn::rules {

// Throws DataError naming the section or line that is wrong:
//  - a section the game reads is missing: "[landscape]", "[winlevel]",
//    "[player-options]", "[objects]", "[army]", "[player-colors]",
//    "[player-1]" to "[player-9]", and for a saved game "[game-options]";
//  - the number of players ("[player-options]" +1) is no number from 1 to 9;
//  - the map size is negative, a tile size is not 1 to 1024, the map picture
//    would exceed 64 megapixels, the map has no cells, or "[landscape]" holds
//    fewer row lines, or shorter ones, than its size line promises.
// A size field that is not a number ends it with ConversionError.
void requirePlayable(const LevelDocument& level, bool savedGame);

} // namespace vallorn::rules
