// SPDX-License-Identifier: GPL-2.0-or-later
// A test fixture with the game program after a complete start-up on the
// small test data set (minimal, startup and game fixtures), its scripted
// platform writing to `output`.
#pragma once

#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vallorn::testsupport {

class GameWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program = std::make_unique<game::GameProgram>(std::vector<std::string>{root.string()}, platform);
        program->activate();
        ASSERT_TRUE(fmain().context().view.startupDone) << output.str();
    }

    game::Tfmain& fmain() const { return program->fmain(); }

    const ScratchData scratch{{"minimal", "startup", "game"}};
    const std::filesystem::path root = scratch.path();
    std::ostringstream output;
    platform::ScriptedPlatform platform{output};
    std::unique_ptr<game::GameProgram> program;
};

} // namespace vallorn::testsupport
