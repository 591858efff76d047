// Tmain's map picture: rendering the landscape, the figure layer
// (figrendClick, kloClick), showing a painted neighbourhood, and the
// overview map that follows every change shown.
#include "editor/overview_map.h"
#include "editor/tlandscape.h"
#include "editor/tmain.h"

#include "data/data_path.h"
#include "forms/program.h"
#include "ge2/tge2.h"
#include "text/errors.h"

namespace vallorn::editor {

void Tmain::renderLandscape() {
    forms::Control& progress = control("lprogr");
    progress.show();
    ge2_->setProgress([this, &progress](const RenderProgress& step) {
        const std::string shown = editorRenderProgressText(step);
        if (shown.empty()) return;
        progress.setCaption(shown);
        repaint();
    });
    // Every rendering makes a new picture.
    ge2_->setOutput(std::make_shared<Bitmap>());
    renderedFromGrid_ = false;
    try {
        ge2_->RenderClick();
    } catch (...) {
        progress.hide();
        renderedIntoMapWindow(); // the cells drawn so far
        renderedFromGrid_ = false;
        throw;
    }
    renderedFromGrid_ = true;
    progress.hide();
}

void Tmain::renderedIntoMapWindow() {
    const std::shared_ptr<Bitmap>& landscape = ge2_->output();
    if (landscape) *mapPicture_ = *landscape;
    figuresCurrent_ = false;
    figuresShown_ = false;
    // RenderClick from the renderer window renders the grid as it stands too.
    renderedFromGrid_ = true;
    landscape_->control("mapimage")
        .setPicture(mapPicture_)
        .setBounds(0, 0, mapPicture_->width(), mapPicture_->height())
        .invalidate();
    refreshOverview();
}

bool Tmain::landscapeRendered() const {
    const std::shared_ptr<Bitmap>& landscape = ge2_->output();
    return renderedFromGrid_ && landscape && !landscape->empty() &&
           landscape->width() == mapPicture_->width() && landscape->height() == mapPicture_->height();
}

void Tmain::ensureFigureTable() {
    if (figuresconfigLoaded_) return;
    figuresconfig_.LoadFromFile(resolveDataPath(dataRoot_, "figures\\config.dat"));
    figuresconfigLoaded_ = true;
}

void Tmain::figrendClick() {
    writedata();
    figuresCurrent_ = false;
    forms::Control& image = landscape_->control("mapimage");
    if (const std::shared_ptr<Bitmap>& landscape = ge2_->output()) *mapPicture_ = *landscape;
    image.setPicture(mapPicture_).setBounds(0, 0, mapPicture_->width(), mapPicture_->height()).invalidate();
    refreshOverview();
    figuresShown_ = true;
    ensureFigureTable();
    const std::vector<std::string> list = buildDrawingList(daten_);
    std::vector<std::string> unknown;
    FigureLayerInput input{list, daten_, uniconf_, figuresconfig_, dataRoot_, TroopPictures::plain};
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
        program().platform().showMessage(
            platform::MessageKind::Error,
            "Truppen eines Typs, den es in figures\\config.dat nicht gibt, wurden nicht gezeichnet: " +
                names);
    }
}

void Tmain::kloClick() {
    const MaskedPicture& figure = figureCache_.figure(resolveDataPath(dataRoot_, figfile_));
    drawFigure(*mapPicture_, figure, figx_, figy_, figh_, Rgb::fromColorValue(figcolor_));
    // The picture holds more than the last figure layer now.
    figuresCurrent_ = false;
    landscape_->control("mapimage").invalidate();
}

void Tmain::RenderNow1Click() {
    renderLandscape();
    figrendClick();
    landscape_->show();
}

void Tmain::showLandscapeChange(const PixelRect& damaged, bool withFigures) {
    refreshOverview();
    forms::Control& image = landscape_->control("mapimage");
    const Bitmap& landscape = *ge2_->output();
    const bool sameSize =
        landscape.width() == mapPicture_->width() && landscape.height() == mapPicture_->height();
    if (withFigures) {
        if (!figuresCurrent_ || !sameSize) {
            figrendClick();
            return;
        }
        writedata();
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

void Tmain::refreshOverview() {
    const forms::Control& image = landscape_->control("mapimage");
    overview_->follow(ge2_->control("daten").lines().lines(), image.width(), image.height(), mapWindowView(),
                      ge2_->tiles());
}

void Tmain::showOverviewView() {
    overview_->showView(mapWindowView());
}

PixelRect Tmain::mapWindowView() {
    // A smaller picture than before leaves less to scroll.
    landscape_->setScrollPosition(landscape_->scrollLeft(), landscape_->scrollTop());
    return {landscape_->scrollLeft(), landscape_->scrollTop(), landscape_->width(), landscape_->height()};
}

void Tmain::scrollToOverviewPoint(const forms::MouseArgs& mouse) {
    const std::optional<PicturePoint> point = overview_->picturePoint(mouse.x, mouse.y);
    if (!point) return;
    landscape_->setScrollPosition(static_cast<int>(point->x) - landscape_->width() / 2,
                                  static_cast<int>(point->y) - landscape_->height() / 2);
    showOverviewView();
}

} // namespace vallorn::editor
