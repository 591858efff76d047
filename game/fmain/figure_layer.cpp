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

void FigureLayer::efigurrendClick() {
    GameContext& context = form_.context();
    Tge2& ge2 = renderer();
    const std::shared_ptr<Bitmap>& landscape = ge2.output();
    if (landscape.get() != cachedFor_) {
        cache_.clear();
        cachedFor_ = landscape.get();
        lastValid_ = false;
    }
    const std::uint64_t landscapeRevision = ge2.control("picture").revision();
    if (!landscape || !redrawChanges(*landscape, landscapeRevision)) {
        if (landscape) context.view.mapPicture.draw(*landscape, 0, 0);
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
// Two drawings agree on their first `head` and their last `tail` figures;
// the figures between differ.
struct ChangedFigures {
    std::size_t head = 0;
    std::size_t tail = 0;
};
ChangedFigures changedFigures(const std::vector<DrawnFigure>& before, const std::vector<DrawnFigure>& after) {
    ChangedFigures changed;
    while (changed.head < before.size() && changed.head < after.size() &&
           before[changed.head] == after[changed.head])
        ++changed.head;
    while (changed.tail < before.size() - changed.head && changed.tail < after.size() - changed.head &&
           before[before.size() - 1 - changed.tail] == after[after.size() - 1 - changed.tail])
        ++changed.tail;
    return changed;
}

// The part of the picture a drawn figure covers (empty when it lies outside).
PixelRect figureBox(const DrawnFigure& d, const Bitmap& picture) {
    const std::int64_t left = std::max<std::int64_t>(d.left, 0);
    const std::int64_t top = std::max<std::int64_t>(d.top, 0);
    const std::int64_t right = std::min<std::int64_t>(d.left + d.figure->width(), picture.width());
    const std::int64_t bottom = std::min<std::int64_t>(d.top + d.figure->height(), picture.height());
    if (left >= right || top >= bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// Beyond this many differing figures (both drawings counted) the whole layer
// is drawn again: each box is drawn from the landscape with every figure
// over it, so many boxes would cost more than one whole redraw.
constexpr std::size_t kMostChangedFigures = 32;
} // namespace

bool FigureLayer::redrawChanges(const Bitmap& landscape, std::uint64_t landscapeRevision) {
    GameContext& context = form_.context();
    Bitmap& picture = context.view.mapPicture;
    if (!lastValid_ || lastLandscape_ != landscapeRevision ||
        lastIland_ != map_.pictureRevision() || picture.width() != landscape.width() ||
        picture.height() != landscape.height())
        return false;
    std::vector<Drawn> placed;
    try {
        placed = placeFigureLayer(figureLayerInput(), cache_);
    } catch (...) {
        // The whole redraw draws the figures up to the fault and reports it.
        return false;
    }
    const ChangedFigures changed = changedFigures(last_, placed);
    const std::size_t before = last_.size() - changed.tail - changed.head;
    const std::size_t after = placed.size() - changed.tail - changed.head;
    if (before + after > kMostChangedFigures) return false;
    // The box of every figure that went or came, drawn anew from the
    // landscape and every figure over it: pixel for pixel the whole redraw.
    const auto redraw = [&](const std::vector<Drawn>& figures, std::size_t count) {
        for (std::size_t i = changed.head; i < changed.head + count; ++i)
            if (const PixelRect box = figureBox(figures[i], picture); !box.empty())
                redrawFiguresInArea(picture, landscape, placed, box);
    };
    redraw(last_, before);
    redraw(placed, after);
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
        // Figures drawn in the same order before and after the first and the
        // last difference cover the same pixels in both pictures, so only
        // the figures between differ.
        const ChangedFigures changed = changedFigures(previous, last_);
        const Bitmap& picture = form_.context().view.mapPicture;
        const auto mark = [&](const std::vector<Drawn>& figures) {
            for (std::size_t i = changed.head; i < figures.size() - changed.tail; ++i)
                if (const PixelRect box = figureBox(figures[i], picture); !box.empty())
                    land.invalidateArea({box.left, box.top, box.width, box.height});
        };
        mark(previous);
        mark(last_);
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
