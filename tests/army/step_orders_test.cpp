// SPDX-License-Identifier: GPL-2.0-or-later
// The movement-point check through every order that moves a troop a step:
// the mouse order, the troop dialog's move and the troop dialog's merge.
// Each is refused with one point less than the step costs and carried out
// with exactly the cost, and each says so in its own words.
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "game/rules/document_lookups.h"
#include "game/rules/unit_terrain_rules.h"
#include "platform/scripted_platform.h"
#include "tests/support/scratch_data.h"
#include "text/delphi.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace vallorn::game {
namespace {

using sections::MapPosition;

enum class Order { Mouse, DialogMove, DialogMerge };

const char* orderName(Order order) {
    switch (order) {
    case Order::Mouse: return "mouse order";
    case Order::DialogMove: return "dialog move";
    case Order::DialogMerge: return "dialog merge";
    }
    return "?";
}

// The saved game truppe.sav of the army fixture, player 1 to move.
class StepOrders : public ::testing::Test {
  protected:
    void startGame() {
        program = std::make_unique<GameProgram>(std::vector<std::string>{scratch.path().string()}, platform);
        program->activate();
        ASSERT_TRUE(fmain().context().view.startupDone) << output.str();
        fmain().call("beinzelClick");
        fmain().setCheckedAndClick(fmain().control("csaved"), true);
        fmain().control("FileListBox1").chooseFile("truppe.sav");
        ASSERT_TRUE(program->runOperation(fmain(), "FileListBox1Click")) << output.str();
        ASSERT_TRUE(program->runOperation(fmain(), "bgamestart1Click")) << output.str();
        ASSERT_TRUE(fmain().context().view.mapInputEnabled) << output.str();
        ASSERT_EQ(fmain().context().game.currentPlayer, 1);
    }

    Tfmain& fmain() const { return program->fmain(); }
    int troopAt(MapPosition p) const { return rules::findarmy(rulesContext(fmain()), p); }
    std::int64_t stepCost(MapPosition to) const {
        return rules::movecost(rulesContext(fmain()), sections::terrainAt(fmain().context().level, to));
    }
    void setPoints(MapPosition troop, std::int64_t points) {
        const int entry = troopAt(troop);
        ASSERT_GE(entry, 0);
        fmain().context().level.Put(entry + sections::army::kMovementPoints, text::intToStr(points));
    }

    // Orders the troop on `from` one step to `to` (directly below it for the
    // dialog's orders).
    void order(Order how, MapPosition from, MapPosition to) {
        GameContext& context = fmain().context();
        context.game.selected = from;
        context.game.troopSelected = true;
        if (how == Order::Mouse) {
            context.game.target = to;
            fmain().call("armyMoveOrder");
            return;
        }
        fmain().call("etruppeClick");
        ASSERT_TRUE(fmain().control("xeinh").visible()) << output.str();
        fmain().control("raufunten").setChecked(true);
        fmain().call("eaufteilenClick");
    }

    std::string message() const { return fmain().control("lmess").caption(); }

    const testsupport::ScratchData scratch{{"minimal", "startup", "game", "army/base"}};
    std::ostringstream output;
    platform::ScriptedPlatform platform{output};
    std::unique_ptr<GameProgram> program;
};

struct StepCase {
    Order order;
    MapPosition from, to;
    const char* refused; // the order's message for too few points
    const char* done;    // its message for a step carried out
};

const StepCase kCases[] = {
    {Order::Mouse, {3, 2}, {3, 3}, "Die Einheit hat nicht mehr gen\xFCgend Bewegungspunkte",
     "Bewegung ausgef\xFChrt"},
    {Order::DialogMove, {3, 2}, {3, 4}, "Die Einheit hat nicht mehr gen\xFCgend Bewegungspunkte",
     "Bewegung ausgef\xFChrt"},
    {Order::DialogMerge, {1, 6}, {1, 8}, "Nicht gen\xFCgen Bewegungspunkte", "Einheiten zusammengef\xFCgt"},
};

TEST_F(StepOrders, OnePointLessThanTheCostIsRefused) {
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(orderName(c.order));
        startGame();
        const std::int64_t cost = stepCost(c.to);
        EXPECT_GT(cost, 0);
        setPoints(c.from, cost - 1);
        order(c.order, c.from, c.to);
        EXPECT_EQ(message(), c.refused);
        EXPECT_GE(troopAt(c.from), 0) << "the troop has left";
        if (c.order != Order::DialogMerge) {
            EXPECT_LT(troopAt(c.to), 0) << "a troop arrived";
        }
    }
}

TEST_F(StepOrders, ExactlyTheCostIsEnough) {
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(orderName(c.order));
        startGame();
        setPoints(c.from, stepCost(c.to));
        order(c.order, c.from, c.to);
        EXPECT_EQ(message(), c.done);
        EXPECT_LT(troopAt(c.from), 0) << "the troop stayed";
        const int arrived = troopAt(c.to);
        EXPECT_GE(arrived, 0) << "no troop arrived";
        // The merged troop keeps the lower of both points, here the mover's 0.
        if (arrived >= 0) {
            EXPECT_EQ(fmain().context().level.Get(arrived + sections::army::kMovementPoints), "0");
        }
    }
}

} // namespace
} // namespace vallorn::game
