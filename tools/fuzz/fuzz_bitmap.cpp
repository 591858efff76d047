// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: a picture file (BMP of every depth, PNG) decoded with two limits,
// then prepared as a tile and as a figure and drawn at the edges of a small
// target, with and without the owner colour. A FileError for a file that
// cannot be decoded is the expected outcome.
#include "graphics/bitmap.h"
#include "graphics/figure_drawing.h"
#include "graphics/masked_picture.h"
#include "text/errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace vallorn;

namespace {

void drawEverywhere(const MaskedPicture& picture) {
    Bitmap target(40, 30, Rgb{1, 2, 3});
    for (const long long at : {-1000LL, -7LL, 0LL, 13LL, 39LL, 1000LL}) {
        picture.draw(target, at, at);
        picture.drawOwned(target, at, -at, Rgb{200, 0, 0});
        drawFigure(target, picture, at, at, 30, Rgb{0, 0, 200});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A screen picture may legitimately be hundreds of megabytes, which is
    // memory, not a fault; the second pass allows the next size up from a
    // sprite, so both the refusal and the decoding of larger pictures run.
    const PictureLimit larger{4096, 4096, 0};
    for (const PictureLimit& limit : {pictureLimit(PictureRole::sprite), larger}) {
        try {
            const Bitmap picture = decodeBitmap(bytes, "fuzz.bmp", limit);
            picture.pixel(picture.width() - 1, picture.height() - 1);
            drawEverywhere(MaskedPicture::tile(picture));
            drawEverywhere(MaskedPicture::figure(picture));
        } catch (const VallornError&) {
        }
    }
    return 0;
}
