// The figure layer redraw over the landscape picture of the renderer.
#include "game/fmain/figure_layer.h"

#include "data/data_path.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/ge2/tge2.h"
#include "graphics/figure_layer.h"
#include "graphics/masked_picture.h"
#include "text/delphi.h"
#include "text/errors.h"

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
        "kloColor", [this] { return text::intToStr(figure_.ownerColour); },
        numberSetter(figure_.ownerColour));
}

Tge2& FigureLayer::renderer() const {
    auto* ge2 = dynamic_cast<Tge2*>(form_.program().findForm("ge2"));
    if (ge2 == nullptr) throw std::logic_error("the renderer window ge2 is missing");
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
    const std::shared_ptr<Bitmap>& landscape = renderer().output();
    if (landscape.get() != cachedFor_) {
        figuresByName_.clear();
        cache_.clear();
        cachedFor_ = landscape.get();
    }
    if (landscape) context.mapPicture.draw(*landscape, 0, 0);
    try {
        drawFigures();
    } catch (...) {
        // The figures drawn so far stay visible, as they would on the canvas.
        pictureChanged();
        throw;
    }
    pictureChanged();
    form_.call("FormPaint");
}

namespace {
// Calls visit(i) for every entry key i of the drawing list's section `header`,
// up to the end of the list or its "##".
template <typename Visit>
void forEachKey(const std::vector<std::string>& list, std::string_view header, Visit visit) {
    const auto count = static_cast<std::int64_t>(list.size());
    for (std::int64_t i = findLine(list, header) + 1;
         i < count && list[static_cast<std::size_t>(i)] != sections::kSectionEnd; ++i)
        if (sections::isEntryKey(list[static_cast<std::size_t>(i)])) visit(i);
}
} // namespace

void FigureLayer::drawFigures() {
    const GameContext& context = form_.context();
    const std::vector<std::string>& list = context.figures.lines();
    const LineStore& uniconf = context.tables.uniconf;
    const LineStore& units = context.tables.figuresconfig;
    const std::int64_t colours = context.level.FindSection(sections::kPlayerColors);
    forEachKey(list, sections::kObjects, [&](std::int64_t i) {
        drawEntry(i, buildingFigure(uniconf, text::strToInt(lineAt(list, i + sections::object::kType))),
                  colours);
    });
    forEachKey(list, sections::kArmy, [&](std::int64_t i) {
        const int record = findUnit(units, lineAt(list, i + sections::army::kType));
        std::string name = lineAt(units, std::int64_t{record} + unit::kFigure);
        if (lineAt(list, i + sections::army::kFacing) == sections::army::kFacingRight)
            name = rightFacingFigure(name);
        drawEntry(i, name, colours);
    });
}

void FigureLayer::drawEntry(std::int64_t keyLine, const std::string& figureName, std::int64_t colourSection) {
    const GameContext& context = form_.context();
    const std::vector<std::string>& list = context.figures.lines();
    const sections::MapPosition position = sections::parseCellKey(lineAt(list, keyLine));
    const std::int64_t owner = text::strToInt(lineAt(list, keyLine + sections::army::kOwner));
    // An owner far outside 1..9 reads no colour line and fails as a non-number.
    const std::int64_t colourLine = owner > std::numeric_limits<int>::max() ? -1 : colourSection + owner;
    const std::string& colourText = lineAt(context.level, colourLine);
    const Rgb colour = Rgb::fromColorValue(text::strToInt(colourText));
    const std::int64_t tileWidth = numberAt(context.tables.uniconf, uniconf::kTileWidth);
    const std::int64_t tileHeight = numberAt(context.tables.uniconf, uniconf::kTileHeight);
    const FigurePlacement at = figurePlacement(position.x, position.y, tileWidth, tileHeight);
    drawFigure(form_.context().mapPicture, figureNamed(figureName), at.left, at.cellTop, tileHeight, colour);
}

const MaskedPicture& FigureLayer::figureNamed(const std::string& name) {
    if (const auto known = figuresByName_.find(name); known != figuresByName_.end()) return *known->second;
    const MaskedPicture& figure = cache_.figure(form_.context().dataFile("figures\\" + name));
    figuresByName_.emplace(name, &figure);
    return figure;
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
