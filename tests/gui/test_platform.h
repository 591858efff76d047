// SPDX-License-Identifier: GPL-2.0-or-later
// The Qt platform with dialogs that answer themselves (see
// tests/support/answering_platform.h), a settable screen size and a fixed
// free disk space; everything else is the Qt platform's own.
#pragma once

#include "qtview/qt_platform.h"
#include "tests/support/answering_platform.h"

#include <cstdint>
#include <filesystem>

namespace vallorn::testing {

class TestPlatform : public testsupport::SelfAnswering<qtview::QtPlatform> {
  public:
    platform::ScreenSize screen{1024, 768};
    std::uint64_t freeBytes = 1ULL << 40;

    platform::ScreenSize screenSize() override { return screen; }
    std::uint64_t freeDiskSpace(const std::filesystem::path&) override { return freeBytes; }
};

} // namespace vallorn::testing
