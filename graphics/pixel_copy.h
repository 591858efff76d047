// SPDX-License-Identifier: GPL-2.0-or-later
// Copying short byte ranges of pixel rows: the opaque runs of tile and figure
// rows are short and of every length, so inline blocks (the last one
// overlapping) beat a library call per run. In code compiled for processors
// with 256- or 512-bit registers a block is one load and one store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vallorn::pixelcopy {

using Block16 = std::uint8_t __attribute__((vector_size(16)));
using Block32 = std::uint8_t __attribute__((vector_size(32)));
using Block64 = std::uint8_t __attribute__((vector_size(64)));

template <typename Block> inline void copyBlock(std::uint8_t* to, const std::uint8_t* from) {
    Block block;
    std::memcpy(&block, from, sizeof(Block));
    std::memcpy(to, &block, sizeof(Block));
}

// Copies n bytes between ranges that do not overlap: two blocks of the
// largest size that fits, the second ending where the range ends.
inline void copyBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
    if (n >= 64) {
        for (std::size_t k = 0; k + 64 < n; k += 64)
            copyBlock<Block64>(to + k, from + k);
        copyBlock<Block64>(to + n - 64, from + n - 64);
        return;
    }
    if (n >= 32) {
        copyBlock<Block32>(to, from);
        copyBlock<Block32>(to + n - 32, from + n - 32);
        return;
    }
    if (n >= 16) {
        copyBlock<Block16>(to, from);
        copyBlock<Block16>(to + n - 16, from + n - 16);
        return;
    }
    if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
        return;
    }
    for (std::size_t k = 0; k < n; ++k)
        to[k] = from[k];
}

} // namespace vallorn::pixelcopy

// Marks a hot function to be compiled three times, for processors with
// AVX-512, with AVX2 and for all others; the loader picks one when the program
// starts.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VALLORN_WIDE_COPIES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define VALLORN_WIDE_COPIES
#endif
