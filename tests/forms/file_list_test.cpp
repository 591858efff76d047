// SPDX-License-Identifier: GPL-2.0-or-later
// File names between the file system (UTF-8) and the programs' CP1252 texts.
#include "forms/file_list.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
using namespace vallorn::forms;
namespace fs = std::filesystem;

// Checks that UTF-8 file names on disk and their CP1252 texts convert into each other both ways,
// and that a folder listing returns the matching names as sorted CP1252 texts.
TEST(FileListTest, FileNamesBecomeCp1252TextsAndBack) {
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: \x9C written directly before bung would swallow the b.
    const struct {
        const char* onDisk; // UTF-8
        const char* text;   // CP1252
    } cases[] = {
        {"\xC3\x9C"
         "bung.lev",
         "\xDC"
         "bung.lev"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e.lev",
         "Gr\xF6\xDF"
         "e.lev"},
        {"plain.lev", "plain.lev"},
        {"\xE2\x82\xAC.sav", "\x80.sav"},
    };
    vallorn::testsupport::TempDir folder;
    for (const auto& c : cases) {
        EXPECT_EQ(fileNameText(folder.path() / c.onDisk), c.text) << c.text;
        EXPECT_EQ(fileNamePath(c.text), fs::path(c.onDisk)) << c.text;
        folder.write(c.onDisk, "x");
    }
    // The list a file list box shows holds the texts.
    EXPECT_EQ(listMatchingFiles(folder.path(), "*.lev"), (std::vector<std::string>{"Gr\xF6\xDF"
                                                                                   "e.lev",
                                                                                   "plain.lev",
                                                                                   "\xDC"
                                                                                   "bung.lev"}));
}

} // namespace
