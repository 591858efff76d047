// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's map tools: what each does on a click and while the button is
// held, and which tool the "Editor" menu's spray, random spray and fill items
// choose after every sequence of clicks.
#include "editor/editor_program.h"
#include "editor/editor_tools.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "tests/support/answering_platform.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace vallorn;
using editor::ToolKind;

// Writes down what a tool asked for.
class RecordingTarget : public editor::ToolTarget {
  public:
    std::string log;
    void paintAt(sections::MapPosition hex) override { note("paint", hex); }
    void sprayAt(sections::MapPosition hex) override { note("spray", hex); }
    void fillAt(sections::MapPosition hex) override { note("fill", hex); }
    void pickRandomVariant() override { log += "variant "; }

  private:
    void note(const char* what, sections::MapPosition hex) {
        log += std::string(what) + "(" + std::to_string(hex.x) + "," + std::to_string(hex.y) + ") ";
    }
};

TEST(EditorTools, EachToolOnAClickAndADrag) {
    struct Case {
        ToolKind kind;
        const char* click;
        const char* dragOntoNewHex;
        const char* dragOnSameHex;
    };
    const Case cases[] = {
        {ToolKind::brush, "paint(3,4) ", "", ""},
        {ToolKind::spray, "paint(3,4) ", "spray(5,6) ", ""},
        {ToolKind::randomSpray, "paint(3,4) ", "variant spray(5,6) ", "variant "},
        {ToolKind::fill, "fill(3,4) ", "", ""},
    };
    for (const Case& c : cases) {
        const editor::EditorTool& tool = editor::editorTool(c.kind);
        EXPECT_EQ(tool.kind(), c.kind);
        RecordingTarget clicked, draggedOnto, draggedOn;
        tool.click(clicked, {3, 4});
        tool.drag(draggedOnto, {5, 6}, true);
        tool.drag(draggedOn, {5, 6}, false);
        EXPECT_EQ(clicked.log, c.click) << static_cast<int>(c.kind);
        EXPECT_EQ(draggedOnto.log, c.dragOntoNewHex) << static_cast<int>(c.kind);
        EXPECT_EQ(draggedOn.log, c.dragOnSameHex) << static_cast<int>(c.kind);
    }
}

// Clicks the items, named by a letter each: s "Spray-Mode", r "Zufalls
// Spray", f "Füllen".
void clickItems(editor::EditorProgram& konstrukt, const std::string& items) {
    for (const char item : items) {
        const char* name = item == 's' ? "SprayMode" : item == 'r' ? "ZufallsSpray1" : "Fllen1";
        konstrukt.click(konstrukt.main().control(name));
    }
}

TEST(EditorToolMenu, TheItemsChooseOneToolAndShowIt) {
    testsupport::ScratchData scratch{{"minimal", "startup", "game"}};
    testsupport::AnsweringPlatform platform;
    struct Case {
        const char* clicks;
        ToolKind tool;
        bool spray, random, randomEnabled, fill; // the items' check marks, random spray's enabled state
    };
    const Case cases[] = {
        {"", ToolKind::brush, false, false, false, false},
        {"s", ToolKind::spray, true, false, true, false},
        {"ss", ToolKind::brush, false, false, false, false},
        {"sr", ToolKind::randomSpray, true, true, true, false},
        {"srr", ToolKind::spray, true, false, true, false},
        // Spray off also turns its random variant off.
        {"srs", ToolKind::brush, false, false, false, false},
        {"srss", ToolKind::spray, true, false, true, false},
        // The random item is disabled without spray: its click does nothing.
        {"r", ToolKind::brush, false, false, false, false},
        {"f", ToolKind::fill, false, false, false, true},
        {"ff", ToolKind::brush, false, false, false, false},
        // Fill turns spray off; spray turns fill off.
        {"srf", ToolKind::fill, false, false, false, true},
        {"fs", ToolKind::spray, true, false, true, false},
        {"fsf", ToolKind::fill, false, false, false, true},
        {"fsff", ToolKind::brush, false, false, false, false},
    };
    for (const Case& c : cases) {
        editor::EditorProgram konstrukt({scratch.path().string()}, platform);
        ASSERT_TRUE(konstrukt.activate());
        clickItems(konstrukt, c.clicks);
        const editor::Tmain& m = konstrukt.main();
        EXPECT_EQ(m.tool().kind(), c.tool) << c.clicks;
        EXPECT_EQ(m.sprayMode(), c.tool == ToolKind::spray || c.tool == ToolKind::randomSpray) << c.clicks;
        EXPECT_EQ(m.control("SprayMode").checked(), c.spray) << c.clicks;
        EXPECT_EQ(m.control("ZufallsSpray1").checked(), c.random) << c.clicks;
        EXPECT_EQ(m.control("ZufallsSpray1").enabled(), c.randomEnabled) << c.clicks;
        EXPECT_EQ(m.control("Fllen1").checked(), c.fill) << c.clicks;
    }
}

} // namespace
