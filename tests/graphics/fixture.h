// Small picture fixtures for the graphics tests: a temporary data directory
// and tiles or figures written into it as BMP files.
#pragma once

#include "graphics/bitmap.h"

#include <filesystem>
#include <string>

namespace vallorn::testing {

class TempDataDir {
  public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path landscape() const { return root_ / "landscape"; }
    std::filesystem::path figures() const { return root_ / "figures"; }

    // Writes landscape/<code>.bmp.
    void writeTile(const std::string& code, const Bitmap& tile) const;
    // Writes figures/<name>.
    void writeFigure(const std::string& name, const Bitmap& figure) const;

  private:
    std::filesystem::path root_;
};

// A w × h picture of one colour.
Bitmap solid(int w, int h, Rgb colour);
// A w × h picture of one colour whose bottom-right pixel is `transparent`.
Bitmap withCorner(int w, int h, Rgb colour, Rgb transparent);

} // namespace vallorn::testing
