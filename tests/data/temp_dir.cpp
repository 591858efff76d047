/*
 * Gives a test its own randomly named folder, lets it write files there byte for byte, and copies
 * the fixture tree from the source directory.
 */
#include "temp_dir.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace vallorn::testdata {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 16; ++attempt) {
        path_ = std::filesystem::temp_directory_path() / ("vallorn-data-test-" + std::to_string(rd()));
        // create_directory returns false if the name is taken, so a clash draws a new name and no
        // existing folder is adopted.
        if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // With an error_code a failed removal does not throw out of the destructor, which would
    // terminate the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::filesystem::path& relative, std::string_view bytes) const {
    const auto target = path_ / relative;
    std::filesystem::create_directories(target.parent_path());
    // Binary mode keeps line ends as given on Windows.
    std::ofstream out(target, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path minimalFixture() {
    return std::filesystem::path(VALLORN_SOURCE_DIR) / "tests/fixtures/minimal";
}

void copyMinimalFixture(const std::filesystem::path& dir) {
    std::filesystem::copy(minimalFixture(), dir, std::filesystem::copy_options::recursive);
}

} // namespace vallorn::testdata
