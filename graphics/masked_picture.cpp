// Run-based masked drawing of tiles and figures.
#include "graphics/masked_picture.h"

#include <algorithm>
#include <cstring>

namespace vallorn {

namespace {

Rgb pixelAt(const std::uint8_t* row, int x) {
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * Bitmap::bytesPerPixel;
    return Rgb{p[0], p[1], p[2]};
}

} // namespace

MaskedPicture::MaskedPicture(Bitmap picture, std::optional<Rgb> transparent, std::optional<Rgb> key)
    : picture_(std::move(picture)), transparent_(transparent), key_(key) {
    // A key equal to the transparent colour is never drawn: transparency is tested first.
    if (key_ && transparent_ && *key_ == *transparent_)
        key_.reset();
    runs_.resize(static_cast<std::size_t>(picture_.height()));
    for (int y = 0; y < picture_.height(); ++y) {
        const std::uint8_t* row = picture_.row(y);
        int x = 0;
        while (x < picture_.width()) {
            while (x < picture_.width() && transparent_ && pixelAt(row, x) == *transparent_)
                ++x;
            const int begin = x;
            while (x < picture_.width() && !(transparent_ && pixelAt(row, x) == *transparent_))
                ++x;
            if (x > begin)
                runs_[static_cast<std::size_t>(y)].push_back(Run{begin, x});
        }
    }
}

MaskedPicture MaskedPicture::tile(Bitmap picture) {
    std::optional<Rgb> transparent;
    if (!picture.empty())
        transparent = picture.pixel(picture.width() - 1, picture.height() - 1);
    return MaskedPicture(std::move(picture), transparent);
}

MaskedPicture MaskedPicture::figure(Bitmap picture) {
    std::optional<Rgb> transparent;
    std::optional<Rgb> key;
    if (!picture.empty()) {
        transparent = picture.pixel(picture.width() - 1, picture.height() - 1);
        if (picture.width() >= 2)
            key = picture.pixel(picture.width() - 2, picture.height() - 1);
    }
    return MaskedPicture(std::move(picture), transparent, key);
}

void MaskedPicture::draw(Bitmap& target, long long left, long long top) const {
    drawRuns(target, left, top, nullptr);
}

void MaskedPicture::drawOwned(Bitmap& target, long long left, long long top, Rgb owner) const {
    drawRuns(target, left, top, key_ ? &owner : nullptr);
}

void MaskedPicture::drawRuns(Bitmap& target, long long left, long long top, const Rgb* owner) const {
    // Far outside the target nothing can show; bailing out keeps the clip sums below in range.
    constexpr long long farAway = 1LL << 40;
    if (left < -farAway || left > farAway || top < -farAway || top > farAway)
        return;
    const long long firstRow = std::max(0LL, -top);
    const long long lastRow = std::min<long long>(picture_.height(), target.height() - top);
    for (long long py = firstRow; py < lastRow; ++py) {
        const std::uint8_t* from = picture_.row(static_cast<int>(py));
        std::uint8_t* to = target.row(static_cast<int>(top + py));
        for (const Run& run : runs_[static_cast<std::size_t>(py)]) {
            const long long begin = std::max<long long>(run.begin, -left);
            const long long end = std::min<long long>(run.end, target.width() - left);
            if (begin >= end)
                continue;
            const std::size_t fromOffset = static_cast<std::size_t>(begin) * Bitmap::bytesPerPixel;
            const std::size_t toOffset = static_cast<std::size_t>(left + begin) * Bitmap::bytesPerPixel;
            const std::size_t count = static_cast<std::size_t>(end - begin);
            if (!owner) {
                std::memcpy(to + toOffset, from + fromOffset, count * Bitmap::bytesPerPixel);
                continue;
            }
            for (std::size_t k = 0; k < count; ++k) {
                const std::uint8_t* s = from + fromOffset + k * Bitmap::bytesPerPixel;
                std::uint8_t* d = to + toOffset + k * Bitmap::bytesPerPixel;
                const bool isKey = s[0] == key_->r && s[1] == key_->g && s[2] == key_->b;
                d[0] = isKey ? owner->r : s[0];
                d[1] = isKey ? owner->g : s[1];
                d[2] = isKey ? owner->b : s[2];
            }
        }
    }
}

} // namespace vallorn
