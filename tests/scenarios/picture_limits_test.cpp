// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures that declare a huge size, as a level's pre-rendered map: the game
// renders the map instead and notes why in its debug memo, the editor reports
// the picture and renders the map. The pictures are written here, in the
// temporary data folder.
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "ge2/tge2.h"
#include "tests/support/answering_platform.h"
#include "tests/support/large_png.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;
using namespace vallorn;

// Starts mini.lev (230 x 165 pixels of map) with "Lade vorgerenderte Karte"
// and the debug memo on; returns the debug memo's text.
std::string startMiniWithPicture(const fs::path& root, Rgb& firstPixel) {
    testsupport::AnsweringPlatform platform;
    game::GameProgram vallornGame({root.string()}, platform);
    game::Tfmain& fmain = vallornGame.fmain();
    EXPECT_TRUE(vallornGame.activate());
    const auto run = [&](const char* operation) {
        EXPECT_TRUE(vallornGame.runOperation(fmain, operation)) << operation << "\n"
                                                                << platform.shown();
    };
    run("ok1Click");
    fmain.control("cdebug").setChecked(true);
    run("beinzelClick");
    fmain.control("FileListBox1").chooseFile("mini.lev");
    run("FileListBox1Click");
    fmain.control("clvrend").setChecked(true);
    run("bgamestart1Click");
    EXPECT_TRUE(fmain.context().view.mapInputEnabled) << platform.shown();
    const Bitmap& landscape = *dynamic_cast<Tge2&>(vallornGame.form("ge2")).output();
    EXPECT_EQ(landscape.width(), 230);
    EXPECT_EQ(landscape.height(), 165);
    firstPixel = landscape.pixel(0, 0);
    return fmain.control("mdebug").lines().Text();
}

TEST(PictureLimits, TheGameRendersTheMapInsteadOfAPictureOfAnotherSize) {
    const testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
    const fs::path picture = scratch.path() / "levels" / "mini.bmp";
    Rgb firstPixel;

    // 16384 x 16384 pixels in some 30 KB: refused from its header, nothing decoded.
    testsupport::writeOneColourPng(picture, 16384, 16384, 1, 2, 3);
    std::string memo = startMiniWithPicture(scratch.path(), firstPixel);
    EXPECT_NE(
        memo.find("Vorgerenderte Karte mini.bmp nicht verwendet, die Karte wird neu gerendert: das Bild "
                  "hat 16384 x 16384 Pixel, die Karte braucht 230 x 165 Pixel"),
        std::string::npos)
        << memo;
    EXPECT_NE(firstPixel, (Rgb{1, 2, 3}));

    // The size the renderer makes: the picture is the map.
    testsupport::writeOneColourPng(picture, 230, 165, 1, 2, 3);
    memo = startMiniWithPicture(scratch.path(), firstPixel);
    EXPECT_EQ(memo.find("Vorgerenderte Karte"), std::string::npos) << memo;
    EXPECT_EQ(firstPixel, (Rgb{1, 2, 3}));
}

TEST(PictureLimits, TheEditorRefusesAPictureAboveTheCapAndRendersTheMap) {
    const testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
    const fs::path root = scratch.path();
    testsupport::writeOneColourPng(root / "mini.bmp", 16384, 16384, 1, 2, 3);

    testsupport::AnsweringPlatform platform;
    editor::EditorProgram konstrukt({root.string()}, platform);
    ASSERT_TRUE(konstrukt.activate()) << platform.shown();
    platform.answers.push_back((root / "levels" / "mini.lev").string());
    EXPECT_FALSE(konstrukt.runOperation(konstrukt.main(), "ffne1Click"));
    // Dialogs are recorded in UTF-8.
    EXPECT_NE(platform.shown()
                  .find("Bild zu gro\xC3\x9F: 16384 x 16384 (h\xC3\xB6"
                        "chstens 67108864 Pixel)"),
              std::string::npos)
        << platform.shown();
    const forms::Control& map = konstrukt.form("landscape").control("mapimage");
    EXPECT_EQ(map.width(), 230);
    EXPECT_EQ(map.height(), 165);
}

} // namespace
