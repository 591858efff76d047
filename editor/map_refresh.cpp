// SPDX-License-Identifier: GPL-2.0-or-later
// MapRefresh: rendering the landscape, the figure layer (figrendClick,
// kloClick), showing a painted or restored neighbourhood, and the overview
// map that follows every change shown.
#include "editor/map_refresh.h"

#include "editor/editor_document.h"
#include "editor/overview_map.h"
#include "editor/tlandscape.h"

#include "data/checked_math.h"
#include "data/data_path.h"
#include "data/economy_tables.h"
#include "document/sections.h"
#include "editor/level_rules.h"
#include "forms/program.h"
#include "ge2/tge2.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>

namespace vallorn::editor {

MapRefresh::MapRefresh(forms::Form& owner, const EditorDocument& document, const LineStore& uniconf,
                       const std::filesystem::path& dataRoot)
    : owner_(owner), document_(document), uniconf_(uniconf), dataRoot_(dataRoot) {}

MapRefresh::~MapRefresh() = default;

void MapRefresh::connect(Tge2& ge2, Tlandscape& landscape, forms::Control& progress,
                         std::function<void()> writeLevel) {
    ge2_ = &ge2;
    landscape_ = &landscape;
    progress_ = &progress;
    grid_ = &ge2.control("daten");
    mapImage_ = &landscape.control("mapimage");
    writeLevel_ = std::move(writeLevel);
}

void MapRefresh::placeOverview(forms::Control& image) {
    // The overview takes its box from its control.
    overview_ = std::make_unique<OverviewMap>(image);
}

void MapRefresh::showPrerendered(std::shared_ptr<Bitmap> picture) {
    ge2_->setOutput(std::move(picture));
    showRendered();
    renderedFromGrid_ = false;
}

void MapRefresh::renderLandscape() {
    forms::Control& progress = *progress_;
    progress.show();
    ge2_->setProgress([this, &progress](const RenderProgress& step) {
        const std::string shown = editorRenderProgressText(step);
        if (shown.empty()) return;
        progress.setCaption(shown);
        owner_.repaint();
    });
    // Every rendering makes a new picture.
    ge2_->setOutput(std::make_shared<Bitmap>());
    renderedFromGrid_ = false;
    try {
        ge2_->RenderClick();
    } catch (...) {
        progress.hide();
        showRendered(); // the cells drawn so far
        renderedFromGrid_ = false;
        throw;
    }
    renderedFromGrid_ = true;
    progress.hide();
}

void MapRefresh::showRendered() {
    const std::shared_ptr<Bitmap>& landscape = ge2_->output();
    if (landscape) *mapPicture_ = *landscape;
    figuresCurrent_ = false;
    figuresShown_ = false;
    // RenderClick from the renderer window renders the grid as it stands too.
    renderedFromGrid_ = true;
    mapImage_->setPicture(mapPicture_)
        .setBounds(0, 0, mapPicture_->width(), mapPicture_->height())
        .invalidate();
    refreshOverview();
}

bool MapRefresh::landscapeRendered() const {
    const std::shared_ptr<Bitmap>& landscape = ge2_->output();
    return renderedFromGrid_ && landscape && !landscape->empty() &&
           landscape->width() == mapPicture_->width() && landscape->height() == mapPicture_->height();
}

void MapRefresh::ensureFigureTable() {
    if (figuresconfigLoaded_) return;
    figuresconfig_.LoadFromFile(resolveDataPath(dataRoot_, "figures\\config.dat"));
    figuresconfigLoaded_ = true;
}

void MapRefresh::showFigures() {
    writeBeforeFigures();
    drawFigures();
}

void MapRefresh::writeBeforeFigures() {
    if (!restoring_) writeLevel_();
}

void MapRefresh::drawFigures() {
    figuresCurrent_ = false;
    forms::Control& image = *mapImage_;
    if (const std::shared_ptr<Bitmap>& landscape = ge2_->output()) *mapPicture_ = *landscape;
    image.setPicture(mapPicture_).setBounds(0, 0, mapPicture_->width(), mapPicture_->height()).invalidate();
    refreshOverview();
    figuresShown_ = true;
    ensureFigureTable();
    const std::vector<std::string> list = buildDrawingList(document_.level());
    std::vector<std::string> unknown;
    FigureLayerInput input{list, document_.level(), uniconf_, figuresconfig_, dataRoot_, TroopPictures::plain};
    input.unknownTroop = [&unknown](const std::string& key, const std::string& type) {
        unknown.push_back(key + " [" + type + "]");
    };
    std::vector<DrawnFigure> drawn;
    drawFigureLayer(*mapPicture_, input, figureCache_,
                    [&drawn](const DrawnFigure& d) { drawn.push_back(d); });
    figures_ = std::move(drawn);
    figuresCurrent_ = true;
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& troop : unknown)
            names += (names.empty() ? "" : ", ") + troop;
        // One message for the whole drawing, whatever the number of such troops.
        owner_.program().platform().showMessage(
            platform::MessageKind::Error,
            "Truppen eines Typs, den es in figures\\config.dat nicht gibt, wurden nicht gezeichnet: " +
                names);
    }
}

