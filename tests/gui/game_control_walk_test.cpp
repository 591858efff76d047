// SPDX-License-Identifier: GPL-2.0-or-later
// Every button, speed button and box a player can click in the game window,
// clicked through its Qt widget in each screen: the info panel, the main menu,
// the setup panel, the options, a running game's side bar and resource bar,
// and the game menu. Each click runs an operation or changes the control
// itself; a click with nothing behind it fails the test.
#include "control_walk.h"

#include "document/sections.h"
#include "game/fmain/map_view.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "qtview/form_window.h"
#include "qtview/map_canvas.h"
#include "text/delphi.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<WalkSession> startGame() {
    return startSession(
        [](std::vector<std::string> args, platform::Platform& platform) {
            return std::make_unique<game::GameProgram>(std::move(args), platform);
        },
        [](WalkSession& session) {
            session.view->attachMapCanvas(session.program->mainForm(), "xmap", "iland");
        });
}

void click(WalkSession& session, std::string_view name) {
    QWidget* target = session.view->widget(session.program->mainForm(), name);
    ASSERT_NE(target, nullptr) << name;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
}

void mainMenu(WalkSession& session) {
    click(session, "ok1");
}

void setup(WalkSession& session) {
    mainMenu(session);
    click(session, "beinzel");
}

void options(WalkSession& session) {
    mainMenu(session);
    click(session, "boptions");
}

// The duel started from the setup panel, the first player's turn.
void running(WalkSession& session) {
    setup(session);
    auto* levels =
        dynamic_cast<QListWidget*>(session.view->widget(session.program->mainForm(), "FileListBox1"));
    ASSERT_NE(levels, nullptr);
    const QList<QListWidgetItem*> duel = levels->findItems(QStringLiteral("duell.lev"), Qt::MatchExactly);
    ASSERT_EQ(duel.size(), 1);
    QListWidgetItem* item = duel.front();
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, {}, levels->visualItemRect(item).center());
    click(session, "bgamestart1");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return session.program->mainForm().state("mapInputEnabled") == "1"; }, 5000));
}

void gameMenu(WalkSession& session) {
    running(session);
    click(session, "egmenu");
}

// A left press on the map inside the hex (x, y), as the player selects it.
void selectHex(WalkSession& session, std::int64_t x, std::int64_t y) {
    auto& fmain = static_cast<game::Tfmain&>(session.program->mainForm());
    const game::GameContext& context = fmain.context();
    const sections::MapDimensions map = sections::mapDimensions(context.level);
    const game::PickGeometry geometry{context.view.mapLeft, context.view.mapTop, map.tileWidth,
                                      map.tileHeight, fmain.control("xresourc").height()};
    std::vector<QPoint> hits;
    for (int py = 0; py < fmain.height(); py += 2)
        for (int px = 0; px < fmain.width(); px += 2)
            if (game::pickMapPosition(geometry, px, py) == sections::MapPosition{x, y})
                hits.emplace_back(px, py);
    ASSERT_FALSE(hits.empty());
    qtview::MapCanvas* canvas = session.view->window(fmain)->mapCanvas();
    ASSERT_NE(canvas, nullptr);
    const QPoint at = hits[hits.size() / 2] - canvas->pos();
    QTest::mousePress(canvas, Qt::LeftButton, {}, at);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
    ASSERT_EQ(fmain.state("selectedX"), text::zeropad(x, 2));
    ASSERT_EQ(fmain.state("selectedY"), text::zeropad(y, 2));
}

// A running game's panel, opened with its side-bar button.
std::function<void(WalkSession&)> sideBar(const char* button) {
    return [button](WalkSession& session) {
        running(session);
        click(session, button);
    };
}

TEST(GameControlWalk, EveryReachableControlOfEveryScreenRunsAnOperation) {
    const fs::path data = testsupport::builtGameData();
    if (!fs::exists(data / "levels" / "duell.lev")) GTEST_SKIP() << "no data set in " << data;
    const WalkState states[] = {
        {"info panel", [](WalkSession&) {}, {{"fmain", "xDesinerInfo"}}, {}, {}},
        {"main menu", mainMenu, {{"fmain", "xhmenu"}}, {}, {}},
        {"setup panel", setup, {{"fmain", "xeinzel"}}, {}, {}},
        {"options", options, {{"fmain", "xoptions"}}, {}, {}},
        {"running game", running, {{"fmain", "xgmenu"}, {"fmain", "xresourc"}}, {}, {}},
        {"game menu", gameMenu, {{"fmain", "xgoptions"}}, {}, {}},
        {"game options",
         [](WalkSession& session) {
             gameMenu(session);
             click(session, "boptions2");
         },
         {{"fmain", "xoptions"}},
         {},
         {}},
        {"diplomacy", sideBar("ediploma"), {{"fmain", "xdiplo"}}, {}, {}},
        {"trade", sideBar("ehandel"), {{"fmain", "xhandel"}}, {}, {}},
        {"research", sideBar("eforsch"), {{"fmain", "xerforschung"}}, {}, {}},
        {"objectives", sideBar("eauftrag"), {{"fmain", "xauftrag"}}, {}, {}},
        {"city",
         [](WalkSession& session) {
             running(session);
             selectHex(session, 1, 12); // the first player's city
             click(session, "estadt");
         },
         {{"fmain", "xstadt"}},
         {},
         {}},
        {"troop dialog",
         [](WalkSession& session) {
             running(session);
             selectHex(session, 0, 11); // the first player's first troop
             click(session, "etruppe");
         },
         {{"fmain", "xeinh"}},
         {},
         {}},
    };
    std::map<std::string, std::vector<std::string>> clicked;
    for (const WalkState& state : states) {
        clicked[state.name] = walkState(startGame, state);
        EXPECT_FALSE(clicked[state.name].empty()) << state.name;
    }
    // The walk reaches what it is meant to reach.
    const struct {
        const char* state;
        const char* control;
    } samples[] = {
        {"info panel", "fmain.ok1"},          {"main menu", "fmain.bende"},
        {"setup panel", "fmain.bgamestart1"}, {"options", "fmain.cdebug"},
        {"running game", "fmain.erbeenden"},  {"game menu", "fmain.bsave1"},
        {"game options", "fmain.ok2"},        {"diplomacy", "fmain.ok3"},
        {"trade", "fmain.ehandelokgold"},     {"research", "fmain.eerforschen"},
        {"objectives", "fmain.ok5"},
    };
    for (const auto& sample : samples) {
        const std::vector<std::string>& names = clicked[sample.state];
        EXPECT_NE(std::find(names.begin(), names.end(), sample.control), names.end())
            << sample.state << ": " << sample.control;
    }
}

} // namespace
} // namespace vallorn::testing
