// SPDX-License-Identifier: GPL-2.0-or-later
// Random numbers with a portable mapping (no std distributions, whose output
// differs between standard libraries).
#include "platform/random_source.h"

namespace vallorn::platform {

int RandomSource::next(int range) {
    if (range < 1) return 0;
    const std::uint64_t draw = engine_();
    return static_cast<int>((draw * static_cast<std::uint64_t>(range)) >> 32);
}

} // namespace vallorn::platform