void MapRefresh::drawOneFigure(const std::string& file, std::int64_t colour, std::int64_t x, std::int64_t y,
                               std::int64_t h) {
    const MaskedPicture& figure = figureCache_.figure(resolveDataPath(dataRoot_, file));
    drawFigure(*mapPicture_, figure, x, y, h, Rgb::fromColorValue(colour));
    // The picture holds more than the last figure layer now.
    figuresCurrent_ = false;
    mapImage_->invalidate();
}

void MapRefresh::renderAll() {
    renderLandscape();
    showFigures();
    landscape_->show();
}

void MapRefresh::showLandscapeChange(const PixelRect& damaged, bool withFigures) {
    refreshOverview();
    forms::Control& image = *mapImage_;
    const Bitmap& landscape = *ge2_->output();
    const bool sameSize =
        landscape.width() == mapPicture_->width() && landscape.height() == mapPicture_->height();
    if (withFigures) {
        if (!figuresCurrent_ || !sameSize) {
            showFigures();
            return;
        }
        writeBeforeFigures();
        redrawFiguresInArea(*mapPicture_, landscape, figures_, damaged);
    } else {
        if (figuresShown_ || !sameSize) {
            // The bare landscape replaces the figures everywhere.
            *mapPicture_ = landscape;
            figuresShown_ = false;
            figuresCurrent_ = false;
            image.setPicture(mapPicture_)
                .setBounds(0, 0, mapPicture_->width(), mapPicture_->height())
                .invalidate();
            return;
        }
        redrawFiguresInArea(*mapPicture_, landscape, {}, damaged);
    }
    const PixelRect shown = clip(damaged, mapPicture_->width(), mapPicture_->height());
    if (!shown.empty()) image.invalidateArea({shown.left, shown.top, shown.width, shown.height});
}

namespace {
namespace s = vallorn::sections;

// Multiplied in 64 bits, so large boxes do not overflow an int.
std::int64_t area(const PixelRect& r) {
    return r.empty() ? 0 : std::int64_t{r.width} * r.height;
}

// One box for all when it is no larger than the boxes together (a brush, a
// filled region), else each box alone (the hexes of a long stroke).
std::vector<PixelRect> damagedAreas(std::vector<PixelRect> boxes) {
    PixelRect all;
    std::int64_t sum = 0;
    for (const PixelRect& box : boxes) {
        all = unite(all, box);
        sum += area(box);
    }
    if (area(all) <= sum) return {all};
    return boxes;
}
} // namespace

void MapRefresh::renderCellsAnew(const std::vector<CellChange>& cells, bool withFigures) {
    if (!landscapeRendered()) {
        renderAll();
        return;
    }
    const forms::Control& grid = *grid_;
    std::vector<PixelRect> boxes;
    TileCache& tiles = ge2_->tiles();
    const LandscapeSize size = parseLandscapeSize(grid.line(0));
    for (const CellChange& cell : cells) {
        const std::int64_t index = s::gridCellIndex(cell.x, cell.y);
        PixelRect damaged;
        if (cell.after.size() == 2) damaged = cellTileBox(size, index, cell.y, tiles.tile(cell.after));
        if (cell.before.size() == 2)
            damaged = unite(damaged, cellTileBox(size, index, cell.y, tiles.tile(cell.before)));
        boxes.push_back(damaged);
    }
    boxes = damagedAreas(std::move(boxes));
    // A change all over the map (a filled map) costs one whole rendering.
    if (clip(boxes.front(), mapPicture_->width(), mapPicture_->height()) ==
        PixelRect{0, 0, mapPicture_->width(), mapPicture_->height()}) {
        renderAll();
        return;
    }
    for (const PixelRect& damaged : boxes)
        renderLandscapeArea(grid.lines().lines(), RenderBackground::editor, tiles, *ge2_->output(), damaged);
    for (const PixelRect& damaged : boxes)
        showLandscapeChange(damaged, withFigures);
}

