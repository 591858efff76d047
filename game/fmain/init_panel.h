// SPDX-License-Identifier: GPL-2.0-or-later
// The initialisation panel xinitialgame ("Initialisiere Spiel"): the three
// steps of a game start with their state pictures, the render progress and
// the way back to the main menu.
#pragma once

#include <array>
#include <string_view>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

// Lines of the menu picture index with the step pictures.
inline constexpr int kStepWaiting = 41;
inline constexpr int kStepRunning = 42;
inline constexpr int kStepDone = 43;

class InitPanel {
  public:
    explicit InitPanel(Tfmain& form);

    void bback2Click();
    // Shows the picture of menu picture index line `line` in the step
    // picture `mark` (Ipdatei, IGDaten, IRLandschaft) and repaints at once,
    // since the work of the step keeps the window from painting.
    void showStep(std::string_view mark, int line);

  private:
    Tfmain& form_;
    forms::Control& panel_;    // xinitialgame
    forms::Control& mainMenu_; // xhmenu
    // The three step pictures with their marks, in the order of the steps.
    struct Step {
        const char* mark;
        forms::Control* picture;
    };
    std::array<Step, 3> steps_{};
};

} // namespace vallorn::game
