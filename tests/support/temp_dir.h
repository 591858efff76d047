// SPDX-License-Identifier: GPL-2.0-or-later
// A fresh folder below the system's temporary folder, removed with everything
// in it when the object goes, also where a test took rights away.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace vallorn::testsupport {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes bytes to path() / relative, creating the folders on the way.
    void write(const std::filesystem::path& relative, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

// Writes bytes to file, creating its folders.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

// Runs attempt as an ordinary user and gives its answer. Root ignores file
// rights, so as root it runs in a child process that has dropped to the user
// nobody; false when that child cannot be made.
bool asOrdinaryUser(const std::function<bool()>& attempt);

} // namespace vallorn::testsupport
