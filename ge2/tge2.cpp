// SPDX-License-Identifier: GPL-2.0-or-later
// The renderer window around the landscape renderer.
#include "ge2/tge2.h"

#include "graphics/tile_cache.h"

#include <string>
#include <vector>

namespace vallorn {

using forms::ControlKind;

Tge2::Tge2(forms::Program& program, RenderBackground background)
    : Form(program, "ge2", "Tge2"), background_(background) {
    setCaption("Graphic Engine2");
    setBounds(200, 120, 520, 420);
    // Design text; every caller replaces it before rendering.
    const bool editor = background == RenderBackground::editor;
    std::vector<std::string> lines{editor ? "0150 0150 0030 0030" : "0150 0120 0030 0030"};
    const std::string cell = editor ? "ll   " : "r11  ";
    for (int row = 0; row < (editor ? 10 : 8); ++row) {
        std::string line;
        for (int i = 0; i < 5; ++i)
            line += cell;
        lines.push_back(line);
    }
    add(ControlKind::Memo, "daten")
        .setBounds(8, 8, 500, 330)
        .setScrollBars(forms::ScrollBars::Both)
        .setReadOnly(editor) // the editor's working copy changes only by painting
        .setLines(lines);
    add(ControlKind::Button, "Render").setBounds(8, 348, 100, 28).setCaption("Render");
    add(ControlKind::Image, "picture").hide();
    addOperation("RenderClick", "renders the landscape of the lines in daten into the renderer's picture",
                 [this] { RenderClick(); });
}

void Tge2::setDataRoot(const std::filesystem::path& root) {
    if (root != dataRoot_) tiles_.reset();
    dataRoot_ = root;
}

void Tge2::newOutput() {
    auto fresh = std::make_shared<Bitmap>();
    if (output_) {
        // The window holds the old picture as its output and in its picture control.
        const long holders = control("picture").picture() == output_ ? 2 : 1;
        if (output_.use_count() == holders) fresh->takeMemory(*output_);
    }
    output_ = std::move(fresh);
}

TileCache& Tge2::tiles() {
    if (!tiles_) tiles_ = std::make_unique<TileCache>(dataRoot_);
    return *tiles_;
}

void Tge2::RenderClick() {
    // The tiles are decoded once per data root: the editor renders often,
    // and the game again at every start.
    const LandscapeRenderer renderer(tiles());
    if (!output_) output_ = std::make_shared<Bitmap>();
    renderer.render(control("daten").lines().lines(), background_, *output_, progress_);
    // Drawn into anew even when picture and size stay: the revision tells.
    control("picture").setPicture(output_).setBounds(0, 0, output_->width(), output_->height()).invalidate();
    if (afterRender_) afterRender_();
}

} // namespace vallorn
