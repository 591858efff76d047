// SPDX-License-Identifier: GPL-2.0-or-later
// A game data folder for one test, laid from folders copied over each other
// in order (a later layer's file replaces an earlier one's), and removed at
// the end of the test. The data folder lies alone inside a fresh temporary
// folder, so a test may rename it or put folders beside it.
#pragma once

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace vallorn::testsupport {

// tests/fixtures/<name> in the source tree.
std::filesystem::path fixturePath(std::string_view name);
// The complete data set the build assembles.
std::filesystem::path builtGameData();

class ScratchData {
  public:
    // A relative layer names a fixture (fixturePath), an absolute one is a
    // folder anywhere. A missing layer throws std::runtime_error.
    explicit ScratchData(const std::vector<std::filesystem::path>& layers);

    // The data folder.
    const std::filesystem::path& path() const { return data_; }
    // Writes bytes to path() / relative, creating the folders on the way.
    void write(const std::filesystem::path& relative, std::string_view bytes) const;

  private:
    TempDir dir_;
    std::filesystem::path data_;
};

} // namespace vallorn::testsupport
