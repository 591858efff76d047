// Fuzz target: picture decoding (BMP of every depth, PNG) of a file's bytes.
// A FileError for a file that cannot be decoded is the expected outcome.
#include "graphics/bitmap.h"
#include "text/errors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const vallorn::Bitmap picture =
            vallorn::decodeBitmap(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.bmp", vallorn::PictureRole::sprite);
        if (!picture.empty()) picture.pixel(picture.width() - 1, picture.height() - 1);
    } catch (const vallorn::VallornError&) {
    }
    return 0;
}
