// SPDX-License-Identifier: GPL-2.0-or-later
// Tge2 ("Graphic Engine2"), the renderer window both programs create: the
// input text daten (the landscape section's body), the output picture and the
// Render button. The caller fills daten, names the data directory whose
// landscape tiles to use and runs RenderClick. The game never shows it; the
// editor shows it on a double click as a read-only view of its working copy.
#pragma once

#include "forms/form.h"
#include "graphics/bitmap.h"
#include "graphics/landscape_renderer.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace vallorn {

class Tge2 : public forms::Form {
  public:
    // The background tells the program: the game's black, or the editor's
    // grey with its frame (whose design text and memo differ too).
    Tge2(forms::Program& program, RenderBackground background);

    // The game data directory whose "landscape" folder holds the tiles.
    void setDataRoot(const std::filesystem::path& root);
    // The picture RenderClick draws into.
    void setOutput(std::shared_ptr<Bitmap> output) { output_ = std::move(output); }
    // A new, empty output picture (the game starts one for each game). When
    // nothing but this window holds the old picture, the new one takes its
    // memory: a map of the same size is then drawn without new memory.
    void newOutput();
    const std::shared_ptr<Bitmap>& output() const { return output_; }
    void setProgress(RenderProgressFn progress) { progress_ = std::move(progress); }
    // Runs after every RenderClick (the editor shows the picture in its map window).
    void setAfterRender(std::function<void()> afterRender) { afterRender_ = std::move(afterRender); }
    RenderBackground background() const { return background_; }
    // The tiles of the data root, kept between renderings (one cache per data root).
    TileCache& tiles();

    // Renders daten into the output picture on the program's background.
    void RenderClick();

  private:
    RenderBackground background_;
    std::filesystem::path dataRoot_;
    std::unique_ptr<TileCache> tiles_;
    std::shared_ptr<Bitmap> output_ = std::make_shared<Bitmap>();
    RenderProgressFn progress_;
    std::function<void()> afterRender_;
};

} // namespace vallorn
