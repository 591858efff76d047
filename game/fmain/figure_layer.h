// SPDX-License-Identifier: GPL-2.0-or-later
// The figure layer of the running game: the drawing list rebuilt from the
// level document, every building and troop drawn over the landscape into the
// map picture (efullfigrendClick, efigurrendClick) and one figure drawn from
// the values its caller set (kloClick).
#pragma once

#include "graphics/area_redraw.h"
#include "graphics/figure_drawing.h"
#include "graphics/figure_layer.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vallorn {
class Tge2;
}

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

// What kloClick draws: the figure file (a name below the game data
// directory, "\figures\ritter.bmp"), where it stands, the tile height and
// the owner colour (0x00BBGGRR).
struct FigureToDraw {
    std::string file;
    std::int64_t left = 0;
    std::int64_t cellTop = 0;
    std::int64_t tileHeight = 0;
    std::int64_t ownerColour = 0;
};

// Brings the drawing list, the lines of the hidden memo "figures", in step
// with the level.
void rebuildDrawingList(Tfmain& form);

class FigureLayer {
  public:
    explicit FigureLayer(Tfmain& form);

    void efullfigrendClick();
    void efigurrendClick();
    void kloClick();
    // The map picture now holds exactly the landscape picture of the renderer
    // and no figure (the game start copied it there): the next redraw draws
    // the figures over it without copying the landscape again.
    void landscapeShown();

    // Copies "[objects]" and "[army]" of the level document into the drawing
    // list (the memo figures).
    void rebuildDrawingList();

  private:
    // Buildings, then troops, from the drawing list onto the map picture,
    // each one noted in drawing_.
    void drawFigures();
    Tge2& renderer() const;
    // A landscape picture other than the last one: the prepared figures are
    // checked anew and the map picture is no longer known to hold it.
    void followLandscape(const Bitmap* landscape);
    // Whether the map picture holds exactly the landscape of that revision
    // and the last redraw's figures.
    bool holdsLastRedraw(const Bitmap& landscape, std::uint64_t landscapeRevision) const;
    using Drawn = DrawnFigure;
    // The map picture changed: the iland control shows it anew.
    void pictureChanged();
    // After a full redraw: tells iland only the areas where the figures
    // differ from the last redraw, when the picture holds nothing else new.
    void redrawn(std::uint64_t landscapeRevision);
    // While the map picture holds exactly the landscape and the last redraw's
    // figures: places the figures anew and draws only the boxes of those that
    // differ into drawing_'s place; false (nothing drawn) when that cannot
    // be done, or when so many differ that a whole redraw costs less.
    bool redrawChanges(const Bitmap& landscape, std::uint64_t landscapeRevision);
    // The drawing list, the level and the tables the figures are drawn from.
    FigureLayerInput figureLayerInput();

    Tfmain& form_;
    // The drawing list (figures) and the map picture's control (iland),
    // looked up when the layer is built.
    forms::Control& figures_;
    forms::Control& map_;
    FigureToDraw figure_;
    // What the drawing list was last made from, and the memo's revision
    // right after: while both hold, an update compares only the level's
    // lines rewritten since.
    DrawingListSource listSource_;
    std::uint64_t listRevision_ = 0;
    // Prepared figure files, so a redraw after every move reads no file and
    // looks up no path. A new game, which gets a new landscape picture, looks
    // the names up again and checks each kept figure against its file.
    FigureCache cache_;
    const Bitmap* cachedFor_ = nullptr;
    // The figures of the redraw in progress and of the last complete one,
    // the landscape's revision and iland's picture revision right after it; only
    // while `lastValid_` does the map picture hold exactly landscape + last_.
    std::vector<Drawn> drawing_;
    std::vector<Drawn> last_;
    std::uint64_t lastLandscape_ = 0;
    std::uint64_t lastIland_ = 0;
    bool lastValid_ = false;
    // The boxes of the figures the redraw in progress changed, once known
    // (the incremental redraw finds them before drawing).
    std::vector<PixelRect> changedBoxes_;
    bool boxesKnown_ = false;
    // The data directory the last figureLayerInput() refers to.
    std::filesystem::path dataRoot_;
};

} // namespace vallorn::game
