#include "game/fmain/figure_pictures.h"

#include "graphics/bitmap.h"

#include <string>

namespace vallorn::game {

void FigurePictures::show(forms::Control& image, const GameContext& context, std::string_view name) {
    const std::filesystem::path file = context.dataFile("\\figures\\" + std::string(name));
    auto found = decoded_.find(file);
    if (found == decoded_.end())
        found = decoded_.emplace(file, std::make_shared<const Bitmap>(loadBitmap(file, PictureRole::sprite)))
                    .first;
    image.setPicture(found->second, file);
}

} // namespace vallorn::game
