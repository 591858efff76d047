// SPDX-License-Identifier: GPL-2.0-or-later
// One-colour PNG files through libpng, one pixel row at a time.
#include "tests/support/large_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vallorn::testsupport {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// No C++ object lives between setjmp and the calls that may jump back.
bool writeRows(std::FILE* file, std::uint32_t width, std::uint32_t height, png_color colour,
               const unsigned char* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, &colour, 1);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < height; ++y)
        png_write_row(png, row);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void writeOneColourPng(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
                       std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot create " + path.string());
    // Every pixel is palette entry 0: a row of zero bits.
    const std::vector<unsigned char> row((width + 7) / 8, 0);
    if (!writeRows(file.get(), width, height, png_color{r, g, b}, row.data()))
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace vallorn::testsupport
