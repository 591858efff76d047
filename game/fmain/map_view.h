// SPDX-License-Identifier: GPL-2.0-or-later
// The map view of the running game: painting the map picture at its scroll
// offset, turning a window point into a map position, the mouse gestures on
// the map (select, drag, arm and give a move order, double click) and the
// side bar's information panel about the troop on the selected hex.
#pragma once

#include "document/sections.h"

#include "forms/events.h"
#include "game/fmain/figure_pictures.h"

#include <cstdint>
#include <string>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

// The scroll offset, the tile size of the running map and the height of the
// resource bar: everything picking depends on.
struct PickGeometry {
    std::int64_t left = 0;        // L
    std::int64_t top = 0;         // T
    std::int64_t tileWidth = 0;   // A
    std::int64_t tileHeight = 0;  // B
    std::int64_t resourceBar = 0; // R
};

// The map position under window point (x, y); it may lie off the map
// (negative, or past the last column or row). DataError for a tile size whose
// divisors are 0.
sections::MapPosition pickMapPosition(const PickGeometry& geometry, std::int64_t x, std::int64_t y);

// The drag limit of one axis: the offset stays between (area − picture − 30)
// and 30.
int clampScrollOffset(int wanted, int areaSize, int pictureSize);

class MapView {
  public:
    explicit MapView(Tfmain& form);

    void FormPaint();
    void ilandMouseDown(const forms::MouseArgs& mouse);
    void ilandMouseMove(const forms::MouseArgs& mouse);
    void ilandMouseUp(const forms::MouseArgs& mouse);
    void ilandDblClick();

    // The information panel about the troop on (selectedX, selectedY).
    void showSelectedTroop();
    // "Niemandem" / "Keine Truppe", zeros and the empty-hex picture; clears
    // troopSelected and moveOrderPending.
    void resetTroopInfo();

  private:
    PickGeometry geometry() const;
    sections::MapPosition pick(const forms::MouseArgs& mouse) const;

    Tfmain& form_;
    // The controls it works with, looked up when it is built.
    forms::Control& map_;         // iland
    forms::Control& resourceBar_; // xresourc
    forms::Control& mapArea_;     // xmap
    // The information panel: owner, unit type, its numbers and its picture.
    forms::Control& owner_;      // Lnspieler
    forms::Control& unitType_;   // letyp
    forms::Control& units_;      // lazahl
    forms::Control& hitPoints_;  // llp
    forms::Control& experience_; // lerfah
    forms::Control& attack_;     // langriff
    forms::Control& defence_;    // lvertei
    forms::Control& movement_;   // lmovep
    forms::Control& picture_;    // ieinheit
    // The troop panel's unit pictures, each file decoded once.
    FigurePictures pictures_;
};

} // namespace vallorn::game
