// SPDX-License-Identifier: GPL-2.0-or-later
// Every menu item, button and box a user can click in the editor, clicked
// through its Qt widget or menu action: the main window with its menus, the
// map window with its popup menu, and each dialog the menus and buttons open
// (the modal ones too). Each click runs an operation or changes the control
// itself; a click with nothing behind it fails the test.
#include "control_walk.h"

#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "qtview/form_window.h"
#include "text/cp1252.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

// Hands walkState a factory instead of a running editor, so the walk starts its own editor for a
// state. From there control passes through the state's setup function, which uses choose,
// clickMain or levelOpen to open windows, and the names of the clicked controls come back for the
// test to check.
std::unique_ptr<WalkSession> startEditor() {
    return startSession([](std::vector<std::string> args, platform::Platform& platform) {
        return std::make_unique<editor::EditorProgram>(std::move(args), platform);
    });
}

forms::Form& mainForm(WalkSession& session) {
    return session.program->mainForm();
}

// Chooses the menu item of a form's window, as the user does.
void choose(WalkSession& session, std::string_view form, std::string_view item) {
    forms::Form& owner = session.program->form(form);
    // The lookup goes from form to Qt window to the QAction bound to the control, so a menu item
    // without a bound action fails here. A failed ASSERT leaves only this helper; the caller runs
    // on.
    qtview::FormWindow* window = session.view->window(owner);
    ASSERT_NE(window, nullptr) << form;
    QAction* action = window->binder().action(owner.control(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
}

void clickMain(WalkSession& session, std::string_view button) {
    QWidget* target = session.view->widget(mainForm(session), button);
    ASSERT_NE(target, nullptr) << button;
    QTest::mouseClick(target, Qt::LeftButton);
}

// The bundled island level, opened with "Öffnen".
void levelOpen(WalkSession& session) {
    // The answer has to be queued before the menu item is chosen, because the open dialog takes it
    // while the click is still being handled. The path is converted to cp1252 first.
    session.platform.answers.push_back(
        text::utf8ToCp1252((session.scratch->path() / "levels" / "inselreich.lev").string()));
    choose(session, "main", "ffne1");
    ASSERT_TRUE(session.program->form("landscape").visible());
}

TEST(EditorControlWalk, EveryReachableControlOfEveryWindowRunsAnOperation) {
    const fs::path data = testsupport::builtGameData();
    if (!fs::exists(data / "levels" / "inselreich.lev")) GTEST_SKIP() << "no data set in " << data;
    const auto none = [](WalkSession&) {};
    // Builds a setup function from a button name. The inner lambda copies the pointer, since a
    // reference to the parameter would dangle once the outer lambda has returned; the string
    // literals themselves live for the whole run.
    const auto dialog = [](const char* button) {
        return [button](WalkSession& session) {
            levelOpen(session);
            clickMain(session, button);
        };
    };
    const auto menuDialog = [](const char* item) {
        return [item](WalkSession& session) {
            levelOpen(session);
            choose(session, "main", item);
        };
    };
    // A row gives a name, a setup function, the windows to walk after it, and then an opener with
    // the dialogs it leads to. Rows use either the window list or the opener, so the other part
    // stays empty. A third element in a window entry prepares that form, such as turning to a tab
    // page.
    const WalkState states[] = {
        {"main window", none, {{"main", ""}}, {}, {}},
        {"main window with a level", levelOpen, {{"main", ""}, {"landscape", ""}}, {}, {}},
        {"description", dialog("Button3"), {{"levdecr", ""}}, {}, {}},
        {"win conditions", dialog("Button4"), {{"wingame", ""}}, {}, {}},
        {"player settings", dialog("Button5"), {{"playerconf", ""}}, {}, {}},
        {"level test", menuDialog("Test1"), {{"testlev", ""}}, {}, {}},
        {"info", menuDialog("Info1"), {{"info", ""}}, {}, {}},
        {"renderer",
         [](WalkSession& session) {
             QWidget& client = session.view->window(mainForm(session))->client();
             // The double click lands two pixels inside the bottom right corner: a client area of
             // 200 by 100 is hit at (198, 98).
             QTest::mouseDClick(&client, Qt::LeftButton, {}, QPoint(client.width() - 2, client.height() - 2));
         },
         {{"ge2", ""}},
         {},
         {}},
        {"new level",
         none,
         {},
         [](WalkSession& session) { choose(session, "main", "Neu1"); },
         {{"neulev", ""}}},
        {"cell properties",
         levelOpen,
         {},
         [](WalkSession& session) { choose(session, "landscape", "Eigenschaften1"); },
         {{"eigein", ""}}},
        {"cell properties, building page",
         levelOpen,
         {},
         [](WalkSession& session) { choose(session, "landscape", "Eigenschaften1"); },
         {{"eigein", "",
           [](WalkSession& session, forms::Form& form) { clickTab(session, form, "PageControl1", 2); }}}},
        {"town extensions",
         levelOpen,
         {},
         [](WalkSession& session) { choose(session, "landscape", "Eigenschaften1"); },
         {{"eigein", "Button1",
           [](WalkSession& session, forms::Form& form) {
               // A city on the hex: the town controls with "Ändern" appear.
               clickTab(session, form, "PageControl1", 2);
               QWidget* city = session.view->widget(form, "RadioButton4");
               ASSERT_NE(city, nullptr);
               // Aims near the left edge instead of the widget's centre, which mouseClick would
               // take by default. At a height of 17 the point is (6, 8).
               QTest::mouseClick(city, Qt::LeftButton, {}, QPoint(6, city->height() / 2));
           }},
          {"cityed", ""}}},
        {"technologies",
         dialog("Button5"),
         {},
         [](WalkSession& session) {
             // The setup has already opened "playerconf" through Button5, so its widget can be
             // looked up here.
             QWidget* target = session.view->widget(session.program->form("playerconf"), "Button1");
             ASSERT_NE(target, nullptr);
             QTest::mouseClick(target, Qt::LeftButton);
         },
         {{"tecnoed", ""}}},
    };
    // Keyed by state name, so two rows with the same name would overwrite each other's result.
    std::map<std::string, std::vector<std::string>> clicked;
    for (const WalkState& state : states) {
        clicked[state.name] = walkState(startEditor, state);
        // EXPECT rather than ASSERT, so one state with no clicks does not keep the remaining
        // states from being walked.
        EXPECT_FALSE(clicked[state.name].empty()) << state.name;
    }
    // The walk reaches what it is meant to reach.
    const struct {
        const char* state;
        const char* control;
    } samples[] = {
        {"main window", "main.NGTundSpeichern1"},
        {"main window with a level", "landscape.Eigenschaften1"},
        {"win conditions", "wingame.RadioButton2"},
        {"player settings", "playerconf.Button3"},
        {"renderer", "ge2.Render"},
        {"new level", "neulev.BitBtn1"},
        {"cell properties, building page", "eigein.RadioButton5"},
        {"technologies", "tecnoed.BitBtn1"},
        {"town extensions", "cityed.BitBtn1"},
    };
    for (const auto& sample : samples) {
        // The name must match a row of the table exactly. A misspelled one makes operator[] insert
        // an empty list, and the search below then fails.
        const std::vector<std::string>& names = clicked[sample.state];
        EXPECT_NE(std::find(names.begin(), names.end(), sample.control), names.end())
            << sample.state << ": " << sample.control;
    }
}

} // namespace
} // namespace vallorn::testing
