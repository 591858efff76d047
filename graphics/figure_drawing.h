// Drawing buildings and troops ("kloClick" of both programs): where a figure
// stands on the map picture, and one figure drawn in its owner's colour. The
// figure cache keeps each file prepared so a redraw after every move does not
// read the figure files again.
#pragma once

#include "graphics/masked_picture.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <memory>

namespace vallorn {

// Left edge and cell top of the figure of map position (x, y) with the data
// set's tile width w and height h: left = x × ((w div 3) × 4), plus
// (w div 3) × 2 on an odd row; cell top = (h × y) div 2.
// Throws DataError when the numbers are too large to compute with.
struct FigurePlacement {
    std::int64_t left = 0;
    std::int64_t cellTop = 0;
};
FigurePlacement figurePlacement(std::int64_t x, std::int64_t y, std::int64_t tileWidth,
                                std::int64_t tileHeight);

// Draws a figure standing on the bottom of its cell: its row j goes to
// cellTop + tileHeight − figure height + j, its column i to left + i. Pixels of
// the transparent colour are skipped, pixels of the key colour take `owner`.
void drawFigure(Bitmap& target, const MaskedPicture& figure, std::int64_t left, std::int64_t cellTop,
                std::int64_t tileHeight, Rgb owner);

class FigureCache {
  public:
    // The prepared figure of a file (a path already resolved inside the data
    // directory); throws FileError when it cannot be loaded.
    const MaskedPicture& figure(const std::filesystem::path& file);
    // The prepared figure of a file of dataRoot's figures folder, by the name
    // a table gives it; each name is resolved in the data directory once, so
    // one cache serves one data directory.
    const MaskedPicture& figureNamed(const std::filesystem::path& dataRoot, std::string_view name);
    void clear() {
        figures_.clear();
        byName_.clear();
    }

  private:
    std::map<std::filesystem::path, std::unique_ptr<MaskedPicture>> figures_;
    std::map<std::string, const MaskedPicture*, std::less<>> byName_;
};

} // namespace vallorn
