// SPDX-License-Identifier: GPL-2.0-or-later
// The figure layer redraw over the landscape picture of the renderer.
#include "game/fmain/figure_layer.h"

#include "data/data_path.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/map_view.h"
#include "game/fmain/tfmain.h"
#include "ge2/tge2.h"
#include "graphics/area_redraw.h"
#include "graphics/figure_layer.h"
#include "graphics/masked_picture.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace vallorn::game {

namespace {
std::function<void(std::string_view)> numberSetter(std::int64_t& field) {
    return [&field](std::string_view value) { field = text::strToInt(value); };
}
} // namespace

FigureLayer::FigureLayer(Tfmain& form)
    : form_(form), figures_(form.control("figures")), map_(form.control("iland")) {
    form.addOperation("efullfigrendClick",
                      "rebuilds the drawing list (figures) from the level document, then redraws the figure "
                      "layer (efigurrendClick)",
                      [this] { efullfigrendClick(); });
    form.addOperation("efigurrendClick",
                      "redraws the whole figure layer from the drawing list as it stands (the document is "
                      "not read) and paints the window",
                      [this] { efigurrendClick(); });
    form.addOperation("kloClick",
                      "draws one figure into the map picture: file, position, tile height and owner colour "
                      "from the klo* state values",
                      [this] { kloClick(); });

    form.addState(
        "kloFile", [this] { return figure_.file; }, [this](std::string_view value) { figure_.file = value; });
    form.addState(
        "kloLeft", [this] { return text::intToStr(figure_.left); }, numberSetter(figure_.left));
    form.addState(
        "kloTop", [this] { return text::intToStr(figure_.cellTop); }, numberSetter(figure_.cellTop));
    form.addState(
        "kloHeight", [this] { return text::intToStr(figure_.tileHeight); }, numberSetter(figure_.tileHeight));
    form.addState(
        "kloColor", [this] { return text::intToStr(figure_.ownerColour); },
        numberSetter(figure_.ownerColour));
}

Tge2& FigureLayer::renderer() const {
    auto* ge2 = dynamic_cast<Tge2*>(&form_.program().form("ge2"));
    if (ge2 == nullptr) throw std::logic_error("the renderer window ge2 is missing");
    return *ge2;
}

void rebuildDrawingList(Tfmain& form) {
    form.figureLayer().rebuildDrawingList();
}

void FigureLayer::rebuildDrawingList() {
    const LineStore& level = form_.context().level;
    forms::Control& figures = figures_;
    // The list as this layer left it, or changed by someone else since.
    if (figures.revision() != listRevision_) listSource_.known = false;
    figures.updateLines([&](LineStore& list) { return updateDrawingList(list, level, listSource_); });
    listRevision_ = figures.revision();
}

void FigureLayer::efullfigrendClick() {
    rebuildDrawingList();
    efigurrendClick();
}

void FigureLayer::followLandscape(const Bitmap* landscape) {
    if (landscape == cachedFor_) return;
    cache_.clear();
    cachedFor_ = landscape;
    lastValid_ = false;
}

bool FigureLayer::holdsLastRedraw(const Bitmap& landscape, std::uint64_t landscapeRevision) const {
    const Bitmap& picture = form_.context().view.mapPicture;
    return lastValid_ && lastLandscape_ == landscapeRevision && lastIland_ == map_.pictureRevision() &&
           picture.width() == landscape.width() && picture.height() == landscape.height();
}

void FigureLayer::landscapeShown() {
    Tge2& ge2 = renderer();
    followLandscape(ge2.output().get());
    last_.clear();
    lastLandscape_ = ge2.control("picture").revision();
    lastIland_ = map_.pictureRevision();
    lastValid_ = true;
}

void FigureLayer::efigurrendClick() {
    GameContext& context = form_.context();
    Tge2& ge2 = renderer();
    const std::shared_ptr<Bitmap>& landscape = ge2.output();
    followLandscape(landscape.get());
    const std::uint64_t landscapeRevision = ge2.control("picture").revision();
    boxesKnown_ = false;
    // Over the bare landscape (the game start's rendering) the figures are
    // drawn as they are, without copying the landscape in first.
    const bool bare = landscape && last_.empty() && holdsLastRedraw(*landscape, landscapeRevision);
    if (!landscape || bare || !redrawChanges(*landscape, landscapeRevision)) {
        if (landscape && !bare) context.view.mapPicture.draw(*landscape, 0, 0);
        drawing_.clear();
        try {
            drawFigures();
        } catch (...) {
            // The figures drawn so far stay visible, as they would on the canvas.
            pictureChanged();
            throw;
        }
    }
    redrawn(landscapeRevision);
    form_.mapView().FormPaint();
    // FormPaint hands iland the picture and its place; it draws nothing.
    lastIland_ = map_.pictureRevision();
}

