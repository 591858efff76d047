// SPDX-License-Identifier: GPL-2.0-or-later
// konstrukt LEVEL.lev: the editor takes the data set the level lies in and
// its first open dialog comes up in the level's own folder, with its name.
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "tests/support/answering_platform.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace vallorn;

// Keeps the folder and name each open dialog came up with.
class FolderRecordingPlatform : public testsupport::AnsweringPlatform {
  public:
    std::vector<fs::path> folders;
    std::vector<std::string> names;
    std::optional<fs::path> openFileDialog(const platform::FileDialogOptions& options) override {
        folders.push_back(options.initialDirectory);
        names.push_back(options.fileName);
        return testsupport::AnsweringPlatform::openFileDialog(options);
    }
};

TEST(EditorLevelArgument, OpenDialogComesUpInTheLevelsFolderWithTheLevelsDataSet) {
    const testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
    const fs::path root = scratch.path();
    const fs::path elsewhere = root.parent_path() / "elsewhere";
    const struct {
        fs::path level;
        fs::path folder;
        std::deque<std::string> answers; // the dialogs in turn, "cancel" for the open dialog
    } cases[] = {
        // In its data set's levels folder: that data set, without asking.
        {root / "levels" / "karte.lev", root / "levels", {"cancel"}},
        // Anywhere else: the data set asked for, the dialog in the level's folder.
        {elsewhere / "karte.lev", elsewhere, {root.string(), "cancel"}},
    };
    for (const auto& c : cases) {
        FolderRecordingPlatform platform;
        platform.answers = c.answers;
        editor::EditorProgram konstrukt({c.level.string()}, platform);
        ASSERT_TRUE(konstrukt.activate()) << c.level << "\n" << testing::PrintToString(platform.dialogs);
        const auto& tmain = dynamic_cast<const editor::Tmain&>(konstrukt.form("main"));
        EXPECT_EQ(fs::path(tmain.dataRoot()).lexically_normal(), root.lexically_normal()) << c.level;
        ASSERT_EQ(platform.folders.size(), 1u) << c.level;
        EXPECT_EQ(platform.folders[0], c.folder);
        EXPECT_EQ(platform.names[0], "karte.lev");
    }
}

} // namespace
