// SPDX-License-Identifier: GPL-2.0-or-later
// MapRefresh, the editor's map picture and what keeps it up to date: the
// landscape rendered from the renderer's grid, the figure layer over it, a
// painted or restored neighbourhood rendered or drawn anew by the render
// mode, and the overview map that follows every change shown.
#pragma once

#include "document/line_store.h"
#include "graphics/area_redraw.h"
#include "graphics/bitmap.h"
#include "graphics/figure_drawing.h"
#include "graphics/figure_layer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vallorn {
class Tge2;
}

namespace vallorn::forms {
class Control;
class Form;
} // namespace vallorn::forms

namespace vallorn::editor {

class EditorDocument;
class OverviewMap;
class Tlandscape;

// A cell of the map grid whose terrain changed: its map position and its
// terrain code before and after.
struct CellChange {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::string before;
    std::string after;
};

// How a click on the map redraws ("Editor" → "Render Options").
enum class RenderMode { full, fast, none };

class MapRefresh {
  public:
    // `owner` shows the rendering's progress and the messages; the level's
    // figures come from `document`, the tile size from `uniconf`, the
    // pictures from `dataRoot` (all kept by reference).
    MapRefresh(forms::Form& owner, const EditorDocument& document, const LineStore& uniconf,
               const std::filesystem::path& dataRoot);
    ~MapRefresh();

    // The renderer (its grid and picture), the map window, the label that
    // shows the progress, and the writedata every figure drawing starts with.
    void connect(Tge2& ge2, Tlandscape& landscape, forms::Control& progress,
                 std::function<void()> writeLevel);
    // The overview map in that image control (anew when the control moved).
    void placeOverview(forms::Control& image);

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode) { renderMode_ = mode; }
    bool noFiguresWhenFast() const { return noFiguresWhenFast_; }
    void setNoFiguresWhenFast(bool none) { noFiguresWhenFast_ = none; }

    // The map picture the map window shows: the landscape with the figures.
    const std::shared_ptr<Bitmap>& mapPicture() const { return mapPicture_; }
    const OverviewMap& overview() const { return *overview_; }

    // Renders the whole landscape from the renderer's grid and shows it in
    // the map window (without figures).
    void renderLandscape();
    // Whether the renderer's picture was rendered whole from the grid as it
    // stands (so its tiles are known and a part of it can be rendered anew).
    bool landscapeRendered() const;
    // After the renderer's Render button: its picture into the map window.
    void showRendered();
    // A picture that stands for the rendering of the level just opened.
    void showPrerendered(std::shared_ptr<Bitmap> picture);
    // Another level is read: the figures shown are not its figures.
    void levelReplaced() { figuresCurrent_ = false; }

    // writedata, then the renderer's picture and the figure layer over it
    // ("figrendClick").
    void showFigures();
    // One figure drawn into the map picture ("kloClick").
    void drawOneFigure(const std::string& file, std::int64_t colour, std::int64_t x, std::int64_t y,
                       std::int64_t h);
    // The whole map and its figures, and the map window shown ("RenderNow1Click").
    void renderAll();

    // The renderer's picture changed inside `damaged`: the map picture
    // shows it there, with the figures over it when `withFigures` (which,
    // as every figure drawing, starts with writedata), else bare.
    void showLandscapeChange(const PixelRect& damaged, bool withFigures);
    // The grid's cells changed: the map picture shows them by the render
    // mode, as a click shows the hex it painted.
    void showCellChanges(const std::vector<CellChange>& cells);
    // The landscape rendered anew wherever the cells' old or new tiles reach
    // (the whole map when it was not rendered from the grid), the figures
    // over it when `withFigures`.
    void renderCellsAnew(const std::vector<CellChange>& cells, bool withFigures);
    // After undo or redo: the grid, the dialogs (`readDialogs`) and the map
    // picture from the document; `figuresBefore` is the drawing list before it.
    void showRestoredLevel(const std::vector<std::string>& figuresBefore,
                           const std::function<void()>& readDialogs);

    // The overview map follows the renderer's grid and the map picture's size.
    void refreshOverview();
    // The overview's frame follows the part of the map the map window shows.
    void showOverviewView();
    // Scrolls the map window so that it centres the overview's point (x, y).
    void scrollToOverviewPoint(int x, int y);

  private:
    // The figure layer over the renderer's picture (showFigures after its writedata).
    void drawFigures();
    // The writedata every figure drawing starts with; none while the
    // document is being shown as undo restored it.
    void writeBeforeFigures();
    void ensureFigureTable();
    // The part of the map picture the map window shows, its scroll
    // position first kept inside a picture that may have shrunk.
    PixelRect mapWindowView();

    forms::Form& owner_;
    const EditorDocument& document_;
    const LineStore& uniconf_;
    const std::filesystem::path& dataRoot_;

    Tge2* ge2_ = nullptr;
    Tlandscape* landscape_ = nullptr;
    forms::Control* progress_ = nullptr;
    // The renderer's grid text (ge2.daten) and the map window's picture
    // (landscape.mapimage).
    forms::Control* grid_ = nullptr;
    forms::Control* mapImage_ = nullptr;
    std::function<void()> writeLevel_;

    RenderMode renderMode_ = RenderMode::fast;
    bool noFiguresWhenFast_ = false;
    bool restoring_ = false;

    LineStore figuresconfig_;
    bool figuresconfigLoaded_ = false;
    std::shared_ptr<Bitmap> mapPicture_ = std::make_shared<Bitmap>();
    FigureCache figureCache_;
    // The figures of the last whole figure layer, in drawing order, while the
    // map picture shows exactly them over the renderer's picture.
    std::vector<DrawnFigure> figures_;
    bool figuresCurrent_ = false;
    bool figuresShown_ = false;
    bool renderedFromGrid_ = false;
    std::unique_ptr<OverviewMap> overview_;
};

} // namespace vallorn::editor
