// SPDX-License-Identifier: GPL-2.0-or-later
// Picking, painting and spraying in the map window.
#include "editor/tlandscape.h"

#include "editor/teigein.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "document/sections.h"
#include "editor/level_rules.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "ge2/tge2.h"
#include "graphics/area_redraw.h"
#include "text/delphi.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vallorn::editor {

using forms::ControlKind;
namespace s = vallorn::sections;

namespace {
// A coordinate as the labels show it: a leading "0" before a single character.
std::string labelText(std::int64_t value) {
    std::string shown = text::intToStr(value);
    return shown.size() == 1 ? "0" + shown : shown;
}

constexpr const char* kUndefinedHex = "Das Feld ist nicht definiert, es kann nicht gesetzt werden.";

bool rowOrder(const s::MapPosition& a, const s::MapPosition& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

// Whether a hex has a cell in the grid: on the map, and not the last
// position of an odd row, whose row starts with the half hex at its left
// edge. The bounds are taken once: a fill asks for every hex of the map.
class Paintable {
  public:
    explicit Paintable(const s::MapDimensions& d) : columns_(d.cellsPerRow()), rows_(d.gridRows()) {}
    bool operator()(s::MapPosition p) const {
        return p.x >= 0 && p.y >= 0 && p.x < columns_ && p.y < rows_ && s::gridCellIndex(p.x, p.y) < columns_;
    }

  private:
    std::int64_t columns_;
    std::int64_t rows_;
};

// The hexes at most `radius` steps from the centre, as the game steps from
// hex to hex, that have a cell; in the renderer's order (row by row).
std::vector<s::MapPosition> brushHexes(const Paintable& paintable, s::MapPosition centre, int radius) {
    std::vector<s::MapPosition> reached{centre};
    std::size_t ring = 0;
    for (int step = 0; step < radius; ++step) {
        const std::size_t end = reached.size();
        for (; ring < end; ++ring)
            for (const s::MapPosition& next : s::neighbourCells(reached[ring]))
                if (std::find(reached.begin(), reached.end(), next) == reached.end()) reached.push_back(next);
    }
    std::erase_if(reached, [&](const s::MapPosition& p) { return !paintable(p); });
    std::sort(reached.begin(), reached.end(), rowOrder);
    return reached;
}
} // namespace

Tlandscape::Tlandscape(forms::Program& program, Tmain& main)
    : Form(program, "landscape", "Tlandscape"), main_(main) {
    setCaption("Landscape - Level Editor");
    setBounds(150, 0, 860, 700);
    setAutoScroll(true);
    image_ = &add(ControlKind::Image, "mapimage").setBounds(0, 0, 0, 0).setPopupMenu("PopupMenu1");
    forms::Control& popup = add(ControlKind::PopupMenu, "PopupMenu1");
    add(ControlKind::MenuItem, "Eigenschaften1", &popup).setCaption("Eigenschaften");
    addOperation("Eigenschaften1Click", "shows the cell dialog for the hex of main.Label3/Label4",
                 [this] { static_cast<Teigein&>(this->program().form("eigein")).open(); });
    addMouseOperation("mapimageMouseDown",
                      "the left button starts a paint stroke, one undo step until it is up",
                      [this](const forms::MouseArgs& mouse) { mapimageMouseDown(mouse); });
    addMouseOperation("mapimageMouseUp", "the left button ends the paint stroke",
                      [this](const forms::MouseArgs& mouse) { mapimageMouseUp(mouse); });
    addMouseOperation(
        "mapimageMouseMove",
        "picks the hex under the mouse into main.Label3/Label4; sprays while the left button is held",
        [this](const forms::MouseArgs& mouse) { mapimageMouseMove(mouse); });
    addOperation(
        "mapimageClick",
        "paints the hex of main.Label3/Label4 and the brush's rings with the palette's terrain (in fill "
        "mode its region) and refreshes by the render mode",
        [this] { mapimageClick(); });
    addOperation("FormScroll", "the overview map frames the part of the map now shown",
                 [this] { main_.refresh().showOverviewView(); });
    addOperation("FormResize", "the overview map frames the part of the map now shown",
                 [this] { main_.refresh().showOverviewView(); });
    addState("lastcol", [this] { return text::intToStr(lastcol_); });
    addState("lastrow", [this] { return text::intToStr(lastrow_); });
}

void Tlandscape::connect(Tge2& ge2) {
    ge2_ = &ge2;
    grid_ = &ge2.control("daten");
}

void Tlandscape::mapimageMouseDown(const forms::MouseArgs& mouse) {
    if (mouse.button == forms::MouseButton::Left) main_.document().beginStroke();
}

void Tlandscape::mapimageMouseUp(const forms::MouseArgs& mouse) {
    if (mouse.button == forms::MouseButton::Left) main_.document().endStroke();
}

void Tlandscape::mapimageMouseMove(const forms::MouseArgs& mouse) {
    if (mouse.x < 0 || mouse.y < 0 || mouse.x >= image_->width() || mouse.y >= image_->height()) return;
    const s::MapDimensions d = s::parseDimensions(grid_->line(0));
    const PickedHex hex = pickHex(mouse.x, mouse.y, d.tileWidth, d.tileHeight);
    main_.positionX().setCaption(labelText(hex.x));
    main_.positionY().setCaption(labelText(hex.y));
    if (mouse.left) main_.tool().drag(*this, {hex.x, hex.y}, hex.x != lastcol_ || hex.y != lastrow_);
    lastcol_ = hex.x;
    lastrow_ = hex.y;
}

void Tlandscape::sprayAt(sections::MapPosition hex) {
    main_.document().runStep([&] { paint(hex.x, hex.y, false); });
}

void Tlandscape::randomVariant() {
    forms::Control& list = main_.palette();
    const std::optional<int> item = randomSprayItem(list.items(), list.itemIndex(),
                                                    [this](int n) { return program().platform().random(n); });
    if (!item) return;
    list.setItemIndex(*item);
    main_.ListBox1Click();
}

void Tlandscape::mapimageClick() {
    const std::int64_t x = text::strToInt(main_.positionX().caption());
    const std::int64_t y = text::strToInt(main_.positionY().caption());
    // Outside a stroke (a click without the button going down first) the
    // click is a step of its own.
    main_.document().runStep([&] { main_.tool().click(*this, {x, y}); });
}

void Tlandscape::paint(std::int64_t x, std::int64_t y, bool tell) {
    main_.document().markUntested();
    forms::Control& grid = *grid_;
    const Paintable paintable(s::parseDimensions(grid.line(0)));
    if (!paintable({x, y})) {
        if (tell) program().platform().showMessage(platform::MessageKind::Information, kUndefinedHex);
        return;
    }
    std::vector<CellChange> cells;
    for (const s::MapPosition& p : brushHexes(paintable, {x, y}, main_.brushRadius())) {
        const int line = static_cast<int>(p.y) + 1;
        const std::int64_t index = s::gridCellIndex(p.x, p.y);
        std::string row = grid.line(line);
        cells.push_back({p.x, p.y, s::cellTerrainCode(row, index), main_.curland()});
        paintCell(row, index, main_.curland());
        grid.putLine(line, std::move(row));
    }
    main_.refresh().showCellChanges(cells);
}

void Tlandscape::fill(std::int64_t x, std::int64_t y) {
    forms::Control& grid = *grid_;
    const Paintable paintable(s::parseDimensions(grid.line(0)));
    if (!paintable({x, y})) {
        program().platform().showMessage(platform::MessageKind::Information, kUndefinedHex);
        return;
    }
    const LineView rows = grid.lines().lines();
    const std::string region = s::cellTerrainCode(lineAt(rows, y + 1), s::gridCellIndex(x, y));
    // A cell without a whole code belongs to no region; a region of the
    // palette's code is filled already.
    if (region.size() != 2 || region == main_.curland()) return;
    main_.document().markUntested();
    // Marks per cell of the rows as they stand: a region never leaves the grid's text.
    std::vector<std::vector<bool>> seen(rows.size());
    const auto mark = [&](s::MapPosition p) {
        std::vector<bool>& row = seen[static_cast<std::size_t>(p.y + 1)];
        const auto index = static_cast<std::size_t>(s::gridCellIndex(p.x, p.y));
        if (row.size() <= index) row.resize(index + 1);
        if (row[index]) return false;
        row[index] = true;
        return true;
    };
    // The cell's code compared in place (cellTerrainCode's two characters):
    // a fill looks at every neighbour of every hex of the region.
    const auto holdsRegion = [&](s::MapPosition p) {
        const std::string& row = rows[static_cast<std::size_t>(p.y + 1)];
        const auto at = static_cast<std::size_t>(s::gridCellIndex(p.x, p.y)) * s::landscape::kCellWidth;
        return at + 2 <= row.size() && row[at] == region[0] && row[at + 1] == region[1];
    };
    std::vector<s::MapPosition> found{{x, y}};
    mark({x, y});
    for (std::size_t next = 0; next < found.size(); ++next)
        for (const s::MapPosition& p : s::neighbourCells(found[next]))
            if (paintable(p) && p.y + 1 < static_cast<std::int64_t>(rows.size()) && holdsRegion(p) && mark(p))
                found.push_back(p);
    // The marks give the cells row by row, the order the renderer draws them in.
    std::vector<std::string> painted = rows.toVector();
    std::vector<CellChange> cells;
    cells.reserve(found.size());
    for (std::size_t line = 1; line < seen.size(); ++line) {
        const std::int64_t row = static_cast<std::int64_t>(line) - 1;
        for (std::size_t index = 0; index < seen[line].size(); ++index) {
            if (!seen[line][index]) continue;
            paintCell(painted[line], static_cast<std::int64_t>(index), main_.curland());
            cells.push_back(
                {cellColumn(static_cast<std::int64_t>(index), row), row, region, main_.curland()});
        }
    }
    grid.setLines(std::move(painted));
    main_.refresh().showCellChanges(cells);
}

} // namespace vallorn::editor
