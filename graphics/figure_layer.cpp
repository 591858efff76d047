// SPDX-License-Identifier: GPL-2.0-or-later
// Walking the drawing list and drawing each building and troop.
#include "graphics/figure_layer.h"

#include "data/data_path.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "document/sections.h"
#include "text/delphi.h"
#include "text/errors.h"
#include "text/same_text.h"

#include <algorithm>
#include <limits>
#include <span>

namespace vallorn {

namespace {

class FigureLayerPainter {
  public:
    FigureLayerPainter(Bitmap* picture, const FigureLayerInput& input, FigureCache& cache,
                       const std::function<void(const DrawnFigure&)>& drawn)
        : picture_(picture), input_(input), cache_(cache), drawn_(drawn),
          tileWidth_(text::strToInt(lineAt(input.uniconf, uniconf::kTileWidth))),
          tileHeight_(text::strToInt(lineAt(input.uniconf, uniconf::kTileHeight))),
          colours_(findLine(input.level, sections::kPlayerColors)) {}

    void drawBuildings() {
        forEachKey(sections::kObjects, [&](std::int64_t i) {
            const std::int64_t kind = entryNumber(sections::kObjects, i, sections::object::kType);
            const std::string& name = buildingFigure(input_.uniconf, kind);
            if (name.empty())
                throw DataError("Die Geb\xE4udeart " + text::intToStr(kind) +
                                " hat in data\\uniconf.dat kein Bild");
            draw(sections::kObjects, i, name);
        });
    }

    void drawTroops() {
        forEachKey(sections::kArmy, [&](std::int64_t i) {
            const std::string& type = lineAt(list(), i + sections::army::kType);
            const int record = findUnit(input_.figuresconfig, type);
            // Without its record or picture name the troop would name the folder itself.
            if (record >= input_.figuresconfig.Count() && input_.unknownTroop) {
                input_.unknownTroop(lineAt(list(), i), type);
                return;
            }
            if (record >= input_.figuresconfig.Count())
                throw DataError("Die Einheit " + lineAt(list(), i) + " hat den Typ [" + type +
                                "], den es in figures\\config.dat nicht gibt");
            std::string name = lineAt(input_.figuresconfig, std::int64_t{record} + unit::kFigure);
            if (name.empty())
                throw DataError("Der Einheitentyp [" + type + "] hat in figures\\config.dat kein Bild");
            if (input_.troopPictures == TroopPictures::facingAware &&
                lineAt(list(), i + sections::army::kFacing) == sections::army::kFacingRight)
                name = rightFacingFigure(name);
            draw(sections::kArmy, i, name);
        });
    }

  private:
    LineView list() const { return input_.drawingList; }

    template <typename Visit> void forEachKey(std::string_view header, Visit visit) const {
        const std::int64_t count = static_cast<std::int64_t>(list().size());
        for (std::int64_t i = findLine(list(), header) + 1; i < count && list()[i] != sections::kSectionEnd;
             ++i)
            if (sections::isEntryKey(list()[static_cast<std::size_t>(i)])) visit(i);
    }

    // The number on line +k of the entry of section `header` whose key is
    // list line i; a ConversionError names the entry and the line.
    std::int64_t entryNumber(std::string_view header, std::int64_t i, int k) const {
        return withPlace([&] { return placeText(header, lineAt(list(), i), k); },
                         [&] { return text::strToInt(lineAt(list(), i + k)); });
    }

    // The entry of section `header` whose key is list line i: its owner on line i + 2.
    void draw(std::string_view header, std::int64_t i, std::string_view figureName) {
        const sections::MapPosition at = sections::parseCellKey(lineAt(list(), i));
        const std::int64_t owner = entryNumber(header, i, sections::army::kOwner);
        if (owner < 1 || owner > sections::kPlayerCount)
            throw DataError("Der Besitzer " + text::intToStr(owner) + " von " + lineAt(list(), i) +
                            " ist kein Spieler von 1 bis 9");
        const Rgb colour = Rgb::fromColorValue(
            withPlace([&] { return placeText(sections::kPlayerColors, {}, owner); },
                      [&] { return text::strToInt(lineAt(input_.level, colours_ + owner)); }));
        const MaskedPicture& figure = cache_.figureNamed(input_.dataRoot, figureName);
        const FigurePlacement place = figurePlacement(at.x, at.y, tileWidth_, tileHeight_);
        if (picture_ != nullptr)
            drawFigure(*picture_, figure, place.left, place.cellTop, tileHeight_, colour);
        if (drawn_) drawn_({&figure, place.left, place.cellTop + tileHeight_ - figure.height(), colour});
    }

