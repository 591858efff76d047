#include "fixture.h"

namespace vallorn::testing {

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

} // namespace vallorn::testing
