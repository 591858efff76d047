// SPDX-License-Identifier: GPL-2.0-or-later
// Terrain tiles loaded once per code.
#include "graphics/tile_cache.h"

#include "data/data_path.h"

#include <algorithm>

namespace vallorn {

TileCache::TileCache(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {}

std::filesystem::path TileCache::tilePath(std::string_view code) const {
    // The tile is looked up below the landscape folder itself, so a code can
    // never name a file in another folder of the data set.
    const std::filesystem::path folder = resolveDataPath(dataRoot_, "landscape");
    return resolveDataPath(folder, std::string(code) + ".bmp");
}

const MaskedPicture& TileCache::tile(std::string_view code) {
    if (const auto found = tiles_.find(code); found != tiles_.end()) return *found->second;
    auto prepared =
        std::make_unique<MaskedPicture>(MaskedPicture::tile(loadBitmap(tilePath(code), PictureRole::sprite)));
    largestWidth_ = std::max(largestWidth_, prepared->width());
    largestHeight_ = std::max(largestHeight_, prepared->height());
    return *tiles_.emplace(std::string(code), std::move(prepared)).first->second;
}

} // namespace vallorn
