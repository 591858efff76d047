// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing buildings and troops ("kloClick" of both programs): where a figure
// stands on the map picture, and one figure drawn in its owner's colour. The
// figure cache keeps each file prepared so a redraw after every move does not
// read the figure files again.
#pragma once

#include "graphics/file_stamp.h"
#include "graphics/masked_picture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// Prepared figures by file. A game starts with clear(): the names are looked
// up anew and each figure's file is checked once against the stamp it had
// when it was read (a mod author may have replaced it between games); an
// unchanged file is not read again. Between two clear() calls a figure is
// read at most once and stays where it is.
class FigureCache {
  public:
    // `now` is the clock file times are compared with.
    explicit FigureCache(std::function<FileTime()> now = systemFileTime) : now_(std::move(now)) {}

    // The prepared figure of a file (a path already resolved inside the data
    // directory); throws FileError when it cannot be loaded.
    const MaskedPicture& figure(const std::filesystem::path& file);
    // The prepared figure of a file of dataRoot's figures folder, by the name
    // a table gives it; each name is resolved in the data directory once
    // until the next clear(), so one cache serves one data directory at a time.
    const MaskedPicture& figureNamed(const std::filesystem::path& dataRoot, std::string_view name);
    // Forgets the names; each figure is checked against its file at its
    // next use. Every prepared figure is kept: a data set's figures are few,
    // and one game draws some of them, the next game others. A figure read
    // anew replaces the old one, to which references end.
    void clear();
    // How many times a figure file was read and prepared.
    std::size_t filesRead() const { return filesRead_; }

  private:
    struct Prepared {
        // Nothing when the file could not be trusted to stay the same under
        // an unchanged stamp: it is read again at the next check.
        std::optional<FileStamp> stamp;
        std::unique_ptr<MaskedPicture> picture;
        // Checked against its file since the last clear().
        bool current = true;
    };
    std::function<FileTime()> now_;
    std::map<std::filesystem::path, Prepared> figures_;
    std::map<std::string, const MaskedPicture*, std::less<>> byName_;
    std::size_t filesRead_ = 0;
};

} // namespace vallorn
