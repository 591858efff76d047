// SPDX-License-Identifier: GPL-2.0-or-later
// A seedable random generator with a fixed mapping onto 0..range-1, so the
// same seed gives the same numbers on every machine and standard library.
#pragma once

#include <cstdint>
#include <random>

namespace vallorn::platform {

class RandomSource {
  public:
    explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}
    void seed(std::uint32_t value) { engine_.seed(value); }
    // 0 <= r < range; 0 when range < 1.
    int next(int range);

  private:
    std::mt19937 engine_;
};

} // namespace vallorn::platform
