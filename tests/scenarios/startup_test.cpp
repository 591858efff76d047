// SPDX-License-Identifier: GPL-2.0-or-later
// The game's start-up and options panel where files on disk are the result:
// what a scenario script cannot look at.
#include "data/options_file.h"
#include "document/line_store.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using vallorn::defaultOptions;
using vallorn::kOptionBoxes;
using vallorn::LineStore;
using vallorn::OptionBox;
using vallorn::readFileBytes;

// Runs the whole game program on a temporary copy of test data, works its main form as a player
// would and checks the files left on disk. A test prepares the files, starts the program, sets
// controls, runs an operation by name such as speicheroptClick, and reads the result back. Files
// must be in place before activate(), because start-up reads them there. Tests with a player's or
// configuration folder construct the program themselves, since those paths must also be set before
// activate().
class GameStartup : public ::testing::Test {
  protected:
    // Constructs and activates in one step, so it suits tests whose only input is the arguments
    // and the files on disk. Context fields that steer start-up cannot be set through it.
    std::unique_ptr<vallorn::game::GameProgram> start(std::vector<std::string> args) {
        auto program = std::make_unique<vallorn::game::GameProgram>(std::move(args), platform);
        program->activate();
        return program;
    }

    // Layers are copied in order, so a file in startup replaces one of the same name in minimal.
    // The order of these members matters: root is taken from scratch, and platform is built on
    // output.
    const vallorn::testsupport::ScratchData scratch{{"minimal", "startup"}};
    const fs::path root = scratch.path();
    std::ostringstream output;
    vallorn::platform::ScriptedPlatform platform{output};
};

TEST_F(GameStartup, SavingOptionsWritesTheCheckedBoxesAndKeepsLineZero) {
    auto program = start({root.string()});
    auto& fmain = program->fmain();
    ASSERT_TRUE(fmain.context().view.startupDone) << output.str();
    fmain.control("Cautosave").setChecked(true);
    fmain.control("clvrend").setChecked(false);
    fmain.control("cimppath").setChecked(true);
    ASSERT_TRUE(program->runOperation(fmain, "speicheroptClick")) << output.str();

    LineStore saved;
    saved.LoadFromFile(root / "options.dat");
    ASSERT_EQ(saved.Count(), 14);
    EXPECT_EQ(saved.Get(0), "Vallorn Optionen");
    EXPECT_EQ(saved.Get(1), "0");  // clvrend
    // Boxes the test leaves alone are written as well: csound has to keep the 1 it was loaded
    // with.
    EXPECT_EQ(saved.Get(3), "1");  // csound, as loaded
    EXPECT_EQ(saved.Get(6), "1");  // Cautosave
    EXPECT_EQ(saved.Get(13), "1"); // cimppath
    EXPECT_EQ(saved.Get(7), "0");  // carmymove
}

TEST_F(GameStartup, AShortOptionsFileStoresEveryOption) {
    // A heading and two options only: clvrend at index 1 is read as checked, while Cautosave
    // belongs at index 6 and so starts unchecked. Saving must extend the file from 3 lines to 14.
    LineStore shortFile({"Kopf", "1", "1"});
    shortFile.SaveToFile(root / "options.dat");
    auto program = start({root.string()});
    auto& fmain = program->fmain();
    EXPECT_TRUE(fmain.control("clvrend").checked());
    EXPECT_FALSE(fmain.control("Cautosave").checked());
    fmain.control("Cautosave").setChecked(true);
    ASSERT_TRUE(program->runOperation(fmain, "speicheroptClick"));
    LineStore saved;
    saved.LoadFromFile(root / "options.dat");
    ASSERT_EQ(saved.Count(), 14);
    // Kopf occurs only in this test's file, so finding it again shows that saving keeps the loaded
    // heading.
    EXPECT_EQ(saved.Get(0), "Kopf");
    EXPECT_EQ(saved.Get(1), "1");
    EXPECT_EQ(saved.Get(6), "1"); // Cautosave, a line the file did not have
    EXPECT_EQ(saved.Get(13), "0");
}

