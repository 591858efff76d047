// SPDX-License-Identifier: GPL-2.0-or-later
#include "fixture.h"

#include <random>

namespace vallorn::testing {

// Sets up picture files on disk for renderer tests. The constructor creates both folders, so the
// write methods can save into them straight away. randomMap writes six tiles through writeTile and
// then draws a map from their codes, taking all its random numbers from the caller's generator, so
// an equal seed and equal arguments repeat both.
TempDataDir::TempDataDir() {
    std::filesystem::create_directories(landscape());
    std::filesystem::create_directories(figures());
}

void TempDataDir::writeTile(const std::string& code, const Bitmap& tile) const {
    saveBmp(tile, landscape() / (code + ".bmp"));
}

void TempDataDir::writeFigure(const std::string& name, const Bitmap& figure) const {
    saveBmp(figure, figures() / name);
}

Bitmap solid(int w, int h, Rgb colour) {
    return Bitmap(w, h, colour);
}

Bitmap withCorner(int w, int h, Rgb colour, Rgb transparent) {
    Bitmap b(w, h, colour);
    b.setPixel(w - 1, h - 1, transparent);
    return b;
}

namespace {
const Rgb kMagenta{255, 0, 255};
} // namespace

// Writes hex-like tiles with transparent corners and holes (one of them taller
// than a cell, two with the same opaque pixels in other colours) and returns a
// random map of them.
std::vector<std::string> randomMap(TempDataDir& dir, std::mt19937& random, int tileWidth,
                                   const std::string& sizeLine, int cells, int rowLines) {
    const std::vector<std::string> codes{"aa", "bb", "cc", "dd", "ee", "ff"};
    for (std::size_t k = 0; k < codes.size(); ++k) {
        // Tile 5 reuses the hole pattern of tile 0, so "aa" and "ff" differ in colour only.
        const int shape = k == 5 ? 0 : static_cast<int>(k);
        const int height = k == 4 ? 42 : 30;
        Bitmap tile(tileWidth, height,
                    Rgb{static_cast<std::uint8_t>(40 * k), static_cast<std::uint8_t>(255 - 30 * k), 90});
        // The top corners are cut by one pixel less per row: row 0 loses 5 pixels on each side,
        // row 4 loses 1. The speckles keep green 17 and blue 33, so none can turn magenta and add
        // a hole.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < tileWidth; ++x)
                if ((x + y) % 7 == shape || x < 5 - y || x > tileWidth - 6 + y)
                    tile.setPixel(x, y, kMagenta);
                else if ((x * y) % 11 == 0)
                    tile.setPixel(x, y, Rgb{static_cast<std::uint8_t>(random() % 256), 17, 33});
        // The bottom-right pixel sets the transparent colour, and the pattern above rarely makes
        // it magenta.
        tile.setPixel(tileWidth - 1, height - 1, kMagenta);
        dir.writeTile(codes[k], tile);
    }
    std::vector<std::string> daten{sizeLine};
    for (int j = 0; j < rowLines; ++j) {
        std::string row;
        for (int i = 0; i < cells; ++i)
            row += codes[random() % codes.size()] + "   ";
        daten.push_back(row);
    }
    return daten;
}

} // namespace vallorn::testing
