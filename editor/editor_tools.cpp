// SPDX-License-Identifier: GPL-2.0-or-later
// The four map tools: a click paints with the brush or fills; the sprays
// paint while the button is held, the random spray a random variant of the
// terrain at every move.
#include "editor/editor_tools.h"

namespace vallorn::editor {

void EditorTool::drag(ToolTarget&, sections::MapPosition, bool) const {}

namespace {

class BrushTool : public EditorTool {
  public:
    ToolKind kind() const override { return ToolKind::brush; }
    void click(ToolTarget& target, sections::MapPosition hex) const override { target.paintAt(hex); }
};

class SprayTool : public BrushTool {
  public:
    ToolKind kind() const override { return ToolKind::spray; }
    void drag(ToolTarget& target, sections::MapPosition hex, bool newHex) const override {
        if (newHex) target.sprayAt(hex);
    }
};

class RandomSprayTool : public SprayTool {
  public:
    ToolKind kind() const override { return ToolKind::randomSpray; }
    void drag(ToolTarget& target, sections::MapPosition hex, bool newHex) const override {
        target.pickRandomVariant();
        SprayTool::drag(target, hex, newHex);
    }
};

class FillTool : public EditorTool {
  public:
    ToolKind kind() const override { return ToolKind::fill; }
    void click(ToolTarget& target, sections::MapPosition hex) const override { target.fillAt(hex); }
};

} // namespace

const EditorTool& editorTool(ToolKind kind) {
    static const BrushTool brush;
    static const SprayTool spray;
    static const RandomSprayTool randomSpray;
    static const FillTool fill;
    switch (kind) {
    case ToolKind::spray:
        return spray;
    case ToolKind::randomSpray:
        return randomSpray;
    case ToolKind::fill:
        return fill;
    case ToolKind::brush:
        break;
    }
    return brush;
}

} // namespace vallorn::editor
