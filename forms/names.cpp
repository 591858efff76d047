// SPDX-License-Identifier: GPL-2.0-or-later
// Case-blind name comparison.
#include "forms/names.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vallorn::forms {
namespace {
// Only ASCII letters fold; other bytes (CP1252 umlauts) compare as they are,
// so the result never depends on a locale.
unsigned char fold(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// fold() on each byte of a word at once: names are looked up on every call
// of an operation and every control access, and a byte at a time costs more
// than the rest of the look-up.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
std::uint64_t foldWord(std::uint64_t word) {
    // With the top bit of each byte cleared, adding 0x80 - 'A' sets it
    // exactly for bytes from 'A' up, adding 0x80 - 'Z' - 1 for bytes above
    // 'Z'; no byte carries into the next. Bytes from 0x80 up never fold.
    const std::uint64_t low = word & ~kHighBits;
    const std::uint64_t fromA = low + (0x80 - 'A') * kOnes;
    const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
    const std::uint64_t capitals = fromA & ~aboveZ & ~word & kHighBits;
    return word | (capitals >> 2); // 0x80 >> 2 is the 0x20 between 'A' and 'a'
}

std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}
std::uint64_t load4(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The bytes of a name of n < 8 bytes, gathered into a word (for n >= 4
// the first and the last four, for shorter ones the first, middle and last
// byte, which then cover every byte), without a call for the odd length.
std::uint64_t shortWord(const char* p, std::size_t n) {
    if (n >= 4) return load4(p) | load4(p + n - 4) << 32;
    if (n == 0) return 0;
    return static_cast<unsigned char>(p[0]) | std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
           std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
}
} // namespace

bool sameName(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n < 8) return foldWord(shortWord(a.data(), n)) == foldWord(shortWord(b.data(), n));
    // Whole words, then the last eight bytes (overlapping the last word).
    for (std::size_t i = 0; i + 8 <= n; i += 8)
        if (foldWord(load8(a.data() + i)) != foldWord(load8(b.data() + i))) return false;
    return foldWord(load8(a.data() + n - 8)) == foldWord(load8(b.data() + n - 8));
}

bool NameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return fold(x) < fold(y); });
}

std::size_t NameHash::operator()(std::string_view name) const {
    // The folded words, mixed by a multiply and a shift each: names that
    // differ only by case hash alike.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const std::size_t n = name.size();
    std::uint64_t hash = n * kMultiplier;
    const auto mix = [&](std::uint64_t word) {
        hash = (hash ^ foldWord(word)) * kMultiplier;
        hash ^= hash >> 29;
    };
    if (n < 8) {
        mix(shortWord(name.data(), n));
    } else {
        // As sameName reads them: whole words, then the last eight bytes.
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            mix(load8(name.data() + i));
        mix(load8(name.data() + n - 8));
    }
    return static_cast<std::size_t>(hash);
}

} // namespace vallorn::forms
