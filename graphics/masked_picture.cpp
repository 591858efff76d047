// SPDX-License-Identifier: GPL-2.0-or-later
// Run-based masked drawing of tiles and figures.
#include "graphics/masked_picture.h"

#include "graphics/pixel_copy.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vallorn {

using pixelcopy::copyBytes;

namespace {

// Prepares a picture once and then draws it many times without testing pixels again. The
// constructor scans each row into runs of opaque pixels, a second set of runs for key pixels, and
// a padded copy of the rows with one bit per opaque byte. Drawing first sorts by position: a
// picture wholly inside the target goes to drawInside, which stores masked chunks if the processor
// and the target row allow it and copies runs otherwise, while the rest is clipped run by run. All
// these tables describe the same pixels, so they must be rebuilt together if the picture changes.
Rgb pixelAt(const std::uint8_t* row, int x) {
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * Bitmap::bytesPerPixel;
    return Rgb{p[0], p[1], p[2]};
}

} // namespace

MaskedPicture::MaskedPicture(Bitmap picture, std::optional<Rgb> transparent, std::optional<Rgb> key)
    : picture_(std::move(picture)), transparent_(transparent), key_(key) {
    // A key equal to the transparent colour is never drawn: transparency is tested first.
    if (key_ && transparent_ && *key_ == *transparent_) key_.reset();
    // One entry more than there are rows: the closing entry, pushed after the loop, lets row y
    // read its end from rowStart_[y + 1] even when y is the last row.
    rowStart_.reserve(static_cast<std::size_t>(picture_.height()) + 1);
    for (int y = 0; y < picture_.height(); ++y) {
        rowStart_.push_back(runs_.size());
        const std::uint8_t* row = picture_.row(y);
        int x = 0;
        while (x < picture_.width()) {
            // Without a transparent colour this loop stops at once and the next one takes the
            // whole row as a single run.
            while (x < picture_.width() && transparent_ && pixelAt(row, x) == *transparent_)
                ++x;
            const int begin = x;
            while (x < picture_.width() && !(transparent_ && pixelAt(row, x) == *transparent_))
                ++x;
            // A row that ends in transparent pixels leaves begin at the width, and the test drops
            // that empty run. With T transparent and O opaque, the row T O O T O gives the runs
            // [1, 3) and [4, 5).
            if (x > begin) runs_.push_back(Run{begin, x});
        }
    }
    rowStart_.push_back(runs_.size());
    if (key_) {
        // A key pixel is never transparent (a key equal to that colour was dropped above).
        keyRowStart_.reserve(rowStart_.size());
        // Same scan as above with the test turned round: here the matching pixels form the runs.
        // Without a key both key tables stay empty, so they may be read only when key_ is set.
        for (int y = 0; y < picture_.height(); ++y) {
            keyRowStart_.push_back(keyRuns_.size());
            const std::uint8_t* row = picture_.row(y);
            int x = 0;
            while (x < picture_.width()) {
                while (x < picture_.width() && pixelAt(row, x) != *key_)
                    ++x;
                const int begin = x;
                while (x < picture_.width() && pixelAt(row, x) == *key_)
                    ++x;
                if (x > begin) keyRuns_.push_back(Run{begin, x});
            }
        }
        keyRowStart_.push_back(keyRuns_.size());
    }

    const std::size_t rowBytes = static_cast<std::size_t>(picture_.width()) * Bitmap::bytesPerPixel;
    // Rounded up to whole chunks. A row of 90 bytes gives (90 + 63) / 64 = 2 chunks; its tail is
    // 90 - 64 = 26 bytes, so the last chunk is stored 32 bytes wide.
    chunksPerRow_ = (rowBytes + 63) / 64;
    // The last chunk is stored only as wide as the row needs: 16, 32 or 64 bytes.
    const std::size_t tail = rowBytes - 64 * (chunksPerRow_ > 0 ? chunksPerRow_ - 1 : 0);
    tailBytes_ = tail <= 16 ? 16 : tail <= 32 ? 32 : 64;
    // Filled with zeros so that the padding behind each row is defined memory and a full 64-byte
    // load of the last chunk stays inside the buffer.
    chunkBytes_.assign(64 * chunksPerRow_ * static_cast<std::size_t>(picture_.height()), 0);
    chunkMasks_.assign(chunksPerRow_ * static_cast<std::size_t>(picture_.height()), 0);
    // A picture without columns has no row memory to copy (its rows point nowhere).
    const int chunkRows = rowBytes > 0 ? picture_.height() : 0;
    for (int y = 0; y < chunkRows; ++y) {
        const std::size_t rowAt = static_cast<std::size_t>(y) * chunksPerRow_;
        std::memcpy(chunkBytes_.data() + 64 * rowAt, picture_.row(y), rowBytes);
        // Bit n of a mask stands for byte n of its chunk. A run may cross a chunk border: at three
        // bytes a pixel, the run [20, 22) covers bytes 60 to 65, which sets bits 60 to 63 of the
        // first mask and bits 0 and 1 of the second.
        for (const Run& run : rowRuns(y))
            for (std::size_t at = static_cast<std::size_t>(run.begin) * Bitmap::bytesPerPixel;
                 at < static_cast<std::size_t>(run.end) * Bitmap::bytesPerPixel; ++at)
                chunkMasks_[rowAt + at / 64] |= std::uint64_t{1} << (at % 64);
    }
}

