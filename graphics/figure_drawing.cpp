// Figure placement and owner-coloured figure drawing.
#include "graphics/figure_drawing.h"

#include "text/errors.h"

#include <limits>
#include <string>

namespace vallorn {

namespace {

[[noreturn]] void tooLarge() {
    throw DataError("Figurenposition zu gro\xDF");
}

std::int64_t mul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) tooLarge();
    return r;
}

std::int64_t add(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) tooLarge();
    return r;
}

} // namespace

FigurePlacement figurePlacement(std::int64_t x, std::int64_t y, std::int64_t tileWidth,
                                std::int64_t tileHeight) {
    const std::int64_t third = tileWidth / 3;
    FigurePlacement placement;
    placement.left = mul(x, mul(third, 4));
    if (y % 2 != 0) placement.left = add(placement.left, mul(third, 2));
    placement.cellTop = mul(tileHeight, y) / 2;
    return placement;
}

void drawFigure(Bitmap& target, const MaskedPicture& figure, std::int64_t left, std::int64_t cellTop,
                std::int64_t tileHeight, Rgb owner) {
    const std::int64_t top = add(add(cellTop, tileHeight), -figure.height());
    figure.drawOwned(target, left, top, owner);
}

const MaskedPicture& FigureCache::figure(const std::filesystem::path& file) {
    if (const auto found = figures_.find(file); found != figures_.end()) return *found->second;
    auto prepared = std::make_unique<MaskedPicture>(MaskedPicture::figure(loadBitmap(file, PictureRole::sprite)));
    return *figures_.emplace(file, std::move(prepared)).first->second;
}

} // namespace vallorn