    Bitmap* picture_; // nullptr: the figures are only placed
    const FigureLayerInput& input_;
    FigureCache& cache_;
    const std::function<void(const DrawnFigure&)>& drawn_;
    std::int64_t tileWidth_;
    std::int64_t tileHeight_;
    int colours_;
};

} // namespace

namespace {
// Lines rewritten since the source was made, each compared with its place in
// the list; false when one of them ends a stretch now or did before (the
// stretches would move), and the whole list must be compared.
bool updateRewrittenLines(std::span<std::string> list, LineView lines, const DrawingListSource& source,
                          std::span<const int> rewritten, bool& changed) {
    for (const int written : rewritten) {
        const std::size_t i = static_cast<std::size_t>(written);
        for (const DrawingListSource::Stretch& stretch : source.stretches) {
            if (i < stretch.from || i >= stretch.from + stretch.length) continue;
            // A list or level of another length than the source says: compare all.
            if (stretch.at + (i - stretch.from) >= list.size() || i >= lines.size()) return false;
            std::string& mine = list[stretch.at + (i - stretch.from)];
            const std::string& line = lines[i];
            if (mine == sections::kSectionEnd || line == sections::kSectionEnd) return false;
            if (!text::sameText(mine, line)) {
                mine = line;
                changed = true;
            }
            break;
        }
    }
    return true;
}
} // namespace

bool updateDrawingList(LineStore& list, const LineStore& level) {
    DrawingListSource source;
    return updateDrawingList(list, level, source);
}

bool updateDrawingList(LineStore& list, const LineStore& level, DrawingListSource& source) {
    const LineView lines = level.lines();
    // Lines assigned by the look at the rewritten ones, before it gave up,
    // count as changed too.
    bool changed = false;
    if (source.known) {
        if (const auto rewritten = level.rewrittenSince(source.mark)) {
            if (updateRewrittenLines(list.editLines(), lines, source, *rewritten, changed)) {
                source.mark = level.mark();
                return changed;
            }
        }
    }
    // The stretches from each "[objects]" or "[army]" line to its "##" (or
    // the end), each line compared with the list's line at the same place
    // and assigned only when it differs, so an unchanged list costs no
    // allocation.
    source.known = false;
    source.stretches.clear();
    const std::size_t count = lines.size();
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& header = lines[i];
        // Only a line opening with "[" can start a stretch.
        if (header.size() < sections::kArmy.size() || header.front() != '[' ||
            (header != sections::kObjects && header != sections::kArmy))
            continue;
        // Its end found by the lengths alone, then compared in a plain loop.
        std::size_t end = i + 1;
        while (end < count && !(lines[end].size() == 2 && lines[end] == sections::kSectionEnd))
            ++end;
        end = std::min(end + 1, count);
        const std::size_t length = end - i;
        const std::size_t listed = static_cast<std::size_t>(list.Count());
        if (listed < at + length) {
            list.InsertLines(list.Count(), std::vector<std::string>(at + length - listed));
            changed = true;
        }
        const std::span<std::string> mines = list.editLines();
        for (std::size_t k = 0; k < length; ++k) {
            std::string& mine = mines[at + k];
            const std::string& line = lines[i + k];
            if (!text::sameText(mine, line)) {
                mine = line;
                changed = true;
            }
        }
        source.stretches.push_back({i, length, at});
        at += length;
        i = end - 1;
    }
    if (at != static_cast<std::size_t>(list.Count())) {
        list.DeleteLines(static_cast<int>(at), list.Count() - static_cast<int>(at));
        changed = true;
    }
    source.mark = level.mark();
    source.known = true;
    return changed;
}

std::vector<std::string> buildDrawingList(const LineStore& level) {
    LineStore list;
    updateDrawingList(list, level);
    return list.takeLines();
}

void drawFigureLayer(Bitmap& picture, const FigureLayerInput& input, FigureCache& cache,
                     const std::function<void(const DrawnFigure&)>& drawn) {
    FigureLayerPainter painter(&picture, input, cache, drawn);
    painter.drawBuildings();
    painter.drawTroops();
}

std::vector<DrawnFigure> placeFigureLayer(const FigureLayerInput& input, FigureCache& cache) {
    std::vector<DrawnFigure> figures;
    const std::function<void(const DrawnFigure&)> placed = [&](const DrawnFigure& d) {
        figures.push_back(d);
    };
    FigureLayerPainter painter(nullptr, input, cache, placed);
    painter.drawBuildings();
    painter.drawTroops();
    return figures;
}

} // namespace vallorn
