// SPDX-License-Identifier: GPL-2.0-or-later
// The figure layer: every building of "[objects]" and then every troop of
// "[army]" drawn over the landscape picture in its owner's colour, read from
// the drawing list (a copy of those two sections of the level document).
#pragma once

#include "data/game_tables.h"
#include "document/level_document.h"
#include "graphics/figure_drawing.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn {

// The drawing list "figures": the lines of "[objects]" and "[army]", each from
// its header through its "##", in document order.
std::vector<std::string> buildDrawingList(const LineStore& level);
// Makes `list` the drawing list of `level` in place, assigning only the lines
// that differ; whether anything changed.
bool updateDrawingList(LineStore& list, const LineStore& level);

// Where a drawing list came from: the level's mark when it was last made and
// where each of its stretches lies in the level. While the level's layout
// stays, the next update compares only the lines rewritten since.
struct DrawingListSource {
    struct Stretch {
        std::size_t from = 0;   // the header's line in the level
        std::size_t length = 0; // header through "##" (or the level's end)
        std::size_t at = 0;     // the header's line in the list
    };
    LineStore::Mark mark;
    std::vector<Stretch> stretches;
    bool known = false; // false: the next update compares every line
};
// The same, for a list made from `level` by this function before (or empty
// with a fresh source); `source` follows. A list changed by anyone else
// needs `source.known = false` first.
bool updateDrawingList(LineStore& list, const LineStore& level, DrawingListSource& source);

enum class TroopPictures {
    facingAware, // the game: a troop facing right ("r") uses its "-r.bmp" picture
    plain,       // the editor: always the plain picture
};

struct FigureLayerInput {
    LineView drawingList;
    const LevelDocument& level;     // for "[player-colors]"
    const LineStore& uniconf;       // tile size and building pictures
    const LineStore& figuresconfig; // unit pictures
    const std::filesystem::path& dataRoot;
    TroopPictures troopPictures = TroopPictures::facingAware;
    // When set, a troop whose type has no record in figuresconfig is told
    // here (its key line and type) and left out, and the other figures are
    // drawn; otherwise it ends the drawing with DataError.
    std::function<void(const std::string& key, const std::string& type)> unknownTroop = {};
};

// One figure as drawn: its prepared picture, its top-left corner on the
// picture (standing on the bottom of its cell) and the owner colour.
struct DrawnFigure {
    const MaskedPicture* figure = nullptr;
    std::int64_t left = 0;
    std::int64_t top = 0;
    Rgb owner;
    friend bool operator==(const DrawnFigure&, const DrawnFigure&) = default;
};

// Draws buildings, then troops, onto `picture` (which already holds the
// landscape), telling `drawn` (when given) of each figure in drawing order.
// A number that is not one ends the drawing with ConversionError, an owner
// that is no player 1 to 9 or a unit type without a picture with DataError, a
// picture that cannot be loaded with FileError; figures drawn so far stay.
void drawFigureLayer(Bitmap& picture, const FigureLayerInput& input, FigureCache& cache,
                     const std::function<void(const DrawnFigure&)>& drawn = {});

// The figures the drawing would draw, in order, without drawing them; the
// same errors.
std::vector<DrawnFigure> placeFigureLayer(const FigureLayerInput& input, FigureCache& cache);

} // namespace vallorn