namespace {
// The boxes of the figures two drawings differ in, one for each figure
// without a partner in the other drawing.
std::vector<PixelRect> changedBoxes(const std::vector<DrawnFigure>& before,
                                    const std::vector<DrawnFigure>& after, const Bitmap& picture) {
    const FigureChanges changes = changedFigures(before, after);
    std::vector<PixelRect> boxes;
    boxes.reserve(changes.gone.size() + changes.came.size());
    const auto add = [&](const std::vector<DrawnFigure>& figures, const std::vector<std::size_t>& which) {
        for (const std::size_t k : which)
            if (const PixelRect box = figureBox(figures[k], picture.width(), picture.height()); !box.empty())
                boxes.push_back(box);
    };
    add(before, changes.gone);
    add(after, changes.came);
    return boxes;
}

// Boxes that together cover more than this share of the picture are drawn
// as one whole layer: each box costs its landscape copied twice (into a
// part and back), the whole layer the picture once.
constexpr std::int64_t kMostBoxShareNumerator = 1;
constexpr std::int64_t kMostBoxShareDenominator = 2;
} // namespace

bool FigureLayer::redrawChanges(const Bitmap& landscape, std::uint64_t landscapeRevision) {
    GameContext& context = form_.context();
    Bitmap& picture = context.view.mapPicture;
    if (!holdsLastRedraw(landscape, landscapeRevision)) return false;
    std::vector<Drawn> placed;
    try {
        placed = placeFigureLayer(figureLayerInput(), cache_);
    } catch (...) {
        // The whole redraw draws the figures up to the fault and reports it.
        return false;
    }
    // The box of every figure that went or came, drawn anew from the
    // landscape and every figure over it: pixel for pixel the whole redraw.
    changedBoxes_ = changedBoxes(last_, placed, picture);
    // A whole redraw instead draws the same figures: the boxes hold for it too.
    boxesKnown_ = true;
    const std::vector<PixelRect> areas = mergeOverlapping(changedBoxes_);
    std::int64_t covered = 0;
    for (const PixelRect& area : areas)
        covered += std::int64_t{area.width} * area.height;
    if (covered * kMostBoxShareDenominator >
        std::int64_t{picture.width()} * picture.height() * kMostBoxShareNumerator)
        return false;
    redrawFiguresInAreas(picture, landscape, placed, areas);
    drawing_ = std::move(placed);
    return true;
}

void FigureLayer::redrawn(std::uint64_t landscapeRevision) {
    forms::Control& land = map_;
    const bool comparable =
        lastValid_ && lastLandscape_ == landscapeRevision && lastIland_ == land.pictureRevision();
    drawing_.swap(last_);
    std::vector<Drawn>& previous = drawing_;
    if (!comparable) {
        land.invalidate();
    } else {
        // Figures paired in the same order in both drawings cover the same
        // pixels in both pictures, so only the boxes of the others differ.
        if (!boxesKnown_) changedBoxes_ = changedBoxes(previous, last_, form_.context().view.mapPicture);
        for (const PixelRect& box : changedBoxes_)
            land.invalidateArea({box.left, box.top, box.width, box.height});
    }
    lastLandscape_ = landscapeRevision;
    lastIland_ = land.pictureRevision();
    lastValid_ = true;
}

FigureLayerInput FigureLayer::figureLayerInput() {
    const GameContext& context = form_.context();
    dataRoot_ = context.dataRoot();
    return {figures_.lines().lines(), context.level, context.tables.uniconf,
            context.tables.figuresconfig, dataRoot_};
}

void FigureLayer::drawFigures() {
    drawFigureLayer(form_.context().view.mapPicture, figureLayerInput(), cache_,
                    [this](const DrawnFigure& d) { drawing_.push_back(d); });
}

void FigureLayer::kloClick() {
    GameContext& context = form_.context();
    const MaskedPicture& figure = cache_.figure(context.dataFile(figure_.file));
    drawFigure(context.view.mapPicture, figure, figure_.left, figure_.cellTop, figure_.tileHeight,
               Rgb::fromColorValue(figure_.ownerColour));
    pictureChanged();
}

void FigureLayer::pictureChanged() {
    // Something beyond the last redraw is on the picture: the next redraw
    // tells the whole picture changed.
    lastValid_ = false;
    map_.invalidate();
}

} // namespace vallorn::game
