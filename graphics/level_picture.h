// SPDX-License-Identifier: GPL-2.0-or-later
// The map picture of a level or saved game as the game composes it at start:
// the landscape of "[landscape]" and, when asked, the figure layer over it.
// Used by vallorn-cli render; the programs go through their own windows.
#pragma once

#include "document/level_document.h"
#include "graphics/landscape_renderer.h"

#include <filesystem>

namespace vallorn {

struct LevelPictureOptions {
    RenderBackground background = RenderBackground::game;
    bool figures = false;
};

// `uniconf` and `figuresconfig` are only read when figures are drawn. Throws
// the renderer's and the figure layer's errors.
Bitmap renderLevelPicture(const LevelDocument& level, const std::filesystem::path& dataRoot,
                          const LineStore& uniconf, const LineStore& figuresconfig,
                          const LevelPictureOptions& options);

} // namespace vallorn
