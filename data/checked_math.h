// SPDX-License-Identifier: GPL-2.0-or-later
// 64-bit arithmetic on numbers that come from tables and level files: a result
// that does not fit ends the operation with DataError instead of overflowing.
// Every rule, table reader and drawing routine uses these, so an overflow
// always reads the same.
#pragma once

#include "text/errors.h"

#include <cstdint>

namespace vallorn::checked {

[[noreturn]] inline void fail() {
    throw DataError("Zahl au\xDF"
                    "erhalb des g\xFCltigen Bereichs");
}

inline std::int64_t add(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) fail();
    return r;
}
inline std::int64_t sub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) fail();
    return r;
}
inline std::int64_t mul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) fail();
    return r;
}

} // namespace vallorn::checked
