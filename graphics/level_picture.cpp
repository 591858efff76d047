// SPDX-License-Identifier: GPL-2.0-or-later
// Landscape plus figure layer of one level document.
#include "graphics/level_picture.h"

#include "graphics/figure_layer.h"
#include "text/errors.h"

namespace vallorn {

// Composes one level's picture in a fixed order: landscape first into an empty bitmap, then, if
// options.figures is set, the figure layer drawn over that same bitmap. A level without a
// [landscape] section ends in a DataError before any tile is asked for. The tile and figure caches
// live only for this call, so nothing loaded is kept between pictures.
Bitmap renderLevelPicture(const LevelDocument& level, const std::filesystem::path& dataRoot,
                          const LineStore& uniconf, const LineStore& figuresconfig,
                          const LevelPictureOptions& options) {
    if (level.FindSection("[landscape]") >= level.Count())
        throw DataError("Der Level hat keinen Abschnitt [landscape]");
    TileCache tiles(dataRoot);
    const LandscapeRenderer renderer(tiles);
    Bitmap picture;
    renderer.render(level.SectionBody("[landscape]"), options.background, picture);
    if (options.figures) {
        const std::vector<std::string> drawingList = buildDrawingList(level);
        FigureCache figures;
        drawFigureLayer(picture,
                        FigureLayerInput{drawingList, level, uniconf, figuresconfig, dataRoot,
                                         TroopPictures::facingAware},
                        figures);
    }
    return picture;
}

} // namespace vallorn
