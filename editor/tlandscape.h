// SPDX-License-Identifier: GPL-2.0-or-later
// Tlandscape ("Landscape - Level Editor"), the map window: the map picture
// in a scrolling area, picking the hex under the mouse, painting it with the
// palette's terrain by a click or, in spray mode, by dragging, with a brush
// of one hex or one or two rings around it, or filling a region. Painting
// from the button going down to it going up is one undo step.
#pragma once

#include "editor/editor_tools.h"
#include "forms/form.h"

#include <cstdint>

namespace vallorn {
class Tge2;
}

namespace vallorn::editor {

class Tmain;

class Tlandscape : public forms::Form, private ToolTarget {
  public:
    Tlandscape(forms::Program& program, Tmain& main);
    void connect(Tge2& ge2);

    void mapimageMouseDown(const forms::MouseArgs& mouse);
    void mapimageMouseMove(const forms::MouseArgs& mouse);
    void mapimageMouseUp(const forms::MouseArgs& mouse);
    void mapimageClick();

  private:
    // What the main window's tool does, carried out here.
    void paintAt(sections::MapPosition hex) override { paint(hex.x, hex.y, true); }
    void sprayAt(sections::MapPosition hex) override;
    void fillAt(sections::MapPosition hex) override { fill(hex.x, hex.y); }
    void pickRandomVariant() override { randomVariant(); }

    // Paints the hex (x, y) with the current terrain and refreshes the
    // picture by the render mode. Off the map: the message when `tell`,
    // else nothing.
    void paint(std::int64_t x, std::int64_t y, bool tell);
    // Paints the connected region of the terrain code at (x, y) with the
    // palette's terrain.
    void fill(std::int64_t x, std::int64_t y);
    void randomVariant();

    Tmain& main_;
    Tge2* ge2_ = nullptr;
    forms::Control* image_ = nullptr; // mapimage
    forms::Control* grid_ = nullptr;  // the renderer's grid text ge2.daten
    std::int64_t lastcol_ = -1;
    std::int64_t lastrow_ = -1;
};

} // namespace vallorn::editor
