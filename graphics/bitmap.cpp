// SPDX-License-Identifier: GPL-2.0-or-later
// Bitmap pixel access and simple fills.
#include "graphics/bitmap.h"

#include "text/errors.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace vallorn {

namespace {

// Keeps a picture as rows of red, green and blue bytes without gaps, in memory that is kept when
// the picture shrinks: size_ is what the picture uses, capacity_ what is allocated. New dimensions
// pass through checkSize, which refuses negative ones and more than maxPixels with a DataError
// before anything is changed. Fills and draw clip to the picture and setPixel ignores places
// outside it, whereas pixel throws there.
void checkSize(int width, int height) {
    if (width < 0 || height < 0)
        throw DataError("Ung\xFCltige Bildgr\xF6\xDF"
                        "e " +
                        std::to_string(width) + " x " + std::to_string(height));
    if (std::int64_t{width} * height > Bitmap::maxPixels)
        throw DataError("Bild zu gro\xDF: " + std::to_string(width) + " x " + std::to_string(height));
}

// Half-open, so begin equal to end means that nothing is left to draw.
struct Span {
    int begin;
    int end;
};

// The part of [start, start + length) that lies in [0, limit).
Span clipSpan(int start, int length, int limit) {
    // Added in 64 bits, so that a large start plus length cannot overflow. Start -5 with length 8
    // and limit 10 gives 0 to 3; a negative length counts as 0.
    const std::int64_t begin = std::max<std::int64_t>(start, 0);
    const std::int64_t end = std::min<std::int64_t>(std::int64_t{start} + std::max(length, 0), limit);
    if (end <= begin) return {0, 0};
    return {static_cast<int>(begin), static_cast<int>(end)};
}

} // namespace

Bitmap::Bitmap(int width, int height, Rgb background) {
    reset(width, height, background);
}

Bitmap::Bitmap(const Bitmap& other) {
    *this = other;
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this == &other) return *this;
    // Memory that is large enough is used again, so copying the landscape over a picture of the
    // same size allocates nothing.
    ensureCapacity(other.size_);
    width_ = other.width_;
    height_ = other.height_;
    size_ = other.size_;
    // An empty picture may have no memory at all, and memcpy must not be given a null pointer even
    // for 0 bytes.
    if (size_ != 0) std::memcpy(pixels_.get(), other.pixels_.get(), size_);
    return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept {
    *this = std::move(other);
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this == &other) return *this;
    // The source is left as an empty picture with capacity 0, matching the memory it gave away, so
    // it can be filled again.
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    pixels_ = std::move(other.pixels_);
    return *this;
}

bool operator==(const Bitmap& a, const Bitmap& b) {
    // Spare capacity does not count, but the dimensions do: 0 x 5 and 5 x 0 differ although
    // neither has a pixel.
    return a.width_ == b.width_ && a.height_ == b.height_ &&
           (a.size_ == 0 || std::memcmp(a.pixels_.get(), b.pixels_.get(), a.size_) == 0);
}

void Bitmap::ensureCapacity(std::size_t bytes) {
    // Memory never shrinks here. When it grows, the old pixels are lost.
    if (bytes <= capacity_) return;
    // Default-initialised: the caller sets every byte it uses.
    pixels_ = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
    capacity_ = bytes;
}

// The pixels are undefined afterwards, whether left over or never set, so the caller has to write
// them all.
void Bitmap::resizeForOverwrite(int width, int height) {
    checkSize(width, height);
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel;
    // Allocated before the dimensions change: if memory runs out, the picture keeps its old size
    // and pixels.
    ensureCapacity(bytes);
    width_ = width;
    height_ = height;
    size_ = bytes;
}

void Bitmap::reset(int width, int height, Rgb background) {
    resizeForOverwrite(width, height);
    // Greys (black included) are one byte repeated: a single pass over the memory.
    const bool grey = background.r == background.g && background.g == background.b;
    if (size_ != 0) std::memset(pixels_.get(), background.r, size_);
    // A colour with differing channels cannot be made from one repeated byte, so it is written
    // pixel by pixel.
    if (!grey) fill(background);
}

