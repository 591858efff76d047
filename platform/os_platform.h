// SPDX-License-Identifier: GPL-2.0-or-later
// The non-dialog services answered by the operating system: free disk space,
// the date, a steady clock, random numbers seeded from the time. The dialogs
// stay abstract; the Qt view derives its platform from this class. The screen
// size is 1024x768 until a subclass knows better.
#pragma once

#include "platform/platform.h"
#include "platform/random_source.h"

namespace vallorn::platform {

class OsPlatform : public Platform {
  public:
    OsPlatform();

    std::uint64_t freeDiskSpace(const std::filesystem::path& path) override;
    std::string today() override;
    std::int64_t clockMilliseconds() override;
    void sleepMilliseconds(int milliseconds) override;
    int random(int range) override { return random_.next(range); }
    void randomSeed(std::uint32_t seed) override { random_.seed(seed); }
    ScreenSize screenSize() override { return {}; }

  private:
    RandomSource random_;
};

// "dd.mm.yyyy", the German short date, of the local day containing `time`.
std::string germanShortDate(std::int64_t secondsSinceEpoch);

} // namespace vallorn::platform
