// SPDX-License-Identifier: GPL-2.0-or-later
// The editor program konstrukt: creates main (Tmain, the main window),
// landscape (Tlandscape), ge2 (Tge2), neulev (Tneulev), levdecr (Tlevdecr),
// wingame (Twingame), testlev (Ttestlev) and info (Tinfo) in this order with the command-line arguments; the
// first argument, when it names a folder with a "landscape" subfolder, is the game data directory, and a
// level file given there is proposed by the open dialog.
#pragma once

#include "forms/program.h"

namespace vallorn {
class Tge2;
}

namespace vallorn::editor {

class Tmain;
class Tlandscape;
class Tneulev;
class Tinfo;

class EditorProgram : public forms::Program {
  public:
    EditorProgram(std::vector<std::string> args, platform::Platform& platform);
    ~EditorProgram() override;

    Tmain& main() const { return *main_; }
    Tlandscape& landscape() const { return *landscape_; }
    Tge2& ge2() const { return *ge2_; }
    const LevelDocument* document() const override;

  private:
    Tmain* main_;
    Tlandscape* landscape_;
    Tge2* ge2_;
    Tneulev* neulev_;
    Tinfo* info_;
};

} // namespace vallorn::editor
