// SPDX-License-Identifier: GPL-2.0-or-later
// The start of a game from the setup panel (bgamestart1Click): check the file
// (epruefeClick), set up the game data (einzeldatenClick), get the map picture
// (erenderlandClick), draw the figures, show the first player, write the
// start autosave and show the game screen.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace vallorn {
class Bitmap;
class Tge2;
}

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;
class InitPanel;
class SetupPanel;
class TurnDisplay;

class GameStart {
  public:
    GameStart(Tfmain& form, InitPanel& initPanel, SetupPanel& setupPanel, TurnDisplay& turnDisplay);

    void bgamestart1Click();
    void epruefeClick();
    void einzeldatenClick();
    void erenderlandClick();

  private:
    Tge2& renderer() const;
    void fillMovementTables();
    // The name of the pre-rendered map picture in "levels".
    std::string mapPictureName() const;
    // Loads a pre-rendered map picture into `output` when it has the size the
    // renderer makes for the level; false, with a note in the debug memo,
    // when it has another size or its size cannot be read.
    bool loadPrerenderedMap(const std::filesystem::path& file, Bitmap& output);

    Tfmain& form_;
    InitPanel& initPanel_;
    SetupPanel& setupPanel_;
    TurnDisplay& turnDisplay_;
    // The controls the start works with, looked up when it is built.
    forms::Control& progress_;      // lprogress
    forms::Control& initialGame_;   // xinitialgame
    forms::Control& setupScreen_;   // xeinzel
    forms::Control& savedGame_;     // csaved
    forms::Control& newGame_;       // clevel
    forms::Control& levelList_;     // FileListBox1
    forms::Control& sideBar_;       // xgmenu
    forms::Control& resourceBar_;   // xresourc
    forms::Control& mapArea_;       // xmap
    forms::Control& map_;           // iland
    forms::Control& background_;    // backpicture
    forms::Control& loadMapOption_; // the option box "load the pre-rendered map"
    // Per player 1..9: the name field, the "plays" box, and the name on the
    // diplomacy and the trade panel.
    std::array<forms::Control*, 9> playerNames_{};
    std::array<forms::Control*, 9> playerMarks_{};
    std::array<forms::Control*, 9> diplomacyNames_{};
    std::array<forms::Control*, 9> tradeNames_{};
};

} // namespace vallorn::game
