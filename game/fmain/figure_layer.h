// The figure layer of the running game: the drawing list rebuilt from the
// level document, every building and troop drawn over the landscape into the
// map picture (efullfigrendClick, efigurrendClick) and one figure drawn from
// the values its caller set (kloClick).
#pragma once

#include "graphics/figure_drawing.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vallorn::game {

class Tfmain;
class Tge2;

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

class FigureLayer {
  public:
    explicit FigureLayer(Tfmain& form);

    void efullfigrendClick();
    void efigurrendClick();
    void kloClick();

    // Copies "[objects]" and "[army]" of the level document into the drawing
    // list (and its memo figures).
    void rebuildDrawingList();

  private:
    // Buildings, then troops, from the drawing list onto the map picture.
    void drawFigures();
    void drawEntry(std::int64_t keyLine, const std::string& figureName, std::int64_t colourSection);
    // The prepared picture of a file of the figures folder; the name is
    // resolved in the data directory once per game.
    const MaskedPicture& figureNamed(const std::string& name);
    Tge2& renderer() const;
    // The map picture changed: the iland control shows it anew.
    void pictureChanged();

    Tfmain& form_;
    FigureToDraw figure_;
    // Prepared figure files, so a redraw after every move reads no file and
    // looks up no path. Both are forgotten when a new game gets a new
    // landscape picture.
    FigureCache cache_;
    std::map<std::string, const MaskedPicture*, std::less<>> figuresByName_;
    const Bitmap* cachedFor_ = nullptr;
};

} // namespace vallorn::game
