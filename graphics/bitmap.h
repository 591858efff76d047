// SPDX-License-Identifier: GPL-2.0-or-later
// A 24-bit RGB picture held in memory: tiles, figures, the map picture and every
// picture a form shows. Colours compare exactly, byte for byte, because the
// drawing rules (transparent pixel, owner-colour key) depend on exact equality.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace vallorn {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;

    // The colour value stored in level files and colour dialogs: red in the
    // low byte, then green, then blue. Bits above the blue byte are ignored.
    static constexpr Rgb fromColorValue(std::int64_t value) {
        return Rgb{static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
                   static_cast<std::uint8_t>((value >> 16) & 0xFF)};
    }
    constexpr std::int64_t colorValue() const {
        return std::int64_t{r} | std::int64_t{g} << 8 | std::int64_t{b} << 16;
    }
};

class Bitmap {
  public:
    static constexpr int bytesPerPixel = 3;
    // Pictures larger than this are refused rather than allocated: no real map or
    // figure comes near it, and a size line full of nines should not exhaust memory.
    static constexpr std::int64_t maxPixels = std::int64_t{1} << 28;

    Bitmap() = default;
    // Throws DataError for a negative size or one too large to hold.
    Bitmap(int width, int height, Rgb background = {});
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    // The moved-from picture is 0 x 0.
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Throws DataError for a point outside the picture.
    Rgb pixel(int x, int y) const;
    // A point outside the picture is ignored, as on a window canvas.
    void setPixel(int x, int y, Rgb colour);

    void fill(Rgb colour);
    // Fills the part of the rectangle that lies inside the picture.
    void fillRect(int x, int y, int width, int height, Rgb colour);
    // Draws a one-pixel outline along the inside of the rectangle (clipped).
    void frameRect(int x, int y, int width, int height, Rgb colour);
    // New size; the whole picture becomes `background`.
    void reset(int width, int height, Rgb background = {});
    // New size with pixels left as they are in memory, for a caller that
    // writes every pixel before any is read (the landscape renderer lays its
    // background row by row): a large picture is not cleared only to be
    // overwritten. Memory is kept when it is large enough. Throws as reset.
    void resizeForOverwrite(int width, int height);
    // Becomes 0 x 0 and takes the memory of `old`, which becomes 0 x 0 too:
    // a new picture that will be drawn at the old one's size needs no new memory.
    void takeMemory(Bitmap& old);
    // Copies `source` with its top-left corner at (x, y); the part outside is skipped.
    void draw(const Bitmap& source, int x, int y);

    // Row y as width × 3 bytes in R, G, B order (y must be inside the picture).
    const std::uint8_t* row(int y) const { return pixels_.get() + rowOffset(y); }
    std::uint8_t* row(int y) { return pixels_.get() + rowOffset(y); }
    std::span<const std::uint8_t> bytes() const { return {pixels_.get(), size_}; }

    // Same size and same pixels.
    friend bool operator==(const Bitmap& a, const Bitmap& b);

  private:
    std::size_t rowOffset(int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * bytesPerPixel;
    }

    // Memory for `capacity_` bytes, of which the first width × height × 3 are the picture.
    void ensureCapacity(std::size_t bytes);

    int width_ = 0;
    int height_ = 0;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::unique_ptr<std::uint8_t[]> pixels_;
};

// What a picture is for decides how large it may be: a tile or a figure
// (sprite) at most 1024 x 1024 pixels, a menu picture or a pre-rendered map
// (screen) at most 16384 pixels wide or high. Every picture has at most
// `pixels` pixels (64 megapixels, the cap of the map pictures too). The file
// may hold at most fileBytes bytes.
enum class PictureRole { sprite, screen };
struct PictureLimit {
    int width = 0;
    int height = 0;
    std::uint64_t fileBytes = 0;
    std::int64_t pixels = std::int64_t{64} << 20;
};
PictureLimit pictureLimit(PictureRole role);

// The size a BMP or PNG file declares in its header, read without decoding
// a pixel. Throws FileError (naming `name`) for a file whose header cannot be read.
struct PictureFileSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};
PictureFileSize pictureFileSize(std::string_view fileBytes, std::string_view name);

// Reads a picture file (BMP of 1, 4, 8, 16, 24 or 32 bits, or PNG). The size
// the file declares is checked against the role's limit (width, height and
// pixel count) before any pixel is decoded; a picture without pixels is
// refused too. Throws FileError naming
// the file and saying in German what is wrong; no file, however damaged,
// makes it fail in any other way.
Bitmap loadBitmap(const std::filesystem::path& path, PictureRole role);
// The same on the bytes of a file; `name` is used in the error message.
Bitmap decodeBitmap(std::string_view fileBytes, std::string_view name, PictureRole role);
// The same with a limit of the caller's own (the fuzz harness keeps large
// pictures out of its runs; the file size is not looked at here).
Bitmap decodeBitmap(std::string_view fileBytes, std::string_view name, const PictureLimit& limit);

class WriteScope;

// Write a 24-bit BMP or a PNG file through writeFileSafely: only inside the
// scope, through a temporary file and a rename. Throw FileError when the file
// cannot be written. Without a scope, the file's own folder is the scope.
void saveBmp(const Bitmap& picture, const std::filesystem::path& path, const WriteScope& scope);
void savePng(const Bitmap& picture, const std::filesystem::path& path, const WriteScope& scope);
void saveBmp(const Bitmap& picture, const std::filesystem::path& path);
void savePng(const Bitmap& picture, const std::filesystem::path& path);

} // namespace vallorn
