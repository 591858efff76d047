// SPDX-License-Identifier: GPL-2.0-or-later
// Every control a user can click in the game and the editor, in every panel
// and dialog whether the GUI walks reach it or not, leads to an operation or
// changes by itself: none waits for the first click to report that nothing is
// behind it.
#include "editor/editor_program.h"
#include "forms/control_kinds.h"
#include "forms/program.h"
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

namespace {

namespace fs = std::filesystem;

// The clickable controls of every form of the started program that would
// run no operation when clicked.
std::vector<std::string> deadControls(vallorn::forms::Program& program) {
    std::vector<std::string> dead;
    for (const auto& form : program.forms())
        for (const auto& control : form->controls())
            if (program.clickNeedsOperation(*control) &&
                !form->handlerFor(control.get(), vallorn::forms::Event::Click))
                dead.push_back(form->name() + "." + control->name());
    return dead;
}

TEST(DeadControls, NoClickableControlOfEitherProgramRunsNothing) {
    const vallorn::testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
    std::ostringstream output;
    vallorn::platform::ScriptedPlatform platform{output};
    vallorn::game::GameProgram game({scratch.path().string()}, platform);
    game.activate();
    ASSERT_TRUE(game.fmain().context().view.startupDone) << output.str();
    EXPECT_EQ(deadControls(game), std::vector<std::string>{});

    vallorn::editor::EditorProgram editor({scratch.path().string()}, platform);
    editor.activate();
    EXPECT_EQ(deadControls(editor), std::vector<std::string>{});
}

} // namespace
