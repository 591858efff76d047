// The figure layer redraw over the landscape picture of the renderer.
#include "game/fmain/figure_layer.h"

#include "data/data_path.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/ge2/tge2.h"
#include "graphics/figure_layer.h"
#include "text/delphi.h"

#include <memory>
#include <stdexcept>

namespace vallorn::game {

namespace {
std::function<void(std::string_view)> numberSetter(std::int64_t& field) {
    return [&field](std::string_view value) { field = text::strToInt(value); };
}
} // namespace

FigureLayer::FigureLayer(Tfmain& form) : form_(form) {
    form.addOperation("efullfigrendClick", [this] { efullfigrendClick(); });
    form.addOperation("efigurrendClick", [this] { efigurrendClick(); });
    form.addOperation("kloClick", [this] { kloClick(); });

    form.addState(
        "kloFile", [this] { return figure_.file; }, [this](std::string_view value) { figure_.file = value; });
    form.addState(
        "kloLeft", [this] { return text::intToStr(figure_.left); }, numberSetter(figure_.left));
    form.addState(
        "kloTop", [this] { return text::intToStr(figure_.cellTop); }, numberSetter(figure_.cellTop));
    form.addState(
        "kloHeight", [this] { return text::intToStr(figure_.tileHeight); }, numberSetter(figure_.tileHeight));
    form.addState(
        "kloColor", [this] { return text::intToStr(figure_.ownerColour); }, numberSetter(figure_.ownerColour));
}

Tge2& FigureLayer::renderer() const {
    auto* ge2 = dynamic_cast<Tge2*>(form_.program().findForm("ge2"));
    if (ge2 == nullptr)
        throw std::logic_error("the renderer window ge2 is missing");
    return *ge2;
}

void FigureLayer::rebuildDrawingList() {
    GameContext& context = form_.context();
    context.figures.Clear();
    for (std::string& line : buildDrawingList(context.level))
        context.figures.Add(std::move(line));
    form_.control("figures").setLines(context.figures);
}

void FigureLayer::efullfigrendClick() {
    rebuildDrawingList();
    efigurrendClick();
}

void FigureLayer::efigurrendClick() {
    GameContext& context = form_.context();
    if (const std::shared_ptr<Bitmap>& landscape = renderer().output())
        context.mapPicture.draw(*landscape, 0, 0);
    const std::filesystem::path root = context.dataRoot();
    const FigureLayerInput input{context.figures.lines(), context.level,        context.tables.uniconf,
                                 context.tables.figuresconfig, root, TroopPictures::facingAware};
    try {
        drawFigureLayer(context.mapPicture, input, cache_);
    } catch (...) {
        // The figures drawn so far stay visible, as they would on the canvas.
        pictureChanged();
        throw;
    }
    pictureChanged();
    form_.call("FormPaint");
}

void FigureLayer::kloClick() {
    GameContext& context = form_.context();
    const MaskedPicture& figure = cache_.figure(context.dataFile(figure_.file));
    drawFigure(context.mapPicture, figure, figure_.left, figure_.cellTop, figure_.tileHeight,
               Rgb::fromColorValue(figure_.ownerColour));
    pictureChanged();
}

void FigureLayer::pictureChanged() {
    form_.control("iland").invalidate();
}

} // namespace vallorn::game
