// SPDX-License-Identifier: GPL-2.0-or-later
// Small picture fixtures for the graphics tests: a temporary data directory
// and tiles or figures written into it as BMP files.
#pragma once

#include "graphics/bitmap.h"
#include "graphics/masked_picture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace vallorn::testing {

class TempDataDir {
  public:
    TempDataDir();

    const std::filesystem::path& root() const { return dir_.path(); }
    std::filesystem::path landscape() const { return root() / "landscape"; }
    std::filesystem::path figures() const { return root() / "figures"; }

    // Writes landscape/<code>.bmp.
    void writeTile(const std::string& code, const Bitmap& tile) const;
    // Writes figures/<name>.
    void writeFigure(const std::string& name, const Bitmap& figure) const;

  private:
    testsupport::TempDir dir_;
};

// A w × h picture of one colour.
Bitmap solid(int w, int h, Rgb colour);
// A w × h picture of one colour whose bottom-right pixel is `transparent`.
Bitmap withCorner(int w, int h, Rgb colour, Rgb transparent);

// Writes hex-like tiles "aa" to "ff" with transparent (magenta) corners and
// holes (one taller than a cell, two with the same opaque pixels in other
// colours) and returns a random map of them: the size line and `rowLines`
// rows of `cells` cells.
std::vector<std::string> randomMap(TempDataDir& dir, std::mt19937& random, int tileWidth,
                                   const std::string& sizeLine, int cells, int rowLines);

// Runs check() with both ways of copying picture rows: byte-masked stores
// where the processor has them, runs of opaque pixels everywhere else (cells
// of one shape together where they do not overlap).
template <typename Check> void withEachCopyMethod(Check check) {
    for (const bool masked : {true, false}) {
        SCOPED_TRACE(masked ? "masked stores" : "run copies");
        MaskedPicture::allowMaskedStores(masked);
        check();
        MaskedPicture::allowMaskedStores(true);
    }
}

} // namespace vallorn::testing
