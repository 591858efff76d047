// Programs: input routed through the dispatcher, closing, modal forms, timers.
#include "forms/program.h"
#include "platform/scripted_platform.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
using namespace vallorn::forms;

class TwoForms : public Program {
  public:
    explicit TwoForms(vallorn::platform::Platform& platform) : Program("test", {}, platform) {
        main = &createForm<Form>("main", "Tmain");
        dialog = &createForm<Form>("dialog", "Tdialog");
    }
    Form* main;
    Form* dialog;
};

struct ProgramTest : ::testing::Test {
    std::ostringstream out;
    vallorn::platform::ScriptedPlatform platform{out};
    TwoForms program{platform};
    Form& main = *program.main;
};

TEST_F(ProgramTest, AnOperationErrorIsShownAndTheNextEventStillRuns) {
    int refreshes = 0;
    program.dispatcher().addRefreshListener([&] { ++refreshes; });
    main.addOperation("badClick",
                      [] { throw vallorn::ConversionError("'x' ist kein g\xFCltiger Integerwert"); });
    main.addOperation("slipClick", [] { throw std::out_of_range("kaputt"); });
    EXPECT_FALSE(program.runOperation(main, "badClick"));
    EXPECT_FALSE(program.runOperation(main, "slipClick"));
    EXPECT_EQ(out.str(), "error: 'x' ist kein g\xC3\xBCltiger Integerwert\nerror: kaputt\n");
    EXPECT_EQ(refreshes, 2);
}

TEST_F(ProgramTest, AScriptStopPassesThroughTheDispatcher) {
    main.addOperation("askClick", [&] { platform.confirm("Wirklich?"); });
    EXPECT_THROW(program.runOperation(main, "askClick"), vallorn::platform::ScriptStop);
    EXPECT_EQ(program.dispatcher().depth(), 0);
}

TEST_F(ProgramTest, UserClicksToggleBoxesAndIgnoreDisabledOrHiddenControls) {
    Control& panel = main.add(ControlKind::GroupBox, "panel");
    Control& box = main.add(ControlKind::CheckBox, "box", &panel);
    int clicks = 0;
    main.addOperation("boxClick", [&] { ++clicks; });
    program.click(box);
    EXPECT_TRUE(box.checked());
    panel.hide();
    program.click(box);
    panel.show();
    box.setEnabled(false);
    program.click(box);
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ProgramTest, MouseClickRunsDownClickUpWithTheReleasedButtonNoLongerHeld) {
    std::string log;
    Control& image = main.add(ControlKind::Image, "img");
    main.addMouseOperation("imgMouseDown",
                           [&](const MouseArgs& m) { log += "down" + std::to_string(m.right) + " "; });
    main.addMouseOperation("imgMouseUp",
                           [&](const MouseArgs& m) { log += "up" + std::to_string(m.right) + " "; });
    main.addOperation("imgClick", [&] { log += "click "; });
    main.addOperation("imgDblClick", [&] { log += "dbl "; });
    MouseArgs args;
    args.button = MouseButton::Right;
    args.right = true;
    program.mouse(main, &image, MouseAction::DblClick, args);
    EXPECT_EQ(log, "down1 click up0 dbl down1 up0 ");
}

TEST_F(ProgramTest, ClosingAsksFirstAndTheMainFormEndsTheProgram) {
    bool allow = false;
    main.addCloseQuery("FormCloseQuery", [&](bool& canClose) { canClose = allow; });
    main.show();
    program.requestClose(main);
    EXPECT_TRUE(main.visible());
    EXPECT_FALSE(program.terminated());
    allow = true;
    program.requestClose(main);
    EXPECT_FALSE(main.visible());
    EXPECT_TRUE(program.terminated());
}

TEST_F(ProgramTest, WithoutAHostAModalFormEndsCancelled) {
    EXPECT_EQ(program.dialog->showModal(), mrCancel);
    EXPECT_FALSE(program.dialog->visible());
}

TEST_F(ProgramTest, OnlyEnabledTimersFire) {
    int fired = 0;
    main.add(ControlKind::Timer, "t1").setEnabled(false);
    main.add(ControlKind::Timer, "t2");
    main.addOperation("t1Timer", [&] { fired += 1; });
    main.addOperation("t2Timer", [&] { fired += 10; });
    program.fireTimers();
    EXPECT_EQ(fired, 10);
}

} // namespace
