// SPDX-License-Identifier: GPL-2.0-or-later
// Where an installed program finds its data set and where the player's own
// files go while he plays it.
#include "data/data_directory.h"
#include "text/errors.h"

#include "tests/support/fake_data_search.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <set>

using namespace vallorn;
namespace fs = std::filesystem;

namespace {

using Host = testsupport::FakeDataSearch;

const std::string kGameMarker(kDataDirectoryMarker);
const std::string kEditorMarker(kEditorDataDirectoryMarker);

} // namespace

TEST(InstalledDataDirectory, LiesInShareNextToTheProgramsFolder) {
    EXPECT_EQ(installedDataDirectory("/usr/bin/"), "/usr/share/vallorn");
    EXPECT_EQ(installedDataDirectory("/usr/bin"), "/usr/share/vallorn");
    EXPECT_EQ(installedDataDirectory("/tmp/root/opt/spiel/bin/"), "/tmp/root/opt/spiel/share/vallorn");
    EXPECT_EQ(installedDataDirectory(""), "");
}

TEST(FindGameDataDirectory, InstalledDataSetComesAfterTheProgramFolderAndBeforeAsking) {
    const struct {
        std::vector<std::string> args;
        std::string cwd;
        std::set<std::string> existing;
        std::string expected;
    } cases[] = {
        // Nothing else has a data set: the installed one, without asking.
        {{}, "/home/p", {"/usr/share/vallorn" + kGameMarker}, "/usr/share/vallorn"},
        // A data directory on the command line still wins.
        {{"/mods/x"}, "/home/p", {"/mods/x" + kGameMarker, "/usr/share/vallorn" + kGameMarker}, "/mods/x"},
        // So do the current folder and the program's folder.
        {{}, "/home/p", {"/home/p" + kGameMarker, "/usr/share/vallorn" + kGameMarker}, "/home/p"},
        {{}, "/home/p", {"/usr/bin/" + kGameMarker, "/usr/share/vallorn" + kGameMarker}, "/usr/bin"},
        // An argument without a data set falls through to the installed one.
        {{"/leer"}, "/home/p", {"/usr/share/vallorn" + kGameMarker}, "/usr/share/vallorn"},
    };
    for (const auto& c : cases) {
        Host host;
        host.existing = c.existing;
        EXPECT_EQ(findGameDataDirectory(host.search(c.args, c.cwd, "/usr/bin/")), c.expected) << c.expected;
        EXPECT_EQ(host.asks, 0) << c.expected;
    }
    // No installed data set either: the player is asked, the program's folder proposed.
    Host host;
    EXPECT_EQ(findGameDataDirectory(host.search({}, "/home/p", "/usr/bin/")), "/antwort");
    EXPECT_EQ(host.asks, 1);
    EXPECT_EQ(host.asked.at(2), "/usr/bin/");
}

