// The figure layer redraw over the landscape picture of the renderer.
#include "game/fmain/figure_layer.h"

#include "data/data_path.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "ge2/tge2.h"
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

FigureLayer::FigureLayer(Tfmain& form) : form_(form) {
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
    forms::Control& figures = form_.control("figures");
    // The list as this layer left it, or changed by someone else since.
    if (figures.revision() != listRevision_) listSource_.known = false;
    figures.updateLines(
        [&](std::vector<std::string>& list) { return updateDrawingList(list, level, listSource_); });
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
    if (landscape) context.mapPicture.draw(*landscape, 0, 0);
    drawing_.clear();
    try {
        drawFigures();
    } catch (...) {
        // The figures drawn so far stay visible, as they would on the canvas.
        pictureChanged();
        throw;
    }
    redrawn(landscapeRevision);
    form_.call("FormPaint");
    // FormPaint hands iland the picture and its place; it draws nothing.
    lastIland_ = form_.control("iland").pictureRevision();
}

void FigureLayer::redrawn(std::uint64_t landscapeRevision) {
    forms::Control& land = form_.control("iland");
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
        std::size_t head = 0;
        while (head < previous.size() && head < last_.size() && previous[head] == last_[head])
            ++head;
        std::size_t tail = 0;
        while (tail < previous.size() - head && tail < last_.size() - head &&
               previous[previous.size() - 1 - tail] == last_[last_.size() - 1 - tail])
            ++tail;
        const Bitmap& picture = form_.context().mapPicture;
        const auto mark = [&](const std::vector<Drawn>& figures, std::size_t end) {
            for (std::size_t i = head; i < end; ++i) {
                const Drawn& d = figures[i];
                const std::int64_t left = std::max<std::int64_t>(d.left, 0);
                const std::int64_t top = std::max<std::int64_t>(d.top, 0);
                const std::int64_t right =
                    std::min<std::int64_t>(d.left + d.figure->width(), picture.width());
                const std::int64_t bottom =
                    std::min<std::int64_t>(d.top + d.figure->height(), picture.height());
                if (left < right && top < bottom)
                    land.invalidateArea({static_cast<int>(left), static_cast<int>(top),
                                         static_cast<int>(right - left), static_cast<int>(bottom - top)});
            }
        };
        mark(previous, previous.size() - tail);
        mark(last_, last_.size() - tail);
    }
    lastLandscape_ = landscapeRevision;
    lastIland_ = land.pictureRevision();
    lastValid_ = true;
}

void FigureLayer::drawFigures() {
    GameContext& context = form_.context();
    const std::filesystem::path root = context.dataRoot();
    const FigureLayerInput input{form_.control("figures").lines().lines(), context.level,
                                 context.tables.uniconf, context.tables.figuresconfig, root};
    drawFigureLayer(context.mapPicture, input, cache_,
                    [this](const DrawnFigure& d) { drawing_.push_back(d); });
}

void FigureLayer::kloClick() {
    GameContext& context = form_.context();
    const MaskedPicture& figure = cache_.figure(context.dataFile(figure_.file));
    drawFigure(context.mapPicture, figure, figure_.left, figure_.cellTop, figure_.tileHeight,
               Rgb::fromColorValue(figure_.ownerColour));
    pictureChanged();
}

void FigureLayer::pictureChanged() {
    // Something beyond the last redraw is on the picture: the next redraw
    // tells the whole picture changed.
    lastValid_ = false;
    form_.control("iland").invalidate();
}

} // namespace vallorn::game
