// SPDX-License-Identifier: GPL-2.0-or-later
// The start of a game from the setup panel (bgamestart1Click): check the file
// (epruefeClick), set up the game data (einzeldatenClick), get the map picture
// (erenderlandClick), draw the figures, show the first player, write the
// start autosave and show the game screen.
#pragma once

#include <filesystem>
#include <string>

namespace vallorn {
class Bitmap;
class Tge2;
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
};

} // namespace vallorn::game
