// Tge2 ("Graphic Engine2"), the renderer window the game creates and never
// shows: the input text daten (the landscape section's body), the output
// picture and the Render button. The game fills daten, names the data
// directory whose landscape tiles to use and runs RenderClick.
#pragma once

#include "forms/form.h"
#include "graphics/bitmap.h"
#include "graphics/landscape_renderer.h"
#include "graphics/tile_cache.h"

#include <filesystem>
#include <memory>

namespace vallorn::game {

class Tge2 : public forms::Form {
  public:
    explicit Tge2(forms::Program& program);

    // The game data directory whose "landscape" folder holds the tiles. The
    // tiles are decoded once per directory and kept for later renders.
    void setDataRoot(const std::filesystem::path& root);
    // The picture RenderClick draws into; the game creates a new one for each game.
    void setOutput(std::shared_ptr<Bitmap> output) { output_ = std::move(output); }
    const std::shared_ptr<Bitmap>& output() const { return output_; }
    void setProgress(RenderProgressFn progress) { progress_ = std::move(progress); }

    // Renders daten into the output picture on the game's black background.
    void RenderClick();

  private:
    std::filesystem::path dataRoot_;
    std::unique_ptr<TileCache> tiles_;
    std::shared_ptr<Bitmap> output_ = std::make_shared<Bitmap>();
    RenderProgressFn progress_;
};

} // namespace vallorn::game
