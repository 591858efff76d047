// The game's renderer window around the landscape renderer.
#include "game/ge2/tge2.h"

#include "graphics/tile_cache.h"

#include <string>
#include <vector>

namespace vallorn::game {

using forms::ControlKind;

Tge2::Tge2(forms::Program& program) : Form(program, "ge2", "Tge2") {
    setCaption("Graphic Engine2");
    setBounds(200, 120, 520, 420);
    // Design text; every caller replaces it before rendering.
    std::vector<std::string> lines{"0150 0120 0030 0030"};
    for (int row = 0; row < 8; ++row)
        lines.push_back(std::string(5 * 5, ' ').replace(0, 5, "r11  "));
    add(ControlKind::Memo, "daten")
        .setBounds(8, 8, 500, 330)
        .setScrollBars(forms::ScrollBars::Both)
        .setLines(lines);
    add(ControlKind::Button, "Render").setBounds(8, 348, 100, 28).setCaption("Render");
    add(ControlKind::Image, "picture").hide();
    addOperation("RenderClick", "renders the landscape of the lines in daten into the renderer's picture",
                 [this] { RenderClick(); });
}

void Tge2::setDataRoot(const std::filesystem::path& root) {
    if (root == dataRoot_ && tiles_) return;
    dataRoot_ = root;
    tiles_.reset();
}

void Tge2::RenderClick() {
    if (!tiles_) tiles_ = std::make_unique<TileCache>(dataRoot_);
    const LandscapeRenderer renderer(*tiles_);
    if (!output_) output_ = std::make_shared<Bitmap>();
    renderer.render(control("daten").lines().lines(), RenderBackground::game, *output_, progress_);
    // Drawn into anew even when picture and size stay: the revision tells.
    control("picture").setPicture(output_).setBounds(0, 0, output_->width(), output_->height()).invalidate();
}

} // namespace vallorn::game