void MapRefresh::showCellChanges(const std::vector<CellChange>& cells) {
    if (cells.empty()) return;
    std::vector<PixelRect> boxes;
    switch (renderMode_) {
    case RenderMode::full:
        renderCellsAnew(cells, true);
        break;
    case RenderMode::fast: {
        // Each cell's tile over its hex, standing on the bottom of its band.
        const std::int64_t w = text::strToInt(lineAt(uniconf_, uniconf::kTileWidth));
        const std::int64_t h = text::strToInt(lineAt(uniconf_, uniconf::kTileHeight));
        const std::int64_t third = w / 3;
        for (const CellChange& cell : cells) {
            if (cell.after.size() != 2) continue;
            const MaskedPicture& tile = ge2_->tiles().tile(cell.after);
            // The tile size comes from a table: the sums are checked.
            const std::int64_t left = checked::add(checked::mul(checked::mul(cell.x, 4), third),
                                                   cell.y % 2 != 0 ? checked::mul(2, third) : 0);
            const std::int64_t top =
                checked::sub(checked::add(checked::mul(cell.y, h) / 2, h), tile.height());
            tile.draw(*ge2_->output(), left, top);
            // A tile far off the picture changed nothing that could be shown.
            constexpr std::int64_t far = 1 << 20;
            if (left > -far && left < far && top > -far && top < far)
                boxes.push_back({static_cast<int>(left), static_cast<int>(top), tile.width(), tile.height()});
        }
        if (boxes.empty()) boxes.push_back({});
        for (const PixelRect& damaged : damagedAreas(std::move(boxes)))
            showLandscapeChange(damaged, !noFiguresWhenFast_);
        break;
    }
    case RenderMode::none:
        // Nothing is drawn on the map; the overview still shows the grid.
        refreshOverview();
        break;
    }
}

void MapRefresh::showRestoredLevel(const std::vector<std::string>& figuresBefore,
                                   const std::function<void()>& readDialogs) {
    // The document is as undo left it: showing it must not write to it.
    restoring_ = true;
    struct Restored {
        bool& flag;
        ~Restored() { flag = false; }
    } restored{restoring_};
    forms::Control& grid = *grid_;
    std::vector<std::string> body = mapBody(document_.level());
    const LineView shown = grid.lines().lines();
    if (body.empty() || shown.size() != body.size() || shown.front() != body.front()) {
        // Another map (a new level undone or redone): read as a level is read.
        grid.setLines(std::move(body));
        renderLandscape();
        readDialogs();
        drawFigures();
        return;
    }
    std::vector<CellChange> cells;
    for (std::size_t line = 1; line < body.size(); ++line) {
        const std::string& before = shown[line];
        const std::string& after = body[line];
        if (before == after) continue;
        const std::size_t length = std::max(before.size(), after.size());
        const std::int64_t y = static_cast<std::int64_t>(line) - 1;
        for (std::size_t cell = 0; cell * s::landscape::kCellWidth < length; ++cell) {
            const std::string was = s::cellTerrainCode(before, static_cast<std::int64_t>(cell));
            const std::string now = s::cellTerrainCode(after, static_cast<std::int64_t>(cell));
            if (was == now) continue;
            cells.push_back({cellColumn(static_cast<std::int64_t>(cell), y), y, was, now});
        }
    }
    grid.setLines(std::move(body));
    readDialogs();
    // Undo puts back what was there: in the fast mode too the restored cells
    // are rendered anew over the box of the tile they had and the tile they
    // get, so no pixel of a taller tile painted over stays in the hex above.
    if (renderMode_ == RenderMode::fast && landscapeRendered() && !cells.empty())
        renderCellsAnew(cells, !noFiguresWhenFast_);
    else
        showCellChanges(cells);
    if (buildDrawingList(document_.level()) != figuresBefore) drawFigures();
}

void MapRefresh::refreshOverview() {
    const forms::Control& image = *mapImage_;
    overview_->follow(grid_->lines().lines(), image.width(), image.height(), mapWindowView(), ge2_->tiles());
}

void MapRefresh::showOverviewView() {
    overview_->showView(mapWindowView());
}

PixelRect MapRefresh::mapWindowView() {
    // A smaller picture than before leaves less to scroll.
    landscape_->setScrollPosition(landscape_->scrollLeft(), landscape_->scrollTop());
    return {landscape_->scrollLeft(), landscape_->scrollTop(), landscape_->width(), landscape_->height()};
}

void MapRefresh::scrollToOverviewPoint(int x, int y) {
    const std::optional<PicturePoint> point = overview_->picturePoint(x, y);
    if (!point) return;
    landscape_->setScrollPosition(static_cast<int>(point->x) - landscape_->width() / 2,
                                  static_cast<int>(point->y) - landscape_->height() / 2);
    showOverviewView();
}

} // namespace vallorn::editor
