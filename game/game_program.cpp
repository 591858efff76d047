// SPDX-License-Identifier: GPL-2.0-or-later
// The game's forms in their order.
#include "game/game_program.h"

#include "game/fai/tfai.h"
#include "game/fmain/tfmain.h"
#include "ge2/tge2.h"

namespace vallorn::game {

// createForm returns references; the members only point to the forms, and destroying this object
// frees nothing through them.
GameProgram::GameProgram(std::vector<std::string> args, platform::Platform& platform)
    : Program("vallorn", std::move(args), platform) {
    fmain_ = &createForm<Tfmain>();
    ge2_ = &createForm<Tge2>(RenderBackground::game);
    fai_ = &createForm<Tfai>();
}

GameProgram::~GameProgram() = default;

// Points at the live level inside fmain's context, not a copy, so later changes show through.
const LevelDocument* GameProgram::document() const {
    return &fmain_->context().level;
}

} // namespace vallorn::game