TEST(FindEditorDataDirectory, InstalledDataSetComesAfterTheArgumentAndBeforeAsking) {
    const struct {
        std::vector<std::string> args;
        std::set<std::string> existing;
        std::string expected;
    } cases[] = {
        {{}, {"/usr/share/vallorn" + kEditorMarker}, "/usr/share/vallorn"},
        // A level file to open names no data directory.
        {{"karte.lev"}, {"/usr/share/vallorn" + kEditorMarker}, "/usr/share/vallorn"},
        {{"/mods/x"}, {"/mods/x" + kEditorMarker, "/usr/share/vallorn" + kEditorMarker}, "/mods/x"},
        {{}, {"/home/p" + kEditorMarker, "/usr/share/vallorn" + kEditorMarker}, "/home/p"},
        {{"/mods/x"}, {"/usr/bin" + kEditorMarker, "/usr/share/vallorn" + kEditorMarker}, "/usr/bin"},
        // A level names the data set it lies in: its folder, or the one above its "levels" folder.
        {{"/mods/x/levels/karte.lev"},
         {"/mods/x" + kEditorMarker, "/usr/share/vallorn" + kEditorMarker},
         "/mods/x"},
        {{"/mods/y/KARTE.LEV"}, {"/mods/y" + kEditorMarker, "/usr/share/vallorn" + kEditorMarker}, "/mods/y"},
        {{"x/levels/karte.lev"}, {"/home/p/x" + kEditorMarker}, "/home/p/x"},
        {{"/mods/x/neu/karte.lev"},
         {"/mods/x" + kEditorMarker, "/usr/share/vallorn" + kEditorMarker},
         "/usr/share/vallorn"},
        {{"/mods/x/levels/karte.lev"}, {"/usr/share/vallorn" + kEditorMarker}, "/usr/share/vallorn"},
        // The current folder and the program's folder still come first.
        {{"/mods/x/levels/karte.lev"}, {"/usr/bin" + kEditorMarker, "/mods/x" + kEditorMarker}, "/usr/bin"},
    };
    for (const auto& c : cases) {
        Host host;
        host.existing = c.existing;
        EXPECT_EQ(findEditorDataDirectory(host.search(c.args, "/home/p", "/usr/bin/")), c.expected)
            << c.expected;
        EXPECT_EQ(host.asks, 0) << c.expected;
    }
    Host host;
    EXPECT_EQ(findEditorDataDirectory(host.search({"karte.lev"}, "/home/p", "/usr/bin/")), "/antwort");
    EXPECT_EQ(host.asks, 1);
}

TEST(IsInstalledDataDirectory, OnlyTheDataSetNextToTheProgramsFolder) {
    const testsupport::TempDir dir;
    fs::create_directories(dir.path() / "usr/bin");
    fs::create_directories(dir.path() / "usr/share/vallorn");
    fs::create_directories(dir.path() / "build/gamedata");
    const std::string bin = (dir.path() / "usr/bin").string() + "/";
    const std::string installed = (dir.path() / "usr/share/vallorn").string();
    EXPECT_TRUE(isInstalledDataDirectory(installed, bin));
    EXPECT_TRUE(isInstalledDataDirectory(installed + "/", bin));
    EXPECT_TRUE(isInstalledDataDirectory((dir.path() / "usr/bin/../share/vallorn").string(), bin));
    // A game run from the build tree, or on another data set.
    EXPECT_FALSE(isInstalledDataDirectory((dir.path() / "build/gamedata").string(), bin));
    EXPECT_FALSE(isInstalledDataDirectory(installed, (dir.path() / "build/").string()));
    EXPECT_FALSE(isInstalledDataDirectory("", bin));
    EXPECT_FALSE(isInstalledDataDirectory(installed, ""));
}

TEST(PlayerDirectory, FollowsTheXdgDataHome) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/daten", "/home/p", "/x/daten/vallorn"},
        {"/x/daten/", "/home/p", "/x/daten/vallorn"},
        {nullptr, "/home/p", "/home/p/.local/share/vallorn"},
        {"", "/home/p", "/home/p/.local/share/vallorn"},
        // A relative XDG_DATA_HOME is to be ignored.
        {"daten", "/home/p", "/home/p/.local/share/vallorn"},
        {"/x", nullptr, "/x/vallorn"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(playerDirectory(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
    EXPECT_THROW(playerDirectory(nullptr, nullptr), FileError);
    EXPECT_THROW(playerDirectory("rel", ""), FileError);
}

TEST(ConfigDirectory, FollowsTheXdgConfigHome) {
    EXPECT_EQ(configDirectory("/x/conf/", "/home/p"), "/x/conf/vallorn");
    EXPECT_EQ(configDirectory(nullptr, "/home/p"), "/home/p/.config/vallorn");
    EXPECT_EQ(configDirectory("conf", "/home/p"), "/home/p/.config/vallorn");
    EXPECT_THROW(configDirectory(nullptr, nullptr), FileError);
}
