// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's map tools, one object each: the brush, the spray, the random
// spray and the fill; and what a tool asks of the map window it works on.
#pragma once

#include "document/sections.h"

namespace vallorn::editor {

// What a tool does to the map; the map window carries it out.
class ToolTarget {
  public:
    virtual ~ToolTarget() = default;
    // Paints the brush's hexes around `hex` with the palette's terrain; tells
    // when the hex is off the map.
    virtual void paintAt(sections::MapPosition hex) = 0;
    // The same as an undo step of its own, silent off the map.
    virtual void sprayAt(sections::MapPosition hex) = 0;
    // Fills the connected region of the terrain at `hex` with the palette's terrain.
    virtual void fillAt(sections::MapPosition hex) = 0;
    // The palette moves to a random variant of its terrain.
    virtual void pickRandomVariant() = 0;
};

enum class ToolKind { brush, spray, randomSpray, fill };

class EditorTool {
  public:
    virtual ~EditorTool() = default;
    virtual ToolKind kind() const = 0;
    // A click on the hex.
    virtual void click(ToolTarget& target, sections::MapPosition hex) const = 0;
    // The mouse moved over the hex with the left button held; `newHex` when
    // it is another hex than at the last move.
    virtual void drag(ToolTarget& target, sections::MapPosition hex, bool newHex) const;
};

// The tool of that kind; the objects live as long as the program.
const EditorTool& editorTool(ToolKind kind);

} // namespace vallorn::editor
