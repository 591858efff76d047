// A fresh folder below the system's temporary folder, removed again at the end
// of the test, and a copy of the minimal fixture data set.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vallorn::testdata {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes bytes to path() / relative, creating folders.
    void write(const std::filesystem::path& relative, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

std::filesystem::path minimalFixture();
// Copies the minimal data set into dir.
void copyMinimalFixture(const std::filesystem::path& dir);

} // namespace vallorn::testdata
