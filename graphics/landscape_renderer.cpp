// Landscape rendering: size line, cell placement, backgrounds and progress.
#include "graphics/landscape_renderer.h"

#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>

namespace vallorn {

namespace {

const Rgb black{0, 0, 0};
const Rgb editorGrey{0x55, 0x55, 0x55};

const std::string& lineAt(const std::vector<std::string>& lines, std::int64_t index) {
    static const std::string empty;
    if (index < 0 || index >= static_cast<std::int64_t>(lines.size()))
        return empty;
    return lines[static_cast<std::size_t>(index)];
}

} // namespace

LandscapeSize parseLandscapeSize(std::string_view sizeLine) {
    LandscapeSize size;
    size.width = text::strToInt(text::copy(sizeLine, 1, 4));
    size.height = text::strToInt(text::copy(sizeLine, 6, 4));
    size.stepWidth = text::strToInt(text::copy(sizeLine, 11, 4));
    size.tileHeight = text::strToInt(text::copy(sizeLine, 16, 4));
    if (size.stepWidth == 0 || size.tileHeight == 0)
        throw DataError("Landschaft: Kachelbreite und Kachelh\xF6he d\xFC" "rfen nicht 0 sein (" +
                        std::string(sizeLine) + ")");
    // A negative field would make the row and cell loops run without end.
    if (size.width < 0 || size.height < 0 || size.stepWidth < 0 || size.tileHeight < 0)
        throw DataError("Landschaft: negative Gr\xF6\xDF" "e in der Kopfzeile (" + std::string(sizeLine) + ")");
    return size;
}

PictureSize landscapePictureSize(const LandscapeSize& size) {
    const std::int64_t a = size.stepWidth;
    const std::int64_t reach = (size.columns() - 1) * (a + a / 3) + a;
    const std::int64_t width = std::max(size.width, reach);
    const std::int64_t height = size.rows() >= 1 ? size.height + size.tileHeight / 2 : size.height;
    // The fields have four digits, so these fit easily; Bitmap refuses absurd areas.
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

CellOrigin landscapeCellOrigin(std::int64_t i, std::int64_t j, std::int64_t stepWidth, std::int64_t tileHeight) {
    const bool oddLine = j % 2 != 0;
    CellOrigin origin;
    origin.x = i * stepWidth + (stepWidth / 3) * i - (oddLine ? 2 * (stepWidth / 3) : 0);
    origin.y = tileHeight * (j - j / 2) - (oddLine ? tileHeight / 2 : 0);
    return origin;
}

std::string gameRenderProgressText(const RenderProgress& progress) {
    const std::string total = "/" + text::intToStr(progress.rows);
    switch (progress.step) {
    case RenderProgress::Step::start:
        return "0" + total;
    case RenderProgress::Step::afterRowLine:
        return text::intToStr((progress.rowLine + 1) / 2) + total;
    default:
        return {};
    }
}

std::string editorRenderProgressText(const RenderProgress& progress) {
    switch (progress.step) {
    case RenderProgress::Step::beforeRowLine: {
        // With no rows there is no row line to report; keep the text defined anyway.
        const std::int64_t perRow = progress.rows > 0 ? 100 / progress.rows : 0;
        return "Rendere... " + text::intToStr(perRow * (progress.rowLine / 2)) + " %";
    }
    case RenderProgress::Step::done:
        return "Rendere... 100 %";
    default:
        return {};
    }
}

std::string cellTerrainCode(std::string_view rowLine, std::int64_t i) {
    return text::copy(rowLine, 5 * i + 1, 2);
}

void LandscapeRenderer::render(const std::vector<std::string>& daten, RenderBackground background, Bitmap& output,
                               const RenderProgressFn& progress) const {
    const LandscapeSize size = parseLandscapeSize(lineAt(daten, 0));
    const PictureSize pictureSize = landscapePictureSize(size);
    if (background == RenderBackground::game) {
        output.reset(pictureSize.width, pictureSize.height, black);
    } else {
        output.reset(pictureSize.width, pictureSize.height, editorGrey);
        output.frameRect(0, 0, pictureSize.width, pictureSize.height, black);
    }

    const auto report = [&](RenderProgress::Step step, std::int64_t rowLine) {
        if (progress)
            progress(RenderProgress{step, rowLine, size.rows()});
    };
    report(RenderProgress::Step::start, 0);
    const std::int64_t rowLines = 2 * size.rows();
    const std::int64_t columns = size.columns();
    for (std::int64_t j = 0; j < rowLines; ++j) {
        report(RenderProgress::Step::beforeRowLine, j);
        for (std::int64_t i = 0; i < columns; ++i) {
            const CellOrigin origin = landscapeCellOrigin(i, j, size.stepWidth, size.tileHeight);
            segment(daten, output, origin.x, origin.y, i, j, size.tileHeight);
        }
        report(RenderProgress::Step::afterRowLine, j);
    }
    report(RenderProgress::Step::done, rowLines);
}

void LandscapeRenderer::segment(const std::vector<std::string>& daten, Bitmap& output, std::int64_t x,
                                std::int64_t y, std::int64_t i, std::int64_t j, std::int64_t tileHeight) const {
    const MaskedPicture& tile = tiles_.tile(cellTerrainCode(lineAt(daten, j + 1), i));
    tile.draw(output, x, y + tileHeight - tile.height());
}

} // namespace vallorn