// The corner colour is read before the picture is moved away. An empty picture has no corner pixel
// and gets no transparent colour.
MaskedPicture MaskedPicture::tile(Bitmap picture) {
    std::optional<Rgb> transparent;
    if (!picture.empty()) transparent = picture.pixel(picture.width() - 1, picture.height() - 1);
    return MaskedPicture(std::move(picture), transparent);
}

// If the two corner pixels have the same colour, the constructor drops the key and the figure has
// no owner-coloured pixels.
MaskedPicture MaskedPicture::figure(Bitmap picture) {
    std::optional<Rgb> transparent;
    std::optional<Rgb> key;
    if (!picture.empty()) {
        transparent = picture.pixel(picture.width() - 1, picture.height() - 1);
        if (picture.width() >= 2) key = picture.pixel(picture.width() - 2, picture.height() - 1);
    }
    return MaskedPicture(std::move(picture), transparent, key);
}

// The row starts are compared as well because equal run lists could still be divided differently
// among the rows. Colours and key runs play no part.
bool MaskedPicture::sameOpacity(const MaskedPicture& other) const {
    const auto sameRun = [](const Run& a, const Run& b) { return a.begin == b.begin && a.end == b.end; };
    return width() == other.width() && height() == other.height() && rowStart_ == other.rowStart_ &&
           std::equal(runs_.begin(), runs_.end(), other.runs_.begin(), other.runs_.end(), sameRun);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Callers must have checked that the processor has these instructions and that left and top are
// not negative, that all rows fit, and that the full stored width, tail included, fits in the
// target row. Nothing is clipped here.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void
MaskedPicture::drawInsideMasked(Bitmap& target, int left, int top) const {
    const std::size_t stride = static_cast<std::size_t>(target.width()) * Bitmap::bytesPerPixel;
    std::uint8_t* to = target.row(top) + static_cast<std::size_t>(left) * Bitmap::bytesPerPixel;
    const std::uint8_t* from = chunkBytes_.data();
    const std::uint64_t* mask = chunkMasks_.data();
    // Must come before the subtraction below, which would wrap round to a huge count for zero
    // chunks.
    if (chunksPerRow_ == 0) return;
    const std::size_t whole = chunksPerRow_ - 1; // the chunks before the last
    for (int y = 0; y < height(); ++y, to += stride) {
        std::uint8_t* at = to;
        for (std::size_t c = 0; c < whole; ++c, at += 64, from += 64, ++mask)
            _mm512_mask_storeu_epi8(at, *mask, _mm512_loadu_si512(from));
        // A narrower store costs less, so the last chunk is stored only as wide as needed.
        switch (tailBytes_) {
        case 16:
            _mm_mask_storeu_epi8(at, static_cast<__mmask16>(*mask),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
            break;
        case 32:
            _mm256_mask_storeu_epi8(at, static_cast<__mmask32>(*mask),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
            break;
        default:
            _mm512_mask_storeu_epi8(at, *mask, _mm512_loadu_si512(from));
        }
        // The source always advances by a full chunk, even after a 16- or 32-byte store, because
        // the prepared rows lie whole chunks apart.
        from += 64;
        ++mask;
    }
}
#endif

namespace {

bool processorHasMaskedStores() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init(); // this runs while static objects are made
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl");
#else
    return false;
#endif
}

// Read on every unclipped draw. It is a lone switch that guards no other data, so a relaxed load
// is enough.
std::atomic<bool> maskedStores{processorHasMaskedStores()};

} // namespace

// Passing true cannot force the stores on: the processor is asked again, and without support the
// flag stays false.
void MaskedPicture::allowMaskedStores(bool allowed) {
    maskedStores = allowed && processorHasMaskedStores();
}

bool MaskedPicture::maskedStoresInUse() {
    return maskedStores.load(std::memory_order_relaxed);
}

VALLORN_WIDE_COPIES void MaskedPicture::drawInside(Bitmap& target, int left, int top) const {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    // The last chunk may reach past the picture's right edge, leaving those
    // bytes as they are; it must still lie inside the target row.
    const std::size_t reach = chunksPerRow_ > 0 ? 64 * (chunksPerRow_ - 1) + tailBytes_ : 0;
    // The test uses the stored width, not the picture's own. A 90-byte row reaches 96 bytes, so
    // flush against the target's right edge it would write 6 bytes too far; such a picture falls
    // through to the run copies below.
    if (maskedStores.load(std::memory_order_relaxed) &&
        static_cast<std::size_t>(left) * Bitmap::bytesPerPixel + reach <=
            static_cast<std::size_t>(target.width()) * Bitmap::bytesPerPixel) {
        drawInsideMasked(target, left, top);
        return;
    }
#endif
    const std::size_t stride = static_cast<std::size_t>(target.width()) * Bitmap::bytesPerPixel;
    std::uint8_t* to = target.row(top) + static_cast<std::size_t>(left) * Bitmap::bytesPerPixel;
    const std::uint8_t* from = picture_.bytes().data();
    const std::size_t fromStride = static_cast<std::size_t>(width()) * Bitmap::bytesPerPixel;
    // Not reset per row: the runs of all rows lie one after another, so the pointer left at the
    // end of one row is the start of the next. A row without runs simply skips the inner loop.
    const Run* run = runs_.data();
    for (std::size_t y = 0; y < static_cast<std::size_t>(height()); ++y, to += stride, from += fromStride) {
        const Run* rowEnd = runs_.data() + rowStart_[y + 1];
        for (; run < rowEnd; ++run)
            copyBytes(to + static_cast<std::size_t>(run->begin) * Bitmap::bytesPerPixel,
                      from + static_cast<std::size_t>(run->begin) * Bitmap::bytesPerPixel,
                      static_cast<std::size_t>(run->end - run->begin) * Bitmap::bytesPerPixel);
    }
}

// Defined after drawInside: clang accepts no call to a target_clones function before its definition.
void MaskedPicture::draw(Bitmap& target, long long left, long long top) const {
    // The usual case, a tile wholly inside the map picture, needs no clipping.
    if (left >= 0 && top >= 0 && left <= target.width() - width() && top <= target.height() - height()) {
        // The bounds just tested make the casts to int lossless. A picture larger than the target
        // has a negative upper bound and therefore goes to drawRuns.
        drawInside(target, static_cast<int>(left), static_cast<int>(top));
        return;
    }
    drawRuns(target, left, top);
}

void MaskedPicture::drawOwned(Bitmap& target, long long left, long long top, Rgb owner) const {
    // The order matters: this pass also draws the key pixels in their own colour, and the fill
    // below then overwrites them.
    draw(target, left, top);
    if (!key_) return;
    forEachVisibleRun(keyRuns_, keyRowStart_, target, left, top,
                      [&](std::uint8_t* to, const std::uint8_t*, std::size_t pixels) {
                          for (std::size_t k = 0; k < pixels; ++k, to += Bitmap::bytesPerPixel) {
                              to[0] = owner.r;
                              to[1] = owner.g;
                              to[2] = owner.b;
                          }
                      });
}

template <typename Visit>
void MaskedPicture::forEachVisibleRun(const std::vector<Run>& runs, const std::vector<std::size_t>& rowStart,
                                      Bitmap& target, long long left, long long top, Visit visit) const {
    // Far outside the target nothing can show; bailing out keeps the clip sums below in range.
    constexpr long long farAway = 1LL << 40;
    if (left < -farAway || left > farAway || top < -farAway || top > farAway) return;
    // With top = -5, a picture 30 rows high and a target 20 rows high, firstRow is 5 and lastRow
    // is min(30, 25) = 25, so rows 5 to 24 land on target rows 0 to 19.
    const long long firstRow = std::max(0LL, -top);
    const long long lastRow = std::min<long long>(picture_.height(), target.height() - top);
    for (long long py = firstRow; py < lastRow; ++py) {
        const std::uint8_t* from = picture_.row(static_cast<int>(py));
        std::uint8_t* to = target.row(static_cast<int>(top + py));
        const std::size_t rowEnd = rowStart[static_cast<std::size_t>(py) + 1];
        for (std::size_t r = rowStart[static_cast<std::size_t>(py)]; r < rowEnd; ++r) {
            const Run& run = runs[r];
            // Clipping is done in picture columns. With left = -4 the run [2, 10) begins at 4,
            // which lands on target column 0, and 6 pixels remain if the target is wide enough.
            const long long begin = std::max<long long>(run.begin, -left);
            const long long end = std::min<long long>(run.end, target.width() - left);
            // A run wholly outside ends up with begin at or past end; without this test the
            // unsigned length below would become huge.
            if (begin >= end) continue;
            visit(to + static_cast<std::size_t>(left + begin) * Bitmap::bytesPerPixel,
                  from + static_cast<std::size_t>(begin) * Bitmap::bytesPerPixel,
                  static_cast<std::size_t>(end - begin));
        }
    }
}

void MaskedPicture::drawRuns(Bitmap& target, long long left, long long top) const {
    forEachVisibleRun(runs_, rowStart_, target, left, top,
                      [](std::uint8_t* to, const std::uint8_t* from, std::size_t pixels) {
                          copyBytes(to, from, pixels * Bitmap::bytesPerPixel);
                      });
}

} // namespace vallorn
