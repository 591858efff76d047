// Reading and writing picture files with stb_image / stb_image_write. The stb
// functions are compiled static here so no other library's copy can clash.
#include "graphics/bitmap.h"

#include "document/line_store.h"
#include "text/errors.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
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

namespace vallorn {

namespace {

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

std::string pathText(const std::filesystem::path& path) {
    return path.string();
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

// stb reads the pixel rows of a BMP that the file does not hold as zeros, so a
// header of a few dozen bytes could make it decode a picture of hundreds of
// megabytes. The size the header declares is checked before stb runs: against
// the largest picture we hold at all, and for a BMP against the bytes its rows
// need at least.
void checkDeclaredSize(std::string_view fileBytes, std::string_view name) {
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(fileBytes.data()),
                               static_cast<int>(fileBytes.size()), &width, &height, &channels))
        return; // the decoder reports what is wrong
    // A top-down BMP reports its height negative here (but not when decoded).
    const auto magnitude = [](int value) { return value < 0 ? -std::int64_t{value} : std::int64_t{value}; };
    const std::int64_t columns = magnitude(width);
    const std::int64_t rows = magnitude(height);
    const std::int64_t pixels = columns * rows;
    if (pixels > Bitmap::maxPixels)
        throw FileError("Bild zu gro\xDF: " + std::to_string(width) + " x " + std::to_string(height) + ": " +
                        std::string(name));
    if (!fileBytes.starts_with("BM")) return;
    // A core header (12 bytes) has the depth at byte 24, every later one at
    // byte 28; stb's header check does not read that far.
    const std::size_t depthAt = littleEndian(fileBytes, 14, 4) == 12 ? 24 : 28;
    if (fileBytes.size() < depthAt + 2)
        throw FileError("Bilddatei ist unvollst\xE4ndig: " + std::string(name));
    const std::int64_t bits = littleEndian(fileBytes, depthAt, 2);
    if (columns * bits / 8 * rows > static_cast<std::int64_t>(fileBytes.size()))
        throw FileError("Bilddatei ist unvollst\xE4ndig: " + std::string(name));
}

} // namespace

Bitmap decodeBitmap(std::string_view fileBytes, std::string_view name) {
    if (fileBytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw FileError("Bilddatei zu gro\xDF: " + std::string(name));
    checkDeclaredSize(fileBytes, name);
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<unsigned char, StbFree> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(fileBytes.data()),
                              static_cast<int>(fileBytes.size()), &width, &height, &channels, 3));
    if (!pixels)
        throw FileError("Bild kann nicht gelesen werden: " + std::string(name) + " (" +
                        stbi_failure_reason() + ")");
    Bitmap picture;
    try {
        picture.reset(width, height);
    } catch (const DataError& e) {
        throw FileError(std::string(e.what()) + ": " + std::string(name));
    }
    // A picture 0 pixels wide (stb lets one through) has no row memory to copy into.
    if (picture.empty()) return picture;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * Bitmap::bytesPerPixel;
    for (int y = 0; y < height; ++y)
        std::memcpy(picture.row(y), pixels.get() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    return picture;
}

Bitmap loadBitmap(const std::filesystem::path& path) {
    return decodeBitmap(readFileBytes(path), pathText(path));
}

void saveBmp(const Bitmap& picture, const std::filesystem::path& path) {
    if (picture.empty()) throw FileError("Leeres Bild kann nicht gespeichert werden: " + pathText(path));
    std::string out;
    if (!stbi_write_bmp_to_func(appendBytes, &out, picture.width(), picture.height(), 3,
                                picture.bytes().data()))
        throw FileError("Bild kann nicht geschrieben werden: " + pathText(path));
    writeFileAtomically(path, out);
}

void savePng(const Bitmap& picture, const std::filesystem::path& path) {
    if (picture.empty()) throw FileError("Leeres Bild kann nicht gespeichert werden: " + pathText(path));
    std::string out;
    const int stride = picture.width() * Bitmap::bytesPerPixel;
    if (!stbi_write_png_to_func(appendBytes, &out, picture.width(), picture.height(), 3,
                                picture.bytes().data(), stride))
        throw FileError("Bild kann nicht geschrieben werden: " + pathText(path));
    writeFileAtomically(path, out);
}

} // namespace vallorn
