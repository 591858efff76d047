// SPDX-License-Identifier: GPL-2.0-or-later
// A level made in the editor starts in the game: created, painted and saved
// into the levels folder by konstrukt, then chosen and started by vallorn on
// the same data folder.
#include "document/level_document.h"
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

namespace {
namespace fs = std::filesystem;
using namespace vallorn;

// Follows one level from creation to play. The editor makes an empty map, paints three cells and
// saves it into the levels folder; the game, started on the same root, then picks the file from
// its list and starts it. The painted lines are kept from the editor and compared at the end with
// the landscape section the game holds, so a change made while saving or loading shows up.
TEST(EditorToGame, ALevelMadeInTheEditorStartsInTheGame) {
    const testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
    const fs::path root = scratch.path();

    testsupport::AnsweringPlatform editorPlatform;
    editor::EditorProgram konstrukt({root.string()}, editorPlatform);
    ASSERT_TRUE(konstrukt.activate()) << editorPlatform.shown();
    forms::Form& neulev = konstrukt.form("neulev");
    neulev.control("Edit1").setText("8");
    neulev.control("Edit2").setText("6");
    ASSERT_TRUE(konstrukt.runOperation(neulev, "BitBtn1Click")) << editorPlatform.shown();
    editor::Tmain& main = konstrukt.main();
    forms::Control& list = main.control("ListBox1");
    list.setItemIndex(list.indexOfItem("wa Wasser"));
    ASSERT_TRUE(konstrukt.changed(list));
    for (const auto& [x, y] : {std::pair{"03", "04"}, std::pair{"04", "05"}, std::pair{"00", "11"}}) {
        // mapimageClick gets no mouse position here: the cell to paint is the one named by these
        // two captions, which therefore have to be set before each click.
        main.control("Label3").setCaption(x);
        main.control("Label4").setCaption(y);
        ASSERT_TRUE(konstrukt.runOperation(konstrukt.form("landscape"), "mapimageClick"));
    }
    // The name has no extension, yet the game is asked for vom-editor.lev below: saving adds it.
    editorPlatform.answers.push_back((root / "levels" / "vom-editor").string());
    ASSERT_TRUE(konstrukt.runOperation(main, "Speichern1Click")) << editorPlatform.shown();
    const std::vector<std::string> painted = konstrukt.ge2().control("daten").lines().lines().toVector();
    // One line precedes the rows, and a height of 6 gives 12 of them: 1 + 2 x 6 = 13. The check is
    // fatal because the lines are indexed next.
    ASSERT_EQ(painted.size(), 13u);
    EXPECT_EQ(painted[5].substr(15, 2), "wa");
    EXPECT_EQ(painted[6].substr(25, 2), "wa");
    EXPECT_EQ(painted[12].substr(5, 2), "wa");

    testsupport::AnsweringPlatform gamePlatform;
    gamePlatform.answers.push_back("no"); // not marked as tested: do not break off the loading
    game::GameProgram vallornGame({root.string()}, gamePlatform);
    game::Tfmain& fmain = vallornGame.fmain();
    ASSERT_TRUE(vallornGame.activate());
    ASSERT_TRUE(fmain.context().view.startupDone) << gamePlatform.shown();
    const auto run = [&](const char* operation) {
        ASSERT_TRUE(vallornGame.runOperation(fmain, operation)) << operation << "\n"
                                                                << gamePlatform.shown();
    };
    run("ok1Click");
    run("beinzelClick");
    fmain.control("FileListBox1").chooseFile("vom-editor.lev");
    ASSERT_EQ(fmain.control("FileListBox1").fileName(), "vom-editor.lev");
    run("FileListBox1Click");
    run("bgamestart1Click");
    EXPECT_TRUE(fmain.context().view.mapInputEnabled) << gamePlatform.shown();
    EXPECT_EQ(fmain.context().level.SectionBody("[landscape]"), painted);
}

} // namespace
