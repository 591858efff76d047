// SPDX-License-Identifier: GPL-2.0-or-later
// Where the landscape renderer gets its terrain tiles: the file "<code>.bmp" of
// the data set's landscape folder, loaded once per code and kept prepared for
// masked drawing.
#pragma once

#include "graphics/masked_picture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vallorn {

class TileSource {
  public:
    virtual ~TileSource() = default;
    // The tile of a terrain code; throws FileError when it cannot be loaded.
    virtual const MaskedPicture& tile(std::string_view code) = 0;
};

class TileCache : public TileSource {
  public:
    // Tiles are read from the folder "landscape" of the game data directory.
    explicit TileCache(std::filesystem::path dataRoot);

    const MaskedPicture& tile(std::string_view code) override;
    // Forgets every loaded tile (after the data set's files have changed).
    void clear() {
        tiles_.clear();
        largestWidth_ = largestHeight_ = 0;
    }
    // The largest width and height among the tiles loaded so far: no tile
    // drawn from this cache reaches further from its corner.
    int largestWidth() const { return largestWidth_; }
    int largestHeight() const { return largestHeight_; }

    // The file of a terrain code, kept inside the landscape folder.
    std::filesystem::path tilePath(std::string_view code) const;

  private:
    std::filesystem::path dataRoot_;
    std::map<std::string, std::unique_ptr<MaskedPicture>, std::less<>> tiles_;
    int largestWidth_ = 0;
    int largestHeight_ = 0;
};

} // namespace vallorn
