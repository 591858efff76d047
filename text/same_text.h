// SPDX-License-Identifier: GPL-2.0-or-later
// Equality of two short texts without a call: most lines of a level document
// and of the tables are a few characters, and walks that compare tens of
// thousands of them spend more on calling memcmp than on comparing.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vallorn::text {

namespace detail {
// The first and the last `sizeof(Word)` bytes of a and b, both n bytes long,
// compared at once; together they cover every byte when n <= 2 * sizeof(Word).
template <typename Word> bool sameEnds(const char* a, const char* b, std::size_t n) {
    Word a0, a1, b0, b1;
    std::memcpy(&a0, a, sizeof(Word));
    std::memcpy(&b0, b, sizeof(Word));
    std::memcpy(&a1, a + n - sizeof(Word), sizeof(Word));
    std::memcpy(&b1, b + n - sizeof(Word), sizeof(Word));
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}
} // namespace detail

inline bool sameText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n >= 8) return n <= 16 ? detail::sameEnds<std::uint64_t>(p, q, n) : std::memcmp(p, q, n) == 0;
    if (n >= 4) return detail::sameEnds<std::uint32_t>(p, q, n);
    return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

} // namespace vallorn::text
