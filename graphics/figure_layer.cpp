// Walking the drawing list and drawing each building and troop.
#include "graphics/figure_layer.h"

#include "data/data_path.h"
#include "data/economy_tables.h"
#include "data/table_lookup.h"
#include "text/delphi.h"

#include <limits>

namespace vallorn {

namespace {

const std::string& lineAt(const std::vector<std::string>& lines, std::int64_t index) {
    static const std::string empty;
    if (index < 0 || index >= static_cast<std::int64_t>(lines.size())) return empty;
    return lines[static_cast<std::size_t>(index)];
}

const std::string& lineAt(const LineStore& store, std::int64_t index) {
    return lineAt(store.lines(), index);
}

std::int64_t findLineIn(const std::vector<std::string>& lines, std::string_view text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return static_cast<std::int64_t>(i);
    return static_cast<std::int64_t>(lines.size());
}

class FigureLayerPainter {
  public:
    FigureLayerPainter(Bitmap& picture, const FigureLayerInput& input, FigureCache& cache)
        : picture_(picture), input_(input), cache_(cache),
          tileWidth_(text::strToInt(lineAt(input.uniconf, uniconf::kTileWidth))),
          tileHeight_(text::strToInt(lineAt(input.uniconf, uniconf::kTileHeight))),
          colours_(findLineIn(input.level.lines(), "[player-colors]")) {}

    void drawBuildings() {
        forEachKey("[objects]", [&](std::int64_t i) {
            const std::int64_t kind = text::strToInt(lineAt(list(), i + 1));
            draw(i, buildingFigure(input_.uniconf, kind));
        });
    }

    void drawTroops() {
        forEachKey("[army]", [&](std::int64_t i) {
            const int record = findRecord(input_.figuresconfig, lineAt(list(), i + 1));
            std::string name = lineAt(input_.figuresconfig, std::int64_t{record} + 1);
            if (input_.troopPictures == TroopPictures::facingAware && lineAt(list(), i + 5) == "r")
                name = rightFacingFigureName(name);
            draw(i, name);
        });
    }

  private:
    const std::vector<std::string>& list() const { return input_.drawingList; }

    template <typename Visit> void forEachKey(std::string_view header, Visit visit) const {
        const std::int64_t count = static_cast<std::int64_t>(list().size());
        for (std::int64_t i = findLineIn(list(), header) + 1; i < count && list()[i] != "##"; ++i)
            if (text::startsWith(list()[static_cast<std::size_t>(i)], "[")) visit(i);
    }

    // The entry whose key is list line i: its owner on line i + 2.
    void draw(std::int64_t i, std::string_view figureName) {
        const std::string& key = lineAt(list(), i);
        const std::int64_t x = text::strToInt(text::copy(key, 2, 2));
        const std::int64_t y = text::strToInt(text::copy(key, 5, 2));
        const std::int64_t owner = text::strToInt(lineAt(list(), i + 2));
        // An owner far outside 1..9 reads no colour line; it fails like any other non-number.
        const std::int64_t colourLine = owner > std::numeric_limits<int>::max() ? -1 : colours_ + owner;
        const Rgb colour = Rgb::fromColorValue(text::strToInt(lineAt(input_.level, colourLine)));
        const MaskedPicture& figure =
            cache_.figure(resolveDataPath(input_.dataRoot, "figures\\" + std::string(figureName)));
        const FigurePlacement at = figurePlacement(x, y, tileWidth_, tileHeight_);
        drawFigure(picture_, figure, at.left, at.cellTop, tileHeight_, colour);
    }

    Bitmap& picture_;
    const FigureLayerInput& input_;
    FigureCache& cache_;
    std::int64_t tileWidth_;
    std::int64_t tileHeight_;
    std::int64_t colours_;
};

} // namespace

std::vector<std::string> buildDrawingList(const LineStore& level) {
    std::vector<std::string> list;
    bool copying = false;
    for (const std::string& line : level.lines()) {
        if (line == "[objects]" || line == "[army]") copying = true;
        if (copying) list.push_back(line);
        if (line == "##") copying = false;
    }
    return list;
}

std::string rightFacingFigureName(std::string_view name) {
    return text::copy(name, 1, static_cast<std::int64_t>(name.size()) - 4) + "-r.bmp";
}

void drawFigureLayer(Bitmap& picture, const FigureLayerInput& input, FigureCache& cache) {
    FigureLayerPainter painter(picture, input, cache);
    painter.drawBuildings();
    painter.drawTroops();
}

} // namespace vallorn
