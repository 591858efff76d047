// SPDX-License-Identifier: GPL-2.0-or-later
// Helpers of the data set tests.
#include "dataset_support.h"

#include "data/startup_files.h"
#include "graphics/bitmap.h"
#include "tests/support/scratch_data.h"
#include "text/errors.h"

#include <cstdlib>

namespace vallorn::dataset_test {

// Locates the data set under test and reads records from its tables by fixed line strides.
// tables() loads through builtData() on its first call and keeps the result, so VALLORN_DATASET
// must be set before that; an empty value counts as unset.
std::filesystem::path builtData() {
    // A mod author can point the checks at another data set.
    if (const char* other = std::getenv("VALLORN_DATASET"); other != nullptr && *other != '\0') return other;
    return testsupport::builtGameData();
}
std::filesystem::path sourceData() {
    return std::filesystem::path(VALLORN_SOURCE_DIR) / "gamedata";
}

const GameTables& tables() {
    // Loaded once; if loading throws, the next call tries again.
    static const GameTables loaded = [] {
        GameTables t;
        loadStartupFiles(t, builtData());
        return t;
    }();
    return loaded;
}

int find(const LineStore& store, const std::string& line) {
    // Compares whole lines, blanks included.
    for (int i = 0; i < store.Count(); ++i)
        if (store.Get(i) == line) return i;
    return -1;
}

std::vector<std::string> techList(const std::string& list) {
    std::vector<std::string> out;
    // Entries are four characters wide with their separator, so a tail without one is dropped:
    // "003;012" gives only "003".
    for (std::size_t i = 0; i + 4 <= list.size(); i += 4)
        out.push_back(list.substr(i, 3));
    return out;
}

std::set<std::string> technologyNumbers() {
    std::set<std::string> out;
    const LineStore& tecno = tables().tecno;
    // Seven lines per record; the division leaves out an incomplete last one.
    for (int k = 0; k < tecno.Count() / 7; ++k)
        out.insert(tecno.Get(7 * k));
    return out;
}

std::set<std::string> extensionNumbers() {
    std::set<std::string> out;
    const LineStore& citytec = tables().citytec;
    // Fourteen lines per record; "[012]" gives "012".
    for (int i = 0; i < citytec.Count(); i += 14)
        out.insert(citytec.Get(i).substr(1, 3));
    return out;
}

std::set<std::string> unitTypes() {
    std::set<std::string> out;
    const LineStore& units = tables().figuresconfig;
    // Ten lines per record, the header first.
    for (int i = 0; i < units.Count(); i += 10)
        out.insert(units.Get(i).substr(1, 3));
    return out;
}

bool pictureLoads(const std::filesystem::path& path, PictureRole role, int& width, int& height) {
    try {
        const Bitmap picture = loadBitmap(path, role);
        width = picture.width();
        height = picture.height();
        return !picture.empty();
    } catch (const VallornError&) {
        // Width and height keep the caller's values here. Other exceptions pass through.
        return false;
    }
}

} // namespace vallorn::dataset_test
