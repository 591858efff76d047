// SPDX-License-Identifier: GPL-2.0-or-later
// The game writes only inside its own folders: a data set that ships its
// save files, its savedgames folder, options.dat or a pre-rendered map as a
// link to elsewhere gets the error dialog, and the file elsewhere stays as
// it was. Sentinel files lie in a folder outside the data set.
#include "document/line_store.h"
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "tests/support/answering_platform.h"
#include "tests/support/scratch_data.h"
#include "tests/support/temp_dir.h"
#include "text/cp1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {
namespace fs = std::filesystem;
using namespace vallorn;

struct Case {
    const char* what;
    const char* link;   // below the data folder; it points at outside/<target>
    const char* target; // below the outside folder
    std::function<void(game::GameProgram&, game::Tfmain&)> act;
    const char* message;       // the error dialog shows this
    const char* answer = "no"; // to the question before replacing a save
};

void startLevel(game::GameProgram& program, game::Tfmain& fmain) {
    fmain.call("beinzelClick");
    fmain.control("FileListBox1").chooseFile("mini.lev");
    ASSERT_TRUE(program.runOperation(fmain, "FileListBox1Click"));
    ASSERT_TRUE(program.runOperation(fmain, "bgamestart1Click"));
    // The autosave is a convenience: the game has started all the same.
    EXPECT_TRUE(fmain.context().view.mapInputEnabled);
}

TEST(GameWrites, ALinkOutOfTheDataSetIsRefusedAndNothingOutsideChanges) {
    const auto saveNamed = [](game::GameProgram& program, game::Tfmain& fmain) {
        startLevel(program, fmain);
        ASSERT_TRUE(program.runOperation(fmain, "egmenuClick"));
        fmain.control("edname").setText("mein");
        program.runOperation(fmain, "bsave1Click");
        EXPECT_TRUE(fmain.control("xgoptions").visible());
    };
    const Case cases[] = {
        {"autosave at the start", "savedgames/autosave-start.sav", "bashrc", startLevel,
         "autosave-start.sav konnte nicht erstellt werden"},
        {"autosave at the end", "savedgames/autosave-end.sav", "bashrc",
         [](game::GameProgram& program, game::Tfmain& fmain) {
             fmain.control("Cautosave").setChecked(true);
             startLevel(program, fmain);
             fmain.control("Cautosave").setChecked(false);
             program.runOperation(fmain, "bende1Click");
             EXPECT_TRUE(fmain.visible()); // the program stays open
         },
         "autosave-end.sav konnte nicht erstellt werden"},
        {"named save", "savedgames/mein.sav", "bashrc", saveNamed,
         "zeigt au\xDF"
         "erhalb der erlaubten Ordner",
         "yes"},
        {"savedgames folder", "savedgames", "", saveNamed,
         "liegt au\xDF"
         "erhalb der erlaubten Ordner"},
        {"options", "options.dat", "bashrc",
         [](game::GameProgram& program, game::Tfmain& fmain) {
             program.runOperation(fmain, "speicheroptClick");
         },
         "options.dat kann nicht geschrieben werden"},
        {"pre-rendered map", "levels/mini.bmp", "bild.bmp",
         [](game::GameProgram& program, game::Tfmain& fmain) {
             fmain.control("Cautosave").setChecked(true);
             fmain.control("clvrend").setChecked(false);
             fmain.control("csvrend").setChecked(true);
             fmain.call("beinzelClick");
             fmain.control("FileListBox1").chooseFile("mini.lev");
             program.runOperation(fmain, "FileListBox1Click");
             program.runOperation(fmain, "bgamestart1Click");
         },
         "mini.bmp kann nicht geschrieben werden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
        const testsupport::TempDir outside;
        outside.write("bashrc", "sentinel\n");
        outside.write("bild.bmp", "kein Bild\n");
        const fs::path link = scratch.path() / c.link;
        fs::remove_all(link);
        fs::create_symlink(outside.path() / c.target, link);

        testsupport::AnsweringPlatform platform;
        game::GameProgram program({scratch.path().string()}, platform);
        program.activate();
        game::Tfmain& fmain = program.fmain();
        const auto dialogs = [&] {
            std::string all;
            for (const std::string& dialog : platform.dialogs)
                all += dialog + "\n";
            return all;
        };
        ASSERT_TRUE(fmain.context().view.startupDone) << dialogs();
        fmain.control("Cautosave").setChecked(false);
        platform.answers.push_back(c.answer);
        c.act(program, fmain);

        EXPECT_NE(dialogs().find(text::cp1252ToUtf8(c.message)), std::string::npos) << dialogs();
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_EQ(readFileBytes(outside.path() / "bashrc"), "sentinel\n");
        EXPECT_EQ(readFileBytes(outside.path() / "bild.bmp"), "kein Bild\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 2);
    }
}

// The editor writes into the data directory and the folder picked in its
// save dialog; a level file there that is a link out of both is refused.
TEST(EditorWrites, ALinkOutOfThePickedFolderIsRefused) {
    const testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
    const testsupport::TempDir picked;
    const testsupport::TempDir outside;
    outside.write("bashrc", "sentinel\n");
    fs::create_symlink(outside.path() / "bashrc", picked.path() / "verweis.lev");
    fs::create_symlink(scratch.path() / "levels" / "alt.lev", picked.path() / "innen.lev");
    const std::string before = readFileBytes(scratch.path() / "levels" / "alt.lev");

    testsupport::AnsweringPlatform platform;
    editor::EditorProgram konstrukt({scratch.path().string()}, platform);
    ASSERT_TRUE(konstrukt.activate());
    forms::Form& neulev = konstrukt.form("neulev");
    neulev.control("Edit1").setText("8");
    neulev.control("Edit2").setText("6");
    ASSERT_TRUE(konstrukt.runOperation(neulev, "BitBtn1Click"));
    const auto save = [&](const fs::path& file) {
        platform.dialogs.clear();
        platform.answers.push_back(file.string());
        platform.answers.push_back("yes"); // replace the file that is there
        konstrukt.runOperation(konstrukt.main(), "Speichern1Click");
        std::string all;
        for (const std::string& dialog : platform.dialogs)
            all += dialog + "\n";
        return all;
    };
    const std::string refused = save(picked.path() / "verweis.lev");
    EXPECT_NE(refused.find(text::cp1252ToUtf8("zeigt au\xDF"
                                              "erhalb der erlaubten Ordner")),
              std::string::npos)
        << refused;
    EXPECT_EQ(readFileBytes(outside.path() / "bashrc"), "sentinel\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(picked.path() / "verweis.lev")));

    // A link from the picked folder into the data directory is followed.
    const std::string followed = save(picked.path() / "innen.lev");
    EXPECT_EQ(followed.find("error"), std::string::npos) << followed;
    EXPECT_NE(readFileBytes(scratch.path() / "levels" / "alt.lev"), before);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(picked.path() / "innen.lev")));

    // A new file in the picked folder is written.
    EXPECT_EQ(save(picked.path() / "neu.lev").find("error"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(picked.path() / "neu.lev"));
}

} // namespace
