// SPDX-License-Identifier: GPL-2.0-or-later
// Saving in the game's window: a name typed into the game menu that matches
// an existing save in another letter case brings the question before that
// save is replaced; No keeps the file, Yes replaces it.
#include "game/game_program.h"
#include "qtview/program_view.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

ino_t inodeOf(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(GameSaveWindow, ReplacingASaveInAnotherLetterCaseAsksFirst) {
    const fs::path bundled = testsupport::builtGameData();
    if (!fs::exists(bundled / "data" / "modinfo.dat")) GTEST_SKIP() << "no data set in " << bundled;
    const testsupport::ScratchData scratch{{bundled}};
    TestPlatform platform;
    game::GameProgram program({scratch.path().string()}, platform);
    qtview::ProgramView view(program, &platform);
    view.attachMapCanvas(program.mainForm(), "xmap", "iland");
    view.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.activations() > 0; }, 5000));
    forms::Form& fmain = program.mainForm();
    const auto widget = [&](std::string_view name) { return view.widget(fmain, name); };
    const auto click = [&](std::string_view name) {
        QWidget* target = widget(name);
        ASSERT_NE(target, nullptr) << name;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
    };
    const auto lastDialog = [&] {
        return platform.dialogs.empty() ? std::string() : platform.dialogs.back();
    };

    click("ok1");
    click("beinzel");
    auto* levels = dynamic_cast<QListWidget*>(widget("FileListBox1"));
    ASSERT_NE(levels, nullptr);
    if (levels->count() == 0) GTEST_SKIP() << "the data set has no levels";
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, {},
                      levels->visualItemRect(levels->item(0)).center());
    click("bgamestart1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fmain.state("mapInputEnabled") == "1"; }, 5000)) << lastDialog();
    auto* name = dynamic_cast<QLineEdit*>(widget("edname"));
    ASSERT_NE(name, nullptr);
    const auto saveAs = [&](const char* typed) {
        // The bundled options close the menu after a save.
        if (!widget("xgoptions")->isVisible()) click("egmenu");
        // Typed over the whole field, as a player replaces a name.
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromUtf8(typed));
        ASSERT_EQ(fmain.control("edname").text(), typed);
        click("bsave1");
    };
    const fs::path file = scratch.path() / "savedgames" / "Feldzug.sav";
    saveAs("Feldzug");
    ASSERT_TRUE(fs::is_regular_file(file)) << lastDialog();
    const ino_t first = inodeOf(file);
    const std::size_t dialogsBefore = platform.dialogs.size();

    platform.answers.push_back("no");
    saveAs("feldzug");
    ASSERT_EQ(platform.dialogs.size(), dialogsBefore + 1);
    EXPECT_EQ(lastDialog(), "question: Die Datei Feldzug.sav gibt es schon. Soll sie ersetzt werden?");
    EXPECT_EQ(inodeOf(file), first);               // kept
    EXPECT_TRUE(widget("xgoptions")->isVisible()); // the menu stays after No

    platform.answers.push_back("yes");
    saveAs("feldzug");
    EXPECT_NE(inodeOf(file), first); // replaced by the new file
    EXPECT_FALSE(fs::exists(scratch.path() / "savedgames" / "feldzug.sav"));
    EXPECT_EQ(fmain.control("lmess").caption(), "Spielstand gespeichert als: Feldzug.sav");
}

} // namespace
} // namespace vallorn::testing
