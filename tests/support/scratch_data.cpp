// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/scratch_data.h"

#include <stdexcept>

namespace vallorn::testsupport {

namespace fs = std::filesystem;

// Locates test data in the source and build trees, and fills a temporary data folder by copying
// layers of it over each other.
fs::path fixturePath(std::string_view name) {
    return fs::path(VALLORN_SOURCE_DIR) / "tests" / "fixtures" / name;
}

fs::path builtGameData() {
    return fs::path(VALLORN_BINARY_DIR) / "gamedata";
}

ScratchData::ScratchData(const std::vector<fs::path>& layers) : data_(dir_.path() / "data") {
    fs::create_directory(data_);
    // Later layers win: overwrite_existing lets them replace files of the same name. A relative
    // layer is a fixture name; an absolute path is used as it stands.
    for (const fs::path& layer : layers) {
        const fs::path from = layer.is_absolute() ? layer : fixturePath(layer.string());
        if (!fs::is_directory(from)) throw std::runtime_error("no data folder " + from.string());
        fs::copy(from, data_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

void ScratchData::write(const fs::path& relative, std::string_view bytes) const {
    writeFile(data_ / relative, bytes);
}

} // namespace vallorn::testsupport
