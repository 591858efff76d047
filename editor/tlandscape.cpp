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

#include <string>

namespace vallorn::editor {

using forms::ControlKind;
namespace s = vallorn::sections;

namespace {
// A coordinate as the labels show it: a leading "0" before a single character.
std::string labelText(std::int64_t value) {
    std::string shown = text::intToStr(value);
    return shown.size() == 1 ? "0" + shown : shown;
}
} // namespace

Tlandscape::Tlandscape(forms::Program& program, Tmain& main)
    : Form(program, "landscape", "Tlandscape"), main_(main) {
    setCaption("Landscape - Level Editor");
    setBounds(150, 0, 860, 700);
    setAutoScroll(true);
    add(ControlKind::Image, "mapimage").setBounds(0, 0, 0, 0).setPopupMenu("PopupMenu1");
    forms::Control& popup = add(ControlKind::PopupMenu, "PopupMenu1");
    add(ControlKind::MenuItem, "Eigenschaften1", &popup).setCaption("Eigenschaften");
    addOperation("Eigenschaften1Click", "shows the cell dialog for the hex of main.Label3/Label4",
                 [this] { static_cast<Teigein&>(this->program().form("eigein")).open(); });
    addMouseOperation(
        "mapimageMouseMove",
        "picks the hex under the mouse into main.Label3/Label4; sprays while the left button is held",
        [this](const forms::MouseArgs& mouse) { mapimageMouseMove(mouse); });
    addOperation(
        "mapimageClick",
        "paints the hex of main.Label3/Label4 with the palette's terrain and refreshes by the render mode",
        [this] { mapimageClick(); });
    addOperation("FormScroll", "the overview map frames the part of the map now shown",
                 [this] { main_.showOverviewView(); });
    addOperation("FormResize", "the overview map frames the part of the map now shown",
                 [this] { main_.showOverviewView(); });
    addState("lastcol", [this] { return text::intToStr(lastcol_); });
    addState("lastrow", [this] { return text::intToStr(lastrow_); });
}

void Tlandscape::mapimageMouseMove(const forms::MouseArgs& mouse) {
    const forms::Control& image = control("mapimage");
    if (mouse.x < 0 || mouse.y < 0 || mouse.x >= image.width() || mouse.y >= image.height()) return;
    const s::MapDimensions d = s::parseDimensions(ge2_->control("daten").line(0));
    const PickedHex hex = pickHex(mouse.x, mouse.y, d.tileWidth, d.tileHeight);
    main_.control("Label3").setCaption(labelText(hex.x));
    main_.control("Label4").setCaption(labelText(hex.y));
    if (main_.sprayMode() && mouse.left) {
        if (main_.randomSpray()) randomVariant();
        if (hex.x != lastcol_ || hex.y != lastrow_) paint(hex.x, hex.y, false);
    }
    lastcol_ = hex.x;
    lastrow_ = hex.y;
}

void Tlandscape::randomVariant() {
    forms::Control& list = main_.control("ListBox1");
    const std::optional<int> item = randomSprayItem(list.items(), list.itemIndex(),
                                                    [this](int n) { return program().platform().random(n); });
    if (!item) return;
    list.setItemIndex(*item);
    main_.ListBox1Click();
}

void Tlandscape::mapimageClick() {
    const std::int64_t x = text::strToInt(main_.control("Label3").caption());
    const std::int64_t y = text::strToInt(main_.control("Label4").caption());
    paint(x, y, true);
}

void Tlandscape::paint(std::int64_t x, std::int64_t y, bool tell) {
    LevelDocument& level = main_.daten();
    level.SetSectionLine(s::kValidLevel, s::validlevel::kFlag, std::string(s::validlevel::kNotTested));
    forms::Control& grid = ge2_->control("daten");
    const s::MapDimensions d = s::parseDimensions(grid.line(0));
    // The last position of an odd row has no cell in the grid: the row's
    // first cell is the half hex at its left edge.
    if (!s::onMap(d, {x, y}) || s::gridCellIndex(x, y) >= d.cellsPerRow()) {
        if (tell)
            program().platform().showMessage(platform::MessageKind::Information,
                                             "Das Feld ist nicht definiert, es kann nicht gesetzt werden.");
        return;
    }
    const int line = static_cast<int>(y) + 1;
    const std::int64_t index = s::gridCellIndex(x, y);
    std::string row = grid.line(line);
    const std::string old = s::cellTerrainCode(row, index);
    paintCell(row, index, main_.curland());
    grid.putLine(line, std::move(row));

    switch (main_.renderMode()) {
    case RenderMode::full: {
        if (!main_.landscapeRendered()) {
            main_.RenderNow1Click();
            return;
        }
        TileCache& tiles = ge2_->tiles();
        const LandscapeSize size = parseLandscapeSize(grid.line(0));
        const std::int64_t j = y;
        PixelRect damaged = cellTileBox(size, index, j, tiles.tile(main_.curland()));
        if (old.size() == 2) damaged = unite(damaged, cellTileBox(size, index, j, tiles.tile(old)));
        renderLandscapeArea(grid.lines().lines(), RenderBackground::editor, tiles, *ge2_->output(), damaged);
        main_.showLandscapeChange(damaged, true);
        break;
    }
    case RenderMode::fast: {
        // The palette's tile over the hex, standing on the bottom of its band.
        const std::int64_t w = text::strToInt(lineAt(main_.uniconf(), uniconf::kTileWidth));
        const std::int64_t h = text::strToInt(lineAt(main_.uniconf(), uniconf::kTileHeight));
        const MaskedPicture& tile = ge2_->tiles().tile(main_.curland());
        // The tile size comes from a table: the sums are checked.
        const std::int64_t third = w / 3;
        const std::int64_t left =
            checked::add(checked::mul(checked::mul(x, 4), third), y % 2 != 0 ? checked::mul(2, third) : 0);
        const std::int64_t top = checked::sub(checked::add(checked::mul(y, h) / 2, h), tile.height());
        tile.draw(*ge2_->output(), left, top);
        // A tile far off the picture changed nothing that could be shown.
        constexpr std::int64_t far = 1 << 20;
        const bool near = left > -far && left < far && top > -far && top < far;
        const PixelRect damaged =
            near ? PixelRect{static_cast<int>(left), static_cast<int>(top), tile.width(), tile.height()}
                 : PixelRect{};
        main_.showLandscapeChange(damaged, !main_.noFiguresWhenFast());
        break;
    }
    case RenderMode::none:
        main_.refreshOverview();
        break;
    }
}

} // namespace vallorn::editor
