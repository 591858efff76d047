// SPDX-License-Identifier: GPL-2.0-or-later
// Every bundled level passes the size checks unchanged: the editor opens it
// and saves it byte for byte as it was, and the map picture the game saves for
// it is taken as the level's pre-rendered picture at the next start.
#include "document/line_store.h"
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "ge2/tge2.h"
#include "tests/support/answering_platform.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace vallorn;

// Runs the levels of the built game data through the real editor and game programs, on a scratch
// data folder. SetUp() collects the level names and both tests walk that list. The first opens
// each level in one editor session and compares a saved copy with the original; the second starts
// each level twice, so that the picture written by the first start is there for the second.
// Without built data the tests are skipped.
class BundledLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path bundled = testsupport::builtGameData();
        // GTEST_SKIP and a failed ASSERT in SetUp() both keep the test body from running, so the
        // bodies can rely on scratch being set and levels not being empty.
        if (!fs::exists(bundled / "levels" / "inselreich.lev")) GTEST_SKIP() << "no data set in " << bundled;
        scratch.emplace(std::vector<fs::path>{bundled});
        for (const fs::directory_entry& entry : fs::directory_iterator(bundled / "levels"))
            if (entry.path().extension() == ".lev") levels.push_back(entry.path().filename().string());
        ASSERT_FALSE(levels.empty());
    }

    std::optional<testsupport::ScratchData> scratch;
    std::vector<std::string> levels;
};

TEST_F(BundledLevels, OpenedAndSavedInTheEditorTheyStayByteForByte) {
    const fs::path root = scratch->path();
    testsupport::AnsweringPlatform platform;
    // One program serves all levels, so anything left over from one level would show up in the
    // saved copy of the next.
    editor::EditorProgram konstrukt({root.string()}, platform);
    ASSERT_TRUE(konstrukt.activate()) << platform.shown();
    for (const std::string& level : levels) {
        platform.answers.push_back((root / "levels" / level).string());
        ASSERT_TRUE(konstrukt.runOperation(konstrukt.main(), "ffne1Click"))
            << level << platform.shown();
        platform.answers.push_back((root / "kopie.lev").string());
        // The question comes from the second level on. Its answer is queued only then, since
        // answers are used in turn and a spare one would be left for the next open dialog.
        if (fs::exists(root / "kopie.lev")) platform.answers.push_back("yes"); // replaces the copy before
        ASSERT_TRUE(konstrukt.runOperation(konstrukt.main(), "Speichern1Click"))
            << level << platform.shown();
        EXPECT_EQ(readFileBytes(root / "kopie.lev"), readFileBytes(root / "levels" / level)) << level;
    }
}

TEST_F(BundledLevels, TheMapPictureSavedAtOneStartIsLoadedAtTheNext) {
    const fs::path root = scratch->path();
    for (const std::string& level : levels) {
        // Each start gets a new program and platform, so the picture can reach the second start
        // only through the data folder.
        for (const bool second : {false, true}) {
            testsupport::AnsweringPlatform platform;
            game::GameProgram vallornGame({root.string()}, platform);
            game::Tfmain& fmain = vallornGame.fmain();
            ASSERT_TRUE(vallornGame.activate());
            const auto run = [&](const char* operation) {
                // A failed ASSERT leaves just this lambda; the steps after the call still run.
                ASSERT_TRUE(vallornGame.runOperation(fmain, operation)) << level << " " << operation << "\n"
                                                                        << platform.shown();
            };
            run("ok1Click");
            fmain.control("cdebug").setChecked(true);
            run("beinzelClick");
            fmain.control("FileListBox1").chooseFile(level);
            run("FileListBox1Click");
            // The first start saves the picture and does not load one, the second does the
            // reverse. Both boxes have to be set before bgamestart1Click.
            fmain.control("clvrend").setChecked(second);
            fmain.control("csvrend").setChecked(!second);
            run("bgamestart1Click");
            ASSERT_TRUE(fmain.context().view.mapInputEnabled) << level << platform.shown();
            // A loaded picture shows no rendering progress and leaves no note.
            if (second) {
                EXPECT_EQ(fmain.control("lprogress").caption(), "") << level;
                // The note about a picture that was not used begins with these words, so their
                // absence means that the picture was accepted.
                EXPECT_EQ(
                    fmain.control("mdebug").lines().Text().find("Vorgerenderte Karte"),
                    std::string::npos)
                    << level;
            }
        }
    }
}

} // namespace
