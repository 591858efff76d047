// SPDX-License-Identifier: GPL-2.0-or-later
// The menu panels reach the controls they keep: the way between the main
// menu and its panels, the stored option boxes (two of them on the setup
// panel) through options.dat and back, and the debug box with its memo.
#include "data/options_file.h"
#include "forms/program.h"
#include "tests/gamescreen/game_window_fixture.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

class MenuPanels : public vallorn::testsupport::GameWindowTest {
  protected:
    bool visible(const char* control) const { return fmain().control(control).visible(); }
};

// Each step shows one panel and hides the one it came from; the main menu is
// where every way starts and ends.
TEST_F(MenuPanels, EachButtonShowsItsPanelAndHidesTheOneItLeaves) {
    struct Step {
        const char* operation;
        const char* shown;
        const char* hidden;
    };
    const Step steps[] = {
        {"ok1Click", "xhmenu", "xDesinerInfo"},     {"binfoClick", "xDesinerInfo", "xhmenu"},
        {"ok1Click", "xhmenu", "xDesinerInfo"},     {"beinzelClick", "xeinzel", "xhmenu"},
        {"bback1Click", "xhmenu", "xeinzel"},       {"boptionsClick", "xoptions", "xhmenu"},
        {"ok2Click", "xhmenu", "xoptions"},         {"beinzelClick", "xeinzel", "xhmenu"},
        {"bback1Click", "xhmenu", "xeinzel"},       {"binfoClick", "xDesinerInfo", "xhmenu"},
    };
    for (const Step& step : steps) {
        fmain().call(step.operation);
        EXPECT_TRUE(visible(step.shown)) << step.operation << " " << step.shown;
        EXPECT_FALSE(visible(step.hidden)) << step.operation << " " << step.hidden;
    }

    fmain().control("xinitialgame").show();
    fmain().call("bback2Click");
    EXPECT_TRUE(visible("xhmenu"));
    EXPECT_FALSE(visible("xinitialgame"));
}

// Every stored box, alone ticked, is written to its own line of options.dat
// and comes back alone: the two map boxes of the setup panel as much as the options
// panel's own.
TEST_F(MenuPanels, EveryStoredBoxGoesToOptionsDatAndBackAlone) {
    const auto tickOnly = [&](std::string_view name) {
        for (const vallorn::OptionBox& box : vallorn::kOptionBoxes)
            fmain().control(box.name).setChecked(box.name == name);
    };
    const vallorn::LineStore& written = fmain().context().tables.options;
    for (const vallorn::OptionBox& stored : vallorn::kOptionBoxes) {
        tickOnly(stored.name);
        fmain().call("speicheroptClick");
        for (std::size_t i = 0; i < vallorn::kOptionCount; ++i) {
            const char* line = vallorn::kOptionBoxes[i].name == stored.name ? "1" : "0";
            EXPECT_EQ(written.Get(static_cast<int>(i) + 1), line) << stored.name << " stored, line " << i + 1;
        }
        tickOnly("");
        fmain().call("ladeoptiClick");
        for (const vallorn::OptionBox& box : vallorn::kOptionBoxes)
            EXPECT_EQ(fmain().control(box.name).checked(), box.name == stored.name)
                << stored.name << " stored, " << box.name;
    }
}

TEST_F(MenuPanels, TheDebugBoxShowsTheDebugMemoWhileTicked) {
    for (const bool ticked : {true, false, true}) {
        fmain().control("cdebug").setChecked(ticked);
        fmain().call("cdebugClick");
        EXPECT_EQ(visible("mdebug"), ticked);
    }
}

} // namespace
