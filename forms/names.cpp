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

// The n < 8 bytes at p, zero-filled to a word.
std::uint64_t tailWord(const char* p, std::size_t n) {
    std::uint64_t word = 0;
    if (n != 0) std::memcpy(&word, p, n);
    return word;
}
} // namespace

bool sameName(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x = 0, y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (foldWord(x) != foldWord(y)) return false;
    }
    return foldWord(tailWord(a.data() + i, n - i)) == foldWord(tailWord(b.data() + i, n - i));
}

bool NameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return fold(x) < fold(y); });
}

std::size_t NameHash::operator()(std::string_view name) const {
    // The folded words, mixed by a multiply and a shift each: names that
    // differ only by case hash alike.
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = name.size() * kMultiplier;
    std::size_t i = 0;
    const auto mix = [&](std::uint64_t word) {
        hash = (hash ^ foldWord(word)) * kMultiplier;
        hash ^= hash >> 29;
    };
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + i, 8);
        mix(word);
    }
    if (i < name.size()) mix(tailWord(name.data() + i, name.size() - i));
    return static_cast<std::size_t>(hash);
}

} // namespace vallorn::forms
