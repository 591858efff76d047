// SPDX-License-Identifier: GPL-2.0-or-later
// The large pictures the settlement panels and the troop panel show (a building kind, a unit
// type), read from the figures folder. Each file is decoded once and kept
// for the run: the training panel shows a unit type's picture every time a
// type is chosen, and the computer player chooses many.
#pragma once

#include "forms/control.h"
#include "game/fmain/game_context.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace vallorn::game {

class FigurePictures {
  public:
    // Shows "\figures\" + name in the image. FileError when the file cannot
    // be read; the image keeps what it showed then. While the computer player
    // plays, nothing is read or shown.
    void show(forms::Control& image, const GameContext& context, std::string_view name);
    // show() of the large picture of a unit figure (bigFigure), its name put
    // together only when it is shown.
    void showBig(forms::Control& image, const GameContext& context, std::string_view figure);

  private:
    static bool showsPictures(const GameContext& context);
    struct Decoded {
        std::filesystem::path file;
        std::shared_ptr<const Bitmap> picture;
    };
    std::map<std::string, Decoded, std::less<>> decoded_;
};

} // namespace vallorn::game