TEST_F(GameStartup, AMissingOptionsFileIsWrittenWithTheDefaults) {
    fs::remove(root / "options.dat");
    auto program = start({root.string()});
    auto& fmain = program->fmain();
    ASSERT_TRUE(fmain.context().view.startupDone) << output.str();
    EXPECT_EQ(fmain.control("loadinfo1").caption(), "options.dat fehlte, neu angelegt.");
    for (const OptionBox& box : kOptionBoxes)
        EXPECT_FALSE(fmain.control(box.name).checked()) << box.name;
    // Compared as raw bytes, so line endings count too.
    EXPECT_EQ(readFileBytes(root / "options.dat"), defaultOptions().Text());
}

TEST_F(GameStartup, AStarInTheDataDirectoryArgumentStandsForABlank) {
    const fs::path spaced = root.parent_path() / "Mein Spiel";
    // Renaming onto a folder that still has files in it fails, so any remains go first.
    fs::remove_all(spaced);
    fs::rename(root, spaced);
    std::string argument = spaced.string();
    // rfind picks the last blank, the one in the folder name, even if the temporary path above it
    // has blanks too: .../Mein Spiel becomes .../Mein*Spiel.
    argument.replace(argument.rfind(' '), 1, "*");
    auto program = start({argument});
    EXPECT_TRUE(program->fmain().context().view.startupDone) << output.str();
    EXPECT_EQ(program->fmain().context().dataDirectory, spaced.string());
    fs::remove_all(spaced);
}

TEST_F(GameStartup, WorkingFoldersAreCreated) {
    auto program = start({root.string()});
    for (const char* folder : {"sounds", "savedgames", "levels", "campaign"})
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
}

// With a player's folder (as the installed game has), his files go there and
// the data set stays as it was; options he stored win over the shipped ones.
TEST_F(GameStartup, APlayersFolderTakesHisSavedGamesAndOptions) {
    const fs::path player = root.parent_path() / "spieler";
    fs::remove_all(player);
    LineStore shipped;
    shipped.LoadFromFile(root / "options.dat");
    // start() does not fit here: it activates at once, and playerDirectory has to be set between
    // construction and activate().
    auto program =
        std::make_unique<vallorn::game::GameProgram>(std::vector<std::string>{root.string()}, platform);
    auto& fmain = program->fmain();
    fmain.context().playerDirectory = player.string();
    program->activate();
    ASSERT_TRUE(fmain.context().view.startupDone) << output.str();
    for (const char* folder : {"sounds", "savedgames", "levels", "campaign"})
        EXPECT_TRUE(fs::is_directory(player / folder)) << folder;
    EXPECT_EQ(fmain.control("FileListBox2").directory(), player / "savedgames");

    const bool caclose = fmain.control("Caclose").checked();
    // The box is flipped from its loaded value, so the stored option differs from the shipped one
    // whichever way that is set.
    fmain.control("Caclose").setChecked(!caclose);
    ASSERT_TRUE(program->runOperation(fmain, "speicheroptClick")) << output.str();
    fmain.control("edname").setText("probe");
    ASSERT_TRUE(program->runOperation(fmain, "bsave1Click")) << output.str();
    // The name typed into edname becomes probe.sav. Both folders are checked, since a save written
    // to both places would pass the first check alone.
    EXPECT_TRUE(fs::is_regular_file(player / "savedgames/probe.sav"));
    EXPECT_FALSE(fs::exists(root / "savedgames/probe.sav"));
    LineStore unchanged;
    unchanged.LoadFromFile(root / "options.dat");
    EXPECT_EQ(unchanged.lines(), shipped.lines());

    fmain.control("csaved").setChecked(true);
    ASSERT_TRUE(program->runOperation(fmain, "csavedClick"));
    EXPECT_EQ(fmain.control("FileListBox1").directory(), player / "savedgames");

    // The next start reads the stored options from the player's folder.
    auto again =
        std::make_unique<vallorn::game::GameProgram>(std::vector<std::string>{root.string()}, platform);
    // This program gets none of the first one's controls, so the flipped value has to come from
    // the options file in the player's folder.
    again->fmain().context().playerDirectory = player.string();
    again->activate();
    EXPECT_EQ(again->fmain().control("Caclose").checked(), !caclose);

    // With a configuration folder the options move there once, are read
    // from there, and are stored there.
    const fs::path config = root.parent_path() / "einstellungen";
    fs::remove_all(config);
    auto configured =
        std::make_unique<vallorn::game::GameProgram>(std::vector<std::string>{root.string()}, platform);
    configured->fmain().context().playerDirectory = player.string();
    configured->fmain().context().configDirectory = config.string();
    configured->activate();
    ASSERT_TRUE(configured->fmain().context().view.startupDone) << output.str();
    EXPECT_TRUE(fs::is_regular_file(config / "options.dat"));
    EXPECT_FALSE(fs::exists(player / "options.dat"));
    EXPECT_EQ(configured->fmain().control("Caclose").checked(), !caclose);
    // Back to the first value, the opposite of what the moved file holds, so the third start can
    // tell a newly stored option from the moved one.
    configured->fmain().control("Caclose").setChecked(caclose);
    ASSERT_TRUE(configured->runOperation(configured->fmain(), "speicheroptClick")) << output.str();
    EXPECT_FALSE(fs::exists(player / "options.dat"));
    auto third =
        std::make_unique<vallorn::game::GameProgram>(std::vector<std::string>{root.string()}, platform);
    third->fmain().context().playerDirectory = player.string();
    third->fmain().context().configDirectory = config.string();
    third->activate();
    EXPECT_EQ(third->fmain().control("Caclose").checked(), caclose);
    fs::remove_all(player);
    fs::remove_all(config);
}

