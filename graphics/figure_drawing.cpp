// SPDX-License-Identifier: GPL-2.0-or-later
// Figure placement and owner-coloured figure drawing.
#include "graphics/figure_drawing.h"

#include "data/checked_math.h"
#include "data/data_path.h"

#include <limits>
#include <string>

namespace vallorn {

FigurePlacement figurePlacement(std::int64_t x, std::int64_t y, std::int64_t tileWidth,
                                std::int64_t tileHeight) {
    // The division comes first and drops the remainder: width 64 gives 21, so columns step by 84,
    // not 85.
    const std::int64_t third = tileWidth / 3;
    FigurePlacement placement;
    placement.left = checked::mul(x, checked::mul(third, 4));
    if (y % 2 != 0) placement.left = checked::add(placement.left, checked::mul(third, 2));
    // Halved last, so odd heights lose less: height 33 puts row 3 at 99 / 2 = 49, not 48.
    placement.cellTop = checked::mul(tileHeight, y) / 2;
    return placement;
}

void drawFigure(Bitmap& target, const MaskedPicture& figure, std::int64_t left, std::int64_t cellTop,
                std::int64_t tileHeight, Rgb owner) {
    // A figure taller than its tile rises above the cell: cell top 0, tile height 32 and figure
    // height 50 give -18.
    const std::int64_t top = checked::add(checked::add(cellTop, tileHeight), -figure.height());
    figure.drawOwned(target, left, top, owner);
}

const MaskedPicture& FigureCache::figure(const std::filesystem::path& file) {
    const auto found = figures_.find(file);
    if (found != figures_.end() && found->second.current) return *found->second.picture;
    // The stamp is taken before the file is read: a change during the read
    // gives a newer stamp at the next check, which reads the file again.
    std::optional<FileStamp> stamp = settledFileStamp(file, now_());
    // Two empty stamps would compare equal, so an unsettled file must be ruled out first or its
    // old picture would pass as unchanged.
    if (found != figures_.end() && stamp && found->second.stamp == stamp) {
        found->second.current = true;
        return *found->second.picture;
    }
    // Loading precedes any change to the map, so a FileError leaves the earlier entry in place,
    // still not current.
    auto picture =
        std::make_unique<MaskedPicture>(MaskedPicture::figure(loadBitmap(file, PictureRole::sprite)));
    ++filesRead_;
    Prepared& prepared = figures_[file];
    prepared = Prepared{std::move(stamp), std::move(picture), true};
    return *prepared.picture;
}

const MaskedPicture& FigureCache::figureNamed(const std::filesystem::path& dataRoot, std::string_view name) {
    if (const auto known = byName_.find(name); known != byName_.end()) return *known->second;
    const MaskedPicture& prepared = figure(resolveDataPath(dataRoot, "figures\\" + std::string(name)));
    byName_.emplace(std::string(name), &prepared);
    return prepared;
}

void FigureCache::clear() {
    // Names go together with the current marks: figure() may replace a picture that is not
    // current, and a name kept here would point to the freed one.
    byName_.clear();
    for (auto& [file, prepared] : figures_)
        prepared.current = false;
}

} // namespace vallorn
