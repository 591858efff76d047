#include "fixture.h"

#include <random>

namespace vallorn::testing {

TempDataDir::TempDataDir() {
    std::random_device device;
    root_ = std::filesystem::temp_directory_path() / ("vallorn-graphics-" + std::to_string(device()));
    std::filesystem::create_directories(landscape());
    std::filesystem::create_directories(figures());
}

TempDataDir::~TempDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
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

} // namespace vallorn::testing
