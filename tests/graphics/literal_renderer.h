// SPDX-License-Identifier: GPL-2.0-or-later
// The landscape renderer written as plainly as the rules read: every cell
// loads its tile file anew and copies it pixel by pixel. Tests compare the
// real renderer against it; the benchmark measures how much faster the real
// one is. Not part of any program.
#pragma once

#include "graphics/bitmap.h"
#include "text/delphi.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vallorn::reference {

// Renders into a picture of pictureWidth × pictureHeight (W × H from the size
// line cuts off the right of the map; pass a larger size to see those cells).
inline Bitmap renderLiterally(const std::vector<std::string>& daten,
                              const std::filesystem::path& landscapeFolder, int pictureWidth,
                              int pictureHeight, Rgb background = {}) {
    const std::string sizeLine = daten.empty() ? std::string() : daten[0];
    const long long w = text::strToInt(text::copy(sizeLine, 1, 4));
    const long long h = text::strToInt(text::copy(sizeLine, 6, 4));
    const long long a = text::strToInt(text::copy(sizeLine, 11, 4));
    const long long b = text::strToInt(text::copy(sizeLine, 16, 4));
    Bitmap out(pictureWidth, pictureHeight, background);
    for (long long j = 0; j / 2 != h / b; ++j) {
        for (long long i = 0; i != w / a; ++i) {
            long long x = i * a + (a / 3) * i;
            long long y = b * (j - j / 2);
            if (j % 2 == 1) {
                x -= 2 * (a / 3);
                y -= b / 2;
            }
            // Segment(x, y, i, j, b)
            const std::string row =
                j + 1 < static_cast<long long>(daten.size()) ? daten[j + 1] : std::string();
            const std::string code = text::copy(row, 5 * i + 1, 2);
            const Bitmap tile = loadBitmap(landscapeFolder / (code + ".bmp"), PictureRole::sprite);
            const Rgb t = tile.pixel(tile.width() - 1, tile.height() - 1);
            for (int px = 0; px < tile.width(); ++px)
                for (int py = 0; py < tile.height(); ++py)
                    if (tile.pixel(px, py) != t)
                        out.setPixel(static_cast<int>(x + px), static_cast<int>(y + b - tile.height() + py),
                                     tile.pixel(px, py));
        }
    }
    return out;
}

// kloClick written plainly: load, then pixel by pixel.
inline void drawFigureLiterally(Bitmap& target, const std::filesystem::path& file, long long left,
                                long long cellTop, long long h, Rgb owner) {
    const Bitmap fig = loadBitmap(file, PictureRole::sprite);
    const Rgb t = fig.pixel(fig.width() - 1, fig.height() - 1);
    const bool hasKey = fig.width() >= 2;
    const Rgb k = hasKey ? fig.pixel(fig.width() - 2, fig.height() - 1) : Rgb{};
    for (int i = 0; i < fig.width(); ++i)
        for (int j = 0; j < fig.height(); ++j) {
            const Rgb c = fig.pixel(i, j);
            if (c == t) continue;
            target.setPixel(static_cast<int>(left + i), static_cast<int>(cellTop + h - fig.height() + j),
                            hasKey && c == k ? owner : c);
        }
}

} // namespace vallorn::reference
