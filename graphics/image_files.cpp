// SPDX-License-Identifier: GPL-2.0-or-later
// Reading and writing picture files: PNG is read with libpng, BMP with
// stb_image behind our own header checks, and both are written with
// stb_image_write. The stb functions are compiled static here so no other
// library's copy can clash.
#include "graphics/bitmap.h"

#include "document/line_store.h"
#include "document/sections.h"
#include "text/cp1252.h"
#include "text/errors.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// stb's reader trips g++'s flow analysis once inlined into decodeBitmap
// (clang has no such warning and would report the unknown name).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <png.h>

namespace vallorn {

PictureLimit pictureLimit(PictureRole role) {
    constexpr std::int64_t cap = sections::landscape::kMaxPicturePixels;
    static_assert(cap == PictureLimit{}.pixels, "one cap for pictures and map size lines");
    switch (role) {
    case PictureRole::sprite:
        static_assert(sections::landscape::kMaxTileSide == 1024, "tile size fields fit the tile pictures");
        return {1024, 1024, std::uint64_t{16} << 20, cap};
    case PictureRole::screen:
        break;
    }
    // A side of 16384 pixels covers every map whose size fields have four
    // digits; the pixel cap bounds the picture as a whole. The file holds at
    // most 32-bit rows of that many pixels plus headers.
    return {16384, 16384, static_cast<std::uint64_t>(cap) * 4 + (std::uint64_t{1} << 20), cap};
}

namespace {

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

std::string pathText(const std::filesystem::path& path) {
    return text::utf8ToCp1252(path.string());
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t k = count; k-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

[[noreturn]] void damaged(std::string_view kind, std::string_view name) {
    throw FileError(std::string(kind) + "-Datei ist besch\xE4" "digt und kann nicht gelesen werden: " +
                    std::string(name));
}

// Every picture is checked against its role's limit before a pixel is decoded.
void checkSize(std::int64_t width, std::int64_t height, const PictureLimit& limit, std::string_view name) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) throw FileError("Bild hat keine Pixel (" + size + "): " + std::string(name));
    if (width > limit.width || height > limit.height)
        throw FileError("Bild zu gro\xDF: " + size + " (h\xF6" "chstens " + std::to_string(limit.width) + " x " +
                        std::to_string(limit.height) + "): " + std::string(name));
    // Both sides are at most 2^31, so the product fits.
    if (width * height > limit.pixels)
        throw FileError("Bild zu gro\xDF: " + size +
                        " (h\xF6"
                        "chstens " +
                        std::to_string(limit.pixels) + " Pixel): " + std::string(name));
}

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < 4; ++k)
        value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

// --- BMP, through stb behind our own checks

// stb reads the pixel rows of a BMP that the file does not hold as zeros, so a
// header of a few dozen bytes could make it decode a picture of hundreds of
// megabytes. The size the header declares is checked before stb runs: against
// the role's limit, and against the bytes its rows need at least.
void checkBmpHeader(std::string_view fileBytes, const PictureLimit& limit, std::string_view name) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(fileBytes.data()),
                               static_cast<int>(fileBytes.size()), &width, &height, &channels))
        damaged("BMP", name);
    // A top-down BMP reports its height negative here (but not when decoded).
    const auto magnitude = [](int value) { return value < 0 ? -std::int64_t{value} : std::int64_t{value}; };
    const std::int64_t columns = magnitude(width);
    const std::int64_t rows = magnitude(height);
    checkSize(columns, rows, limit, name);
    // A core header (12 bytes) has the depth at byte 24, every later one at
    // byte 28; stb's header check does not read that far.
    const std::size_t depthAt = littleEndian(fileBytes, 14, 4) == 12 ? 24 : 28;
    if (fileBytes.size() < depthAt + 2)
        throw FileError("Bilddatei ist unvollst\xE4ndig: " + std::string(name));
    const std::int64_t bits = littleEndian(fileBytes, depthAt, 2);
    if (columns * bits / 8 * rows > static_cast<std::int64_t>(fileBytes.size()))
        throw FileError("Bilddatei ist unvollst\xE4ndig: " + std::string(name));
}

Bitmap decodeBmp(std::string_view fileBytes, const PictureLimit& limit, std::string_view name) {
    // The header fields the checks read must be there.
    if (fileBytes.size() < 18) throw FileError("Bilddatei ist unvollst\xE4ndig: " + std::string(name));
    checkBmpHeader(fileBytes, limit, name);
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<unsigned char, StbFree> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(fileBytes.data()),
                              static_cast<int>(fileBytes.size()), &width, &height, &channels, 3));
    if (!pixels) damaged("BMP", name);
    checkSize(width, height, limit, name);
    Bitmap picture(width, height);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * Bitmap::bytesPerPixel;
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.row(y), pixels.get() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    return picture;
}

// --- PNG, through libpng
//
// libpng reports errors by longjmp. The two functions that call into it hold
// no C++ object that a jump could skip, and change no local after setjmp that
// they read after a jump; the caller owns everything else.

struct PngInput {
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
};

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngInput input;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    ~PngReader() {
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    }
};

void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (count > input->size - input->at) png_error(png, "truncated");
    std::memcpy(out, input->bytes + input->at, count);
    input->at += count;
}

