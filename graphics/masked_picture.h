// A picture prepared for drawing with a transparent colour: the opaque pixels
// of every row are kept as runs, so drawing copies whole runs instead of
// testing each pixel. Tiles and figures are drawn this way.
#pragma once

#include "graphics/bitmap.h"

#include <optional>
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

  private:
    struct Run {
        int begin;
        int end;
    };

    void drawRuns(Bitmap& target, long long left, long long top, const Rgb* owner) const;
    void drawInside(Bitmap& target, int left, int top) const;

    Bitmap picture_;
    std::optional<Rgb> transparent_;
    std::optional<Rgb> key_;
    // Opaque pixel ranges [begin, end); those of row y are runs_[rowStart_[y]] up to rowStart_[y + 1].
    std::vector<Run> runs_;
    std::vector<std::size_t> rowStart_;
};

} // namespace vallorn