// Builds its own data because it needs the game layer on top of the fixture's two. The player's
// level is a copy of mini.lev under a new name, so its content is that of a shipped level while
// its list entry can be told apart.
TEST(GameStartupWithPlayersFolder, ThePlayersOwnLevelsAreListedMarkedAndPlay) {
    const vallorn::testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
    const fs::path root = scratch.path();
    const fs::path player = root.parent_path() / "spieler-levels";
    fs::remove_all(player);
    fs::create_directories(player / "levels");
    fs::copy_file(root / "levels" / "mini.lev", player / "levels" / "eigenes.lev");
    std::ostringstream output;
    vallorn::platform::ScriptedPlatform platform{output};
    vallorn::game::GameProgram program({root.string()}, platform);
    auto& fmain = program.fmain();
    fmain.context().playerDirectory = player.string();
    program.activate();
    ASSERT_TRUE(fmain.context().view.startupDone) << output.str();
    fmain.control("Cautosave").setChecked(false);
    ASSERT_TRUE(program.runOperation(fmain, "ok1Click"));
    ASSERT_TRUE(program.runOperation(fmain, "beinzelClick"));
    vallorn::forms::Control& list = fmain.control("FileListBox1");
    const std::vector<std::string>& items = list.items();
    ASSERT_FALSE(items.empty());
    // The player's level carries a mark and comes after the data set's own files.
    EXPECT_EQ(items.back(), "Eigene: eigenes.lev");
    EXPECT_EQ(std::count(items.begin(), items.end(), "mini.lev"), 1);

    // chooseFile takes the entry as listed, mark included. The click operation then acts on that
    // choice, and bgamestart1Click starts the level.
    list.chooseFile("Eigene: eigenes.lev");
    ASSERT_TRUE(program.runOperation(fmain, "FileListBox1Click")) << output.str();
    ASSERT_TRUE(program.runOperation(fmain, "bgamestart1Click")) << output.str();
    EXPECT_TRUE(fmain.context().view.mapInputEnabled) << output.str();
    // The running game names the level by its file name, without the mark.
    EXPECT_EQ(fmain.context().level.SectionLine("[orig-map]", 1), "eigenes.lev");
    // Saved games are listed without the player's levels.
    fmain.control("csaved").setChecked(true);
    ASSERT_TRUE(program.runOperation(fmain, "csavedClick"));
    EXPECT_TRUE(list.extraDirectory().empty());
    fs::remove_all(player);
}

TEST_F(GameStartup, ClosingWaitsOnThePlatformClockAndEndsTheProgram) {
    auto program = start({root.string()});
    // Read after start-up, so only the time spent in closing counts.
    const auto before = platform.clockMilliseconds();
    ASSERT_TRUE(program->runOperation(program->fmain(), "bendeClick"));
    EXPECT_GT(platform.clockMilliseconds(), before);
    EXPECT_TRUE(program->terminated());
    EXPECT_FALSE(program->fmain().visible());
}

} // namespace
