// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/data_path.h"
#include "text/errors.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using namespace vallorn;
namespace fs = std::filesystem;

// Checks how resolveDataPath turns a data file name, written with backslashes or slashes, into a
// path below a root folder. The first two tests use a root that does not exist, so their results
// come from the name alone. The other two fill a temporary folder and check how letter case is
// matched against what lies on the disk.
TEST(ResolveDataPath, MapsWindowsAndPosixNamesBelowRoot) {
    const fs::path root = "/nonexistent-vallorn-root";
    struct Case {
        const char* name;
        const char* expected;
    };
    for (const Case c :
         {Case{"\\data\\uniconf.dat", "data/uniconf.dat"}, Case{"figures\\knight.bmp", "figures/knight.bmp"},
          Case{"/menue/back.bmp", "menue/back.bmp"}, Case{"levels\\.\\a b.lev", "levels/a b.lev"},
          Case{"data\\\\x.dat", "data/x.dat"}})
        EXPECT_EQ(resolveDataPath(root, c.name), root / c.expected) << c.name;
    EXPECT_EQ(resolveDataPath(root, ""), root);
}

TEST(ResolveDataPath, RefusesNamesThatLeaveRoot) {
    const fs::path root = "/nonexistent-vallorn-root";
    // The last name needs its explicit length of 10: built from the bare literal, the string would
    // end at the zero byte and be just "data". The second name goes down one folder and up two, so
    // it ends one level above root.
    for (const std::string& bad :
         {std::string("..\\secret.dat"), std::string("\\data\\..\\..\\etc\\passwd"),
          std::string("figures/../../x"), std::string("C:\\Windows\\win.ini"), std::string("c:x.dat"),
          std::string("\\\\server\\share\\x"), std::string("//etc/passwd"),
          std::string("levels\\a.lev:stream"), std::string("data\0/../x", 10)})
        EXPECT_THROW(resolveDataPath(root, bad), FileError) << bad;
}

TEST(ResolveDataPath, FindsFilesInAnyLetterCase) {
    const testsupport::TempDir dir;
    dir.write("Data/UniConf.DAT", "x");
    dir.write("figures/Knight.bmp", "x");
    dir.write("figures/knight-r.bmp", "x");

    EXPECT_EQ(resolveDataPath(dir.path(), "\\data\\uniconf.dat"), dir.path() / "Data/UniConf.DAT");
    EXPECT_EQ(resolveDataPath(dir.path(), "FIGURES\\KNIGHT-R.BMP"), dir.path() / "figures/knight-r.bmp");
    // The exact name wins when it exists.
    EXPECT_EQ(resolveDataPath(dir.path(), "figures\\knight-r.bmp"), dir.path() / "figures/knight-r.bmp");
    // Nothing matches: the exact-case path, so the caller's open fails naming it.
    EXPECT_EQ(resolveDataPath(dir.path(), "\\Data\\Missing.dat"), dir.path() / "Data/Missing.dat");
    // A missing folder is no error either: the name comes back with its separators changed.
    EXPECT_EQ(resolveDataPath(dir.path(), "nofolder\\uniconf.dat"), dir.path() / "nofolder/uniconf.dat");
}

// Needs a file system that tells letter cases apart, as otherwise both writes hit one file.
// Neither name matches exactly; the expected one comes first in byte order, "B" before "b".
TEST(ResolveDataPath, PicksTheSameCandidateWhenSeveralCasesExist) {
    const testsupport::TempDir dir;
    dir.write("data/B.dat", "1");
    dir.write("data/b.DAT", "2");
    EXPECT_EQ(resolveDataPath(dir.path(), "data\\b.dat"), dir.path() / "data/B.dat");
}
