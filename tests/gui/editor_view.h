// SPDX-License-Identifier: GPL-2.0-or-later
// The real editor with its Qt view on a scratch copy of the bundled data set,
// started and activated: the fixture of the GUI tests that click, type and
// paint in the editor's windows. VALLORN_SCREENSHOT_SIZE=WxH sets the screen
// the editor lays itself out for.
#pragma once

#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "qtview/program_view.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vallorn::testing {

class EditorViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QStringList size = qEnvironmentVariable("VALLORN_SCREENSHOT_SIZE").split(QLatin1Char('x'));
        if (size.size() == 2) platform.screen = {size[0].toInt(), size[1].toInt()};
        const std::filesystem::path bundled = testsupport::builtGameData();
        if (!std::filesystem::exists(bundled / "levels" / "inselreich.lev"))
            GTEST_SKIP() << "no data set in " << bundled;
        scratch.emplace(std::vector<std::filesystem::path>{bundled});
        program = std::make_unique<editor::EditorProgram>(std::vector<std::string>{scratch->path().string()},
                                                          platform);
        view = std::make_unique<qtview::ProgramView>(*program, &platform);
        view->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->activations() > 0; }, 5000));
    }
    void TearDown() override {
        view.reset();
        program.reset();
    }
    editor::Tmain& main() { return program->main(); }
    forms::Form& landscape() { return program->form("landscape"); }

    TestPlatform platform;
    std::optional<testsupport::ScratchData> scratch;
    std::unique_ptr<editor::EditorProgram> program;
    std::unique_ptr<qtview::ProgramView> view;
};

} // namespace vallorn::testing
