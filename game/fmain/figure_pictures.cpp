// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/fmain/figure_pictures.h"

#include "data/map_tables.h"
#include "graphics/bitmap.h"

#include <string>

namespace vallorn::game {

void FigurePictures::show(forms::Control& image, const GameContext& context, std::string_view name) {
    if (!showsPictures(context)) return;
    // Keyed by the name as the table gives it, so a picture shown again
    // needs no look at the file system.
    auto found = decoded_.find(name);
    if (found == decoded_.end()) {
        const std::filesystem::path file = context.dataFile("\\figures\\" + std::string(name));
        found =
            decoded_
                .emplace(std::string(name),
                         Decoded{file, std::make_shared<const Bitmap>(loadBitmap(file, PictureRole::sprite))})
                .first;
    }
    image.setPicture(found->second.picture, found->second.file);
}

bool FigurePictures::showsPictures(const GameContext& context) {
    // The computer player looks at no pictures: a missing one must not stop
    // every one of its turns.
    return !context.game.aiRunning;
}

void FigurePictures::showBig(forms::Control& image, const GameContext& context, std::string_view figure) {
    if (!showsPictures(context)) return;
    show(image, context, bigFigure(figure));
}

} // namespace vallorn::game
