// SPDX-License-Identifier: GPL-2.0-or-later
// The game program: creates fmain (Tfmain, the main window), ge2 (Tge2) and
// fai (Tfai) in this order with the command-line arguments; the first
// argument, when given, is the game data directory.
#pragma once

#include "forms/program.h"

namespace vallorn {
class Tge2;
}

namespace vallorn::game {

class Tfmain;
class Tfai;

class GameProgram : public forms::Program {
  public:
    GameProgram(std::vector<std::string> args, platform::Platform& platform);
    ~GameProgram() override;

    Tfmain& fmain() const { return *fmain_; }
    Tge2& ge2() const { return *ge2_; }
    Tfai& fai() const { return *fai_; }
    const LevelDocument* document() const override;

  private:
    Tfmain* fmain_;
    Tge2* ge2_;
    Tfai* fai_;
};

} // namespace vallorn::game
