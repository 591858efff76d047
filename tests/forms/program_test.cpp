// SPDX-License-Identifier: GPL-2.0-or-later
// Programs: input routed through the dispatcher, closing, modal forms, timers.
#include "forms/program.h"
#include "platform/scripted_platform.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <typeinfo>

namespace {
using namespace vallorn::forms;

// Drives a program with two bare forms on a scripted platform that writes its messages to a string
// stream, and checks what input does to forms and controls. Tests add operations named after a
// control or the form plus an event, so that clicks, mouse actions, resizes and timers find them
// without a binding. An operation that throws is either reported as a data error, after which the
// program goes on, or ends the scripted run with a ScriptStop. The dispatcher's depth has to be
// back at zero after such a stop.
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
    // The order of these members matters: the platform takes the stream, the program takes the
    // platform, and main is read from the finished program. They are destroyed in the reverse
    // order.
    std::ostringstream out;
    vallorn::platform::ScriptedPlatform platform{out};
    TwoForms program{platform};
    Form& main = *program.main;
};

TEST_F(ProgramTest, ADataErrorIsShownAndTheNextEventStillRuns) {
    int refreshes = 0;
    program.dispatcher().addRefreshListener([&] { ++refreshes; });
    main.addOperation("badClick", "test operation",
                      [] { throw vallorn::ConversionError("'x' ist kein g\xFCltiger Integerwert"); });
    main.addOperation("fileClick", "test operation", [] { throw vallorn::FileError("Datei fehlt"); });
    main.addOperation("dataClick", "test operation", [] { throw vallorn::DataError("Teiler 0"); });
    // A plain std::runtime_error is treated like the program's own data errors, so it is shown and
    // does not stop the run.
    main.addOperation("diskClick", "test operation", [] { throw std::runtime_error("Platte voll"); });
    for (const char* operation : {"badClick", "fileClick", "dataClick", "diskClick"})
        EXPECT_FALSE(program.runOperation(main, operation)) << operation;
    // The thrown text holds ü as the single CP1252 byte FC; the output has the UTF-8 pair C3 BC.
    EXPECT_EQ(out.str(), "error: 'x' ist kein g\xC3\xBCltiger Integerwert\nerror: Datei fehlt\n"
                         "error: Teiler 0\nerror: Platte voll\n");
    // One refresh for each operation, although all four failed.
    EXPECT_EQ(refreshes, 4);
}

