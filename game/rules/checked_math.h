// 64-bit arithmetic on numbers that come from tables and level files: a result
// that does not fit ends the operation with DataError instead of overflowing.
#pragma once

#include "text/errors.h"

#include <cstdint>
#include <string>

namespace vallorn::rules::checked {

inline std::int64_t fail() {
    throw DataError("Zahl au\xDF"
                    "erhalb des g\xFCltigen Bereichs");
}

inline std::int64_t add(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? fail() : r;
}
inline std::int64_t sub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_sub_overflow(a, b, &r) ? fail() : r;
}
inline std::int64_t mul(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? fail() : r;
}

} // namespace vallorn::rules::checked