// Only our own German message reaches the player; libpng's text is dropped.
void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transforms to 8-bit RGB with the file's own
// values (no gamma or colour-space conversion, transparency ignored), so that
// colour keys compare exactly. False on a damaged file.
bool pngReadHeader(PngReader& reader) {
    png_structp png = reader.png;
    png_infop info = reader.info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &reader.input, pngRead);
    // Any size the format allows passes the header; the caller checks it
    // against the role's limit before a row is read.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    reader.width = png_get_image_width(png, info);
    reader.height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Also drops the alpha that expanding a palette with a transparency chunk makes.
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<png_size_t>(reader.width) * Bitmap::bytesPerPixel;
}

bool pngReadRows(PngReader& reader, png_bytepp rows) {
    if (setjmp(png_jmpbuf(reader.png))) return false;
    png_read_image(reader.png, rows);
    return true;
}

Bitmap decodePng(std::string_view fileBytes, const PictureLimit& limit, std::string_view name) {
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (reader.png == nullptr) throw std::bad_alloc();
    reader.info = png_create_info_struct(reader.png);
    if (reader.info == nullptr) throw std::bad_alloc();
    reader.input = {reinterpret_cast<const unsigned char*>(fileBytes.data()), fileBytes.size(), 0};
    if (!pngReadHeader(reader)) damaged("PNG", name);
    checkSize(reader.width, reader.height, limit, name);
    Bitmap picture(static_cast<int>(reader.width), static_cast<int>(reader.height));
    std::vector<png_bytep> rows(reader.height);
    for (png_uint_32 y = 0; y < reader.height; ++y) rows[y] = picture.row(static_cast<int>(y));
    if (!pngReadRows(reader, rows.data())) damaged("PNG", name);
    return picture;
}

bool isPng(std::string_view bytes) {
    return bytes.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

} // namespace

PictureFileSize pictureFileSize(std::string_view fileBytes, std::string_view name) {
    if (fileBytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw FileError("Bilddatei zu gro\xDF: " + std::string(name));
    if (isPng(fileBytes)) {
        // The first chunk of a PNG is IHDR: length 13, the type, then width and height.
        if (fileBytes.size() < 24 || bigEndian(fileBytes, 8) != 13 || fileBytes.substr(12, 4) != "IHDR")
            damaged("PNG", name);
        return {bigEndian(fileBytes, 16), bigEndian(fileBytes, 20)};
    }
    if (fileBytes.starts_with("BM")) {
        int width = 0;
        int height = 0;
        int channels = 0;
        if (fileBytes.size() < 18 ||
            !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(fileBytes.data()),
                                   static_cast<int>(fileBytes.size()), &width, &height, &channels))
            damaged("BMP", name);
        // A top-down BMP reports its height negative here.
        const auto magnitude = [](int value) {
            return value < 0 ? -std::int64_t{value} : std::int64_t{value};
        };
        return {magnitude(width), magnitude(height)};
    }
    throw FileError("Bilddatei hat kein bekanntes Format (BMP oder PNG): " + std::string(name));
}

Bitmap decodeBitmap(std::string_view fileBytes, std::string_view name, PictureRole role) {
    return decodeBitmap(fileBytes, name, pictureLimit(role));
}

Bitmap decodeBitmap(std::string_view fileBytes, std::string_view name, const PictureLimit& limit) {
    if (fileBytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw FileError("Bilddatei zu gro\xDF: " + std::string(name));
    if (isPng(fileBytes)) return decodePng(fileBytes, limit, name);
    if (fileBytes.starts_with("BM")) return decodeBmp(fileBytes, limit, name);
    throw FileError("Bilddatei hat kein bekanntes Format (BMP oder PNG): " + std::string(name));
}

Bitmap loadBitmap(const std::filesystem::path& path, PictureRole role) {
    return decodeBitmap(readFileBytes(path, pictureLimit(role).fileBytes), pathText(path), role);
}

void saveBmp(const Bitmap& picture, const std::filesystem::path& path, const WriteScope& scope) {
    if (picture.empty()) throw FileError("Leeres Bild kann nicht gespeichert werden: " + pathText(path));
    std::string out;
    if (!stbi_write_bmp_to_func(appendBytes, &out, picture.width(), picture.height(), 3,
                                picture.bytes().data()))
        throw FileError("Bild kann nicht geschrieben werden: " + pathText(path));
    writeFileSafely(scope, path, out);
}

void savePng(const Bitmap& picture, const std::filesystem::path& path, const WriteScope& scope) {
    if (picture.empty()) throw FileError("Leeres Bild kann nicht gespeichert werden: " + pathText(path));
    std::string out;
    const int stride = picture.width() * Bitmap::bytesPerPixel;
    if (!stbi_write_png_to_func(appendBytes, &out, picture.width(), picture.height(), 3,
                                picture.bytes().data(), stride))
        throw FileError("Bild kann nicht geschrieben werden: " + pathText(path));
    writeFileSafely(scope, path, out);
}

void saveBmp(const Bitmap& picture, const std::filesystem::path& path) {
    saveBmp(picture, path, WriteScope::folderOf(path));
}

void savePng(const Bitmap& picture, const std::filesystem::path& path) {
    savePng(picture, path, WriteScope::folderOf(path));
}

} // namespace vallorn