TEST_F(ProgramTest, AProgrammingErrorStopsAScriptedRunWithItsMessage) {
    main.addOperation("rangeClick", "test operation", [] { throw std::out_of_range("Index 9 von 3"); });
    main.addOperation("logicClick", "test operation", [] { throw std::logic_error("Invariante verletzt"); });
    // The last two operations throw nothing themselves: the form's own lookup throws for an
    // unknown name, and its message names the form.
    main.addOperation("typoClick", "test operation", [&] { main.call("efigurenClick"); });
    main.addOperation("controlClick", "test operation", [&] { main.control("cdip2"); });
    const struct {
        const char* operation;
        const char* message;
    } cases[] = {
        {"rangeClick", "Index 9 von 3"},
        {"logicClick", "Invariante verletzt"},
        {"typoClick", "no operation efigurenClick in main"},
        {"controlClick", "no control cdip2 in main"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, since the comparison below is with the whole output.
        out.str("");
        try {
            program.runOperation(main, c.operation);
            // Reached only when runOperation returns, which would mean that the script carries on
            // after a slip.
            ADD_FAILURE() << c.operation << " went on";
        } catch (const vallorn::platform::ScriptStop& stop) {
            EXPECT_EQ(stop.exitStatus, vallorn::platform::kInternalErrorStatus);
            EXPECT_EQ(stop.message, std::string("Interner Fehler: ") + c.message);
        }
        EXPECT_EQ(out.str(), std::string("internal error: ") + c.message + "\n");
        // The exception left the operation through the dispatcher, which must still count its way
        // back to zero for the next case.
        EXPECT_EQ(program.dispatcher().depth(), 0);
    }
}

// The game's platforms keep the default: a dialog that says so, and the game goes on.
struct GoesOnPlatform : vallorn::platform::ScriptedPlatform {
    using ScriptedPlatform::ScriptedPlatform;
    // The qualified call skips ScriptedPlatform's own version, which throws ScriptStop, and runs
    // the base version, which returns. Its message still comes out through the scripted dialogs,
    // hence the "dialog: error:" in the expected text.
    void showInternalError(std::string_view message) override { Platform::showInternalError(message); }
};

TEST(ProgramErrors, InTheGameAProgrammingErrorShowsTheInternalErrorDialogAndTheGameGoesOn) {
    std::ostringstream out;
    GoesOnPlatform platform(out);
    TwoForms program(platform);
    int runs = 0;
    program.main->addOperation("slipClick", "test operation", [] { throw std::out_of_range("kaputt"); });
    program.main->addOperation("okClick", "test operation", [&] { ++runs; });
    // The slip ends only its own operation, reported by the false result; the next operation on
    // the same form runs as usual.
    EXPECT_FALSE(program.runOperation(*program.main, "slipClick"));
    EXPECT_TRUE(program.runOperation(*program.main, "okClick"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(out.str(),
              "dialog: error: Interner Fehler: kaputt\nDas ist ein Fehler im Programm, nicht in den "
              "Spieldaten. Die letzte Aktion wurde abgebrochen, das Spiel l\xC3\xA4uft weiter.\n");
}

TEST(ProgramErrors, CodeThatCatchesErrorsItselfReportsThemByKind) {
    const struct {
        // An exception_ptr lets one table hold errors of different types without slicing them.
        // Rethrowing gives the handler below the original dynamic type, which decides the kind.
        std::exception_ptr error;
        ErrorKind kind;
    } cases[] = {
        {std::make_exception_ptr(vallorn::ConversionError("x")), ErrorKind::Data},
        {std::make_exception_ptr(vallorn::FileError("x")), ErrorKind::Data},
        {std::make_exception_ptr(vallorn::DataError("x")), ErrorKind::Data},
        {std::make_exception_ptr(std::runtime_error("x")), ErrorKind::Data},
        {std::make_exception_ptr(std::out_of_range("x")), ErrorKind::Programming},
        {std::make_exception_ptr(std::invalid_argument("x")), ErrorKind::Programming},
        {std::make_exception_ptr(std::logic_error("x")), ErrorKind::Programming},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        vallorn::platform::ScriptedPlatform platform(out);
        try {
            std::rethrow_exception(c.error);
        } catch (const std::exception& error) {
            // The standard types show the dividing line: out_of_range and invalid_argument derive
            // from std::logic_error and count as programming errors, while runtime_error counts as
            // data.
            EXPECT_EQ(errorKind(error), c.kind) << typeid(error).name();
            if (c.kind == ErrorKind::Data) {
                reportError(platform, error);
                EXPECT_EQ(out.str(), "error: x\n");
            } else {
                // The scripted platform prints the message before it throws, so the output can be
                // compared even though reportError does not return.
                EXPECT_THROW(reportError(platform, error), vallorn::platform::ScriptStop);
                EXPECT_EQ(out.str(), "internal error: x\n");
            }
        }
    }
}

TEST_F(ProgramTest, AScriptStopPassesThroughTheDispatcher) {
    // No answer is queued, so confirm throws ScriptStop from inside the operation. The dispatcher
    // has to let it out, not turn it into a reported error and a false result.
    main.addOperation("askClick", "test operation", [&] { platform.confirm("Wirklich?"); });
    EXPECT_THROW(program.runOperation(main, "askClick"), vallorn::platform::ScriptStop);
    EXPECT_EQ(program.dispatcher().depth(), 0);
}

TEST_F(ProgramTest, UserClicksToggleBoxesAndIgnoreDisabledOrHiddenControls) {
    Control& panel = main.add(ControlKind::GroupBox, "panel");
    // The box is a child of the panel, so hiding the panel alone must put it out of the user's
    // reach.
    Control& box = main.add(ControlKind::CheckBox, "box", &panel);
    int clicks = 0;
    main.addOperation("boxClick", "test operation", [&] { ++clicks; });
    program.click(box);
    EXPECT_TRUE(box.checked());
    panel.hide();
    program.click(box);
    // Shown again first, so that being disabled is the only thing left to block the third click.
    panel.show();
    box.setEnabled(false);
    program.click(box);
    EXPECT_TRUE(box.checked());
    // The count is needed beside the check mark: if both blocked clicks had got through, the box
    // would have been toggled twice more and would be checked again.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ProgramTest, MouseClickRunsDownClickUpWithTheReleasedButtonNoLongerHeld) {
    std::string log;
    Control& image = main.add(ControlKind::Image, "img");
    main.addMouseOperation("imgMouseDown", "test operation",
                           [&](const MouseArgs& m) { log += "down" + std::to_string(m.right) + " "; });
    main.addMouseOperation("imgMouseUp", "test operation",
                           [&](const MouseArgs& m) { log += "up" + std::to_string(m.right) + " "; });
    main.addOperation("imgClick", "test operation", [&] { log += "click "; });
    main.addOperation("imgDblClick", "test operation", [&] { log += "dbl "; });
    MouseArgs args;
    // The button field says which button the action is about, the right flag whether it is held
    // down. The flag is set here as for a press; the program has to clear it for each release.
    args.button = MouseButton::Right;
    args.right = true;
    program.mouse(main, &image, MouseAction::DblClick, args);
    // One DblClick action is played as the whole sequence of a real double click: press, click and
    // release, then the double click event in place of a second click, with its own press and
    // release. A press logs right as 1, a release as 0.
    EXPECT_EQ(log, "down1 click up0 dbl down1 up0 ");
}

TEST_F(ProgramTest, ClosingAsksFirstAndTheMainFormEndsTheProgram) {
    // Captured by reference, so the same query refuses the first two attempts and permits the
    // third.
    bool allow = false;
    std::vector<CloseRequest> asked;
    main.addCloseQuery("FormCloseQuery", "test operation", [&](bool& canClose, CloseRequest request) {
        asked.push_back(request);
        canClose = allow;
    });
    main.show();
    // The frame's close is the player's; a close in the code is the program's.
    program.requestClose(main);
    // A refused close returns false and leaves the form as it was. The request handed to the query
    // tells the two ways of closing apart.
    EXPECT_FALSE(main.close());
    EXPECT_EQ(asked, (std::vector<CloseRequest>{CloseRequest::Player, CloseRequest::Program}));
    EXPECT_TRUE(main.visible());
    EXPECT_FALSE(program.terminated());
    allow = true;
    // Now the query agrees: the form is hidden and, because it is the main form, the program is
    // terminated as well.
    program.requestClose(main);
    EXPECT_FALSE(main.visible());
    EXPECT_TRUE(program.terminated());
}

TEST_F(ProgramTest, AResizeSetsTheClientSizeAndRunsFormResizeOnlyWhenTheSizeChanged) {
    // Set before FormResize exists, so this size cannot appear among the recorded ones.
    main.setBounds(5, 6, 640, 480);
    std::vector<std::string> seen;
    main.addOperation("FormResize", "test operation", [&] {
        seen.push_back(std::to_string(main.width()) + "x" + std::to_string(main.height()));
    });
    program.resize(main, 800, 600);
    program.resize(main, 800, 600);
    program.resize(main, 1920, 1080);
    // The second 800 by 600 changes nothing and runs nothing. The handler reads the form's size
    // itself, so the new size must be stored before it runs.
    EXPECT_EQ(seen, (std::vector<std::string>{"800x600", "1920x1080"}));
    // A resize concerns the size only; the position given to setBounds stays.
    EXPECT_EQ(main.left(), 5);
    EXPECT_EQ(main.top(), 6);
}

TEST_F(ProgramTest, TheFullScreenKeyRunsTheFormsHandlerWhenItHasOne) {
    EXPECT_TRUE(program.toggleFullScreen(main)); // no handler: nothing happens
    int toggled = 0;
    main.addOperation("FormToggleFullScreen", "test operation", [&] { ++toggled; });
    program.toggleFullScreen(main);
    EXPECT_EQ(toggled, 1);
}

TEST_F(ProgramTest, WithoutAHostAModalFormEndsCancelled) {
    // With nothing to run the dialog, showModal must return at once, because no input could ever
    // close it.
    EXPECT_EQ(program.dialog->showModal(), mrCancel);
    EXPECT_FALSE(program.dialog->visible());
}

TEST_F(ProgramTest, OnlyEnabledTimersFire) {
    // The timers add 1 and 10, so the sum tells which of them ran: 10 is t2 alone, 11 would be
    // both.
    int fired = 0;
    main.add(ControlKind::Timer, "t1").setEnabled(false);
    main.add(ControlKind::Timer, "t2");
    main.addOperation("t1Timer", "test operation", [&] { fired += 1; });
    main.addOperation("t2Timer", "test operation", [&] { fired += 10; });
    program.fireTimers();
    EXPECT_EQ(fired, 10);
}

} // namespace

namespace {

TEST_F(ProgramTest, MenuItemsToggleOrCheckTheirGroupWhenClicked) {
    Control& menu = main.add(ControlKind::MainMenu, "menu");
    Control& options = main.add(ControlKind::MenuItem, "options", &menu);
    Control& spray = main.add(ControlKind::MenuItem, "spray", &options).setAutoCheck(true);
    Control& plain = main.add(ControlKind::MenuItem, "plain", &options);
    // The two radio items share group index 1, so checking one takes the mark from the other.
    Control& first = main.add(ControlKind::MenuItem, "first", &options)
                         .setAutoCheck(true)
                         .setRadioItem(true)
                         .setGroupIndex(1);
    Control& second = main.add(ControlKind::MenuItem, "second", &options)
                          .setAutoCheck(true)
                          .setRadioItem(true)
                          .setGroupIndex(1);
    // Checked beforehand, so that the click on second has a mark to take away.
    first.setChecked(true);
    // A plain item without an operation would be a dead entry: marked as one on purpose.
    program.markNoAction(plain);
    std::vector<std::string> seen;
    // The operations record the state they find, which shows that an item changes its mark before
    // its operation runs.
    main.addOperation("sprayClick", "test operation",
                      [&] { seen.push_back(spray.checked() ? "spray on" : "spray off"); });
    main.addOperation("secondClick", "test operation",
                      [&] { seen.push_back(first.checked() ? "first" : "second"); });
    program.click(spray);
    program.click(spray);
    program.click(plain);
    program.click(second);
    program.click(second); // a radio item stays checked
    // spray goes on and off again. The second click on second changes no mark but still runs the
    // operation, hence two equal entries.
    EXPECT_EQ(seen, (std::vector<std::string>{"spray on", "spray off", "second", "second"}));
    EXPECT_FALSE(plain.checked());
    EXPECT_FALSE(first.checked());
    EXPECT_TRUE(second.checked());
}

// A click that neither runs an operation nor changes the control by itself
// is a wiring slip, reported as a programming error; the rest click quietly.
TEST_F(ProgramTest, AClickWithNothingBehindItIsAProgrammingError) {
    Control& menu = main.add(ControlKind::MainMenu, "menu");
    Control& level = main.add(ControlKind::MenuItem, "level", &menu);
    // This item below level is what makes a click on level harmless, while leaf has neither items
    // nor an operation and is dead.
    main.add(ControlKind::MenuItem, "leaf", &level);
    main.add(ControlKind::MenuItem, "sep", &level).setCaption("-");
    main.add(ControlKind::MenuItem, "auto", &level).setAutoCheck(true);
    main.add(ControlKind::MenuItem, "bound", &level);
    // The binding may come before its operation exists, because the name is looked up only when
    // the event fires.
    main.bindEvent(&main.control("bound"), Event::Click, "boundOperation");
    main.addOperation("boundOperation", "test operation", [] {});
    main.add(ControlKind::Button, "plain");
    main.add(ControlKind::Button, "handled");
    main.addOperation("handledClick", "test operation", [] {});
    main.add(ControlKind::Button, "pressed");
    // A mouse handler is enough to make a button live, although the click itself then runs no
    // operation.
    main.addMouseOperation("pressedMouseDown", "test operation", [](const MouseArgs&) {});
    main.add(ControlKind::Button, "closes").setModalResult(mrOk);
    main.add(ControlKind::Button, "marked");
    program.markNoAction(main.control("marked"));
    main.add(ControlKind::PictureButton, "picture");
    main.add(ControlKind::SpeedButton, "speed");
    // A group index lets a speed button stay down, so a click changes it without an operation;
    // speed, which has none, is dead.
    main.add(ControlKind::SpeedButton, "stays").setGroupIndex(2);
    main.add(ControlKind::CheckBox, "box");
    main.add(ControlKind::RadioButton, "radio");
    main.add(ControlKind::Label, "label");
    main.add(ControlKind::Panel, "panel");
    main.add(ControlKind::Button, "hidden").hide();
    // dead means that the click must be reported, runs that it runs one operation. With both false
    // the click passes quietly.
    const struct {
        const char* control;
        bool dead;
        bool runs;
    } cases[] = {
        {"level", false, false},  {"leaf", true, false},     {"sep", false, false},
        {"auto", false, false},   {"bound", false, true},    {"plain", true, false},
        {"handled", false, true}, {"pressed", false, false}, {"closes", false, false},
        {"marked", false, false}, {"picture", true, false},  {"speed", true, false},
        {"stays", false, false},  {"box", false, false},     {"radio", false, false},
        {"label", false, false},  {"panel", false, false},
    };
    for (const auto& c : cases) {
        Control& control = main.control(c.control);
        // True for controls whose click depends on an operation, whether or not they have one; so
        // it covers the dead cases and the running ones.
        EXPECT_EQ(program.clickNeedsOperation(control), c.dead || c.runs) << c.control;
        out.str("");
        // A running total over the whole program, so each case compares the difference.
        const std::uint64_t before = program.operationsRun();
        bool stopped = false;
        try {
            program.click(control);
        } catch (const vallorn::platform::ScriptStop& stop) {
            stopped = true;
            EXPECT_EQ(stop.message,
                      std::string("Interner Fehler: a click on main.") + c.control + " runs no operation");
        }
        EXPECT_EQ(stopped, c.dead) << c.control;
        EXPECT_EQ(program.operationsRun() - before, c.runs ? 1u : 0u) << c.control;
    }
    // A user cannot reach a hidden button: clicking it does nothing at all.
    EXPECT_TRUE(program.click(main.control("hidden")));
}

TEST_F(ProgramTest, AnUpDownStepRunsItsChangeAndThenItsClick) {
    Control& updown = main.add(ControlKind::UpDown, "UpDown1").setRange(5, 77);
    std::vector<std::string> seen;
    main.addOperation("UpDown1Change", "test operation",
                      [&] { seen.push_back("change " + std::to_string(updown.position())); });
    main.addOperation("UpDown1Click", "test operation",
                      [&] { seen.push_back("click " + std::to_string(updown.position())); });
    // Setting the position in code records nothing; only the changed call stands for the user's
    // step and runs both operations, each seeing 12.
    updown.setPosition(12);
    EXPECT_TRUE(program.changed(updown));
    EXPECT_EQ(seen, (std::vector<std::string>{"change 12", "click 12"}));
}

} // namespace

// Although it stands outside the unnamed namespace, this test still finds the fixture and the
// names of vallorn::forms, because using-directives carry over from one namespace to the next.
TEST_F(ProgramTest, AScrollPositionStaysInsideTheVisibleControlsLessTheClient) {
    main.setAutoScroll(true);
    main.setBounds(0, 0, 200, 100);
    main.add(ControlKind::Image, "picture").setBounds(10, 20, 500, 300);
    // If the hidden picture counted, the limits would be 1800 and 1900, and the position 400, 400
    // below would not be cut.
    main.add(ControlKind::Image, "hidden").setBounds(0, 0, 2000, 2000).hide();
    struct Case {
        int left, top, expectedLeft, expectedTop;
    };
    // The extent is 510 x 320: at most 310 x 220 to scroll.
    const Case cases[] = {{50, 60, 50, 60}, {-5, -1, 0, 0}, {400, 400, 310, 220}, {310, 220, 310, 220}};
    // The last case leaves the form at 310, 220, which the steps after the loop start from.
    for (const Case& c : cases) {
        main.setScrollPosition(c.left, c.top);
        EXPECT_EQ(main.scrollLeft(), c.expectedLeft) << c.left;
        EXPECT_EQ(main.scrollTop(), c.expectedTop) << c.top;
    }
    // A smaller extent keeps what is left to scroll.
    main.control("picture").setBounds(0, 0, 250, 100);
    // Setting the position to itself applies the new limits: 250 - 200 = 50 across and 100 - 100 =
    // 0 down.
    main.setScrollPosition(main.scrollLeft(), main.scrollTop());
    EXPECT_EQ(main.scrollLeft(), 50);
    EXPECT_EQ(main.scrollTop(), 0);
}
