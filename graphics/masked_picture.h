// SPDX-License-Identifier: GPL-2.0-or-later
// A picture prepared for drawing with a transparent colour: the opaque pixels
// of every row are kept as runs, so drawing copies whole runs instead of
// testing each pixel; on processors with byte-masked stores a row is stored in
// 64-byte chunks under a mask of its opaque bytes instead. Tiles and figures
// are drawn this way.
#pragma once

#include "graphics/bitmap.h"

#include <optional>
#include <span>
#include <vector>

namespace vallorn {

class MaskedPicture {
  public:
    // `transparent` is the colour that is not drawn (none: every pixel is drawn);
    // `key` the colour that is replaced by the owner colour (none: no pixel is).
    MaskedPicture(Bitmap picture, std::optional<Rgb> transparent, std::optional<Rgb> key = std::nullopt);

    // The rule of terrain tiles: the bottom-right pixel is transparent.
    static MaskedPicture tile(Bitmap picture);
    // The rule of figures: bottom-right pixel transparent, the pixel left of it
    // is the owner-colour key. A picture one pixel wide has no key pixel.
    static MaskedPicture figure(Bitmap picture);

    const Bitmap& picture() const { return picture_; }
    int width() const { return picture_.width(); }
    int height() const { return picture_.height(); }
    const std::optional<Rgb>& transparent() const { return transparent_; }
    const std::optional<Rgb>& key() const { return key_; }

    // Draws the opaque pixels with the picture's top-left corner at (left, top);
    // key pixels keep their own colour. Pixels outside the target are skipped.
    void draw(Bitmap& target, long long left, long long top) const;
    // The same, with every key pixel drawn in `owner`.
    void drawOwned(Bitmap& target, long long left, long long top, Rgb owner) const;

    // Whether drawing uses the byte-masked stores of processors that have them
    // (AVX-512), which draw each row of a picture in whole 64-byte chunks. On by
    // default; tests switch it off to check the run copies other processors use.
    static void allowMaskedStores(bool allowed);
    static bool maskedStoresInUse();

    // Whether both pictures have the same size and the same opaque pixels.
    bool sameOpacity(const MaskedPicture& other) const;

    // An opaque pixel range [begin, end) of a row.
    struct Run {
        int begin;
        int end;
    };
    // The opaque runs of row y (0 <= y < height()), left to right.
    std::span<const Run> rowRuns(int y) const {
        return {runs_.data() + rowStart_[static_cast<std::size_t>(y)],
                runs_.data() + rowStart_[static_cast<std::size_t>(y) + 1]};
    }

  private:
    // Calls visit(to, from, pixels) for the part of each run that lies inside
    // the target, with the run's top-left corner at (left, top).
    template <typename Visit>
    void forEachVisibleRun(const std::vector<Run>& runs, const std::vector<std::size_t>& rowStart,
                           Bitmap& target, long long left, long long top, Visit visit) const;
    void drawRuns(Bitmap& target, long long left, long long top) const;
    void drawInside(Bitmap& target, int left, int top) const;
    void drawInsideMasked(Bitmap& target, int left, int top) const;

    Bitmap picture_;
    std::optional<Rgb> transparent_;
    std::optional<Rgb> key_;
    // Opaque pixel ranges [begin, end); those of row y are runs_[rowStart_[y]] up to rowStart_[y + 1].
    std::vector<Run> runs_;
    std::vector<std::size_t> rowStart_;
    // The key pixels' ranges, kept the same way: drawing in an owner colour
    // copies the opaque runs, then fills these.
    std::vector<Run> keyRuns_;
    std::vector<std::size_t> keyRowStart_;
    // Every row padded to whole chunks of 64 bytes, and per chunk a mask with a
    // bit for each opaque byte: storing each chunk under its mask draws the row.
    // Bits past the row's end are 0.
    std::vector<std::uint8_t> chunkBytes_;
    std::vector<std::uint64_t> chunkMasks_;
    std::size_t chunksPerRow_ = 0;
    std::size_t tailBytes_ = 64; // how much of the last chunk of a row is stored
};

} // namespace vallorn