void Bitmap::takeMemory(Bitmap& old) {
    if (this == &old) return;
    *this = std::move(old);
    // Only the picture is emptied; capacity_ stays, so the next resize up to that size needs no
    // allocation. The old bitmap ends up without memory.
    width_ = 0;
    height_ = 0;
    size_ = 0;
}

Rgb Bitmap::pixel(int x, int y) const {
    if (!contains(x, y))
        throw DataError("Bildpunkt (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") au\xDF"
                        "erhalb des Bildes");
    const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * bytesPerPixel;
    return Rgb{p[0], p[1], p[2]};
}

void Bitmap::setPixel(int x, int y, Rgb colour) {
    // Callers rely on this: the editor's frame in a redrawn rectangle is set without asking
    // whether it falls inside.
    if (!contains(x, y)) return;
    std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * bytesPerPixel;
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
}

void Bitmap::fill(Rgb colour) {
    fillRect(0, 0, width_, height_, colour);
}

void Bitmap::fillRect(int x, int y, int width, int height, Rgb colour) {
    const Span xs = clipSpan(x, width, width_);
    const Span ys = clipSpan(y, height, height_);
    // Needed before the first row is built, as there may be no row to write to.
    if (xs.begin == xs.end || ys.begin == ys.end) return;
    const std::size_t spanBytes = static_cast<std::size_t>(xs.end - xs.begin) * bytesPerPixel;
    // Build one row of the span, then copy it down: rows are contiguous bytes.
    std::uint8_t* first = row(ys.begin) + static_cast<std::size_t>(xs.begin) * bytesPerPixel;
    for (int i = 0; i < xs.end - xs.begin; ++i) {
        first[i * bytesPerPixel + 0] = colour.r;
        first[i * bytesPerPixel + 1] = colour.g;
        first[i * bytesPerPixel + 2] = colour.b;
    }
    for (int yy = ys.begin + 1; yy < ys.end; ++yy)
        std::memcpy(row(yy) + static_cast<std::size_t>(xs.begin) * bytesPerPixel, first, spanBytes);
}

void Bitmap::frameRect(int x, int y, int width, int height, Rgb colour) {
    // Without this, a width of 0 would draw the right side at x - 1, outside the rectangle.
    if (width <= 0 || height <= 0) return;
    fillRect(x, y, width, 1, colour);
    fillRect(x, y + height - 1, width, 1, colour);
    fillRect(x, y, 1, height, colour);
    fillRect(x + width - 1, y, 1, height, colour);
}

void Bitmap::draw(const Bitmap& source, int x, int y) {
    const Span xs = clipSpan(x, source.width_, width_);
    const Span ys = clipSpan(y, source.height_, height_);
    if (xs.begin == xs.end || ys.begin == ys.end) return;
    const std::size_t spanBytes = static_cast<std::size_t>(xs.end - xs.begin) * bytesPerPixel;
    // With x at 0 and equal widths no column is cut off, so only rows can be missing at the top or
    // bottom and the rest is one block.
    if (x == 0 && source.width_ == width_) {
        // Whole rows of the same width lie one after another in both pictures:
        // the landscape copied under the figures at every turn is one copy.
        std::memmove(row(ys.begin), source.row(ys.begin - y),
                     spanBytes * static_cast<std::size_t>(ys.end - ys.begin));
        return;
    }
    for (int yy = ys.begin; yy < ys.end; ++yy) {
        // Skips what is cut off at the left and top: drawn at x -4, the source is read from its
        // column 4.
        const std::uint8_t* from =
            source.row(yy - y) + static_cast<std::size_t>(xs.begin - x) * bytesPerPixel;
        std::memcpy(row(yy) + static_cast<std::size_t>(xs.begin) * bytesPerPixel, from, spanBytes);
    }
}

} // namespace vallorn
