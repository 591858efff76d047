// SPDX-License-Identifier: GPL-2.0-or-later
// The setup panel xeinzel ("Einzel oder Hotseat Spiel"): the choice of a level
// or saved game, its preview, the player names and computer players, and the
// two map options. Built here: the controls, the way back to the main menu,
// choosing levels or saved games, resetting the preview and the caption rule
// of the map options and the preview of the chosen file. The start itself is
// the game initialisation (game_start.h).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

// How the setup's list marks a level of the player's own folder.
inline constexpr const char* kOwnLevelMark = "Eigene: ";

// Lists the levels in FileListBox1: the data set's, then (while the
// installed data set is played) those of the player's levels folder, marked.
void listLevels(Tfmain& form);

class SetupPanel {
  public:
    explicit SetupPanel(Tfmain& form);

    void bback1Click();
    void clevelClick();
    void csavedClick();
    void eeinzelfreiClick();
    void clvrendClick();
    void FileListBox1Click();

    // Lists the levels in FileListBox1 (listLevels).
    void listLevels();
    // The previewed goal texts, in the order gold, mana, technology,
    // players left, alliance.
    std::array<std::string, 5> goalTexts() const;

    // The file chosen in FileListBox1 (FileError when none is chosen).
    std::filesystem::path selectedFile() const;
    // Why the start button cannot start what the panel holds (no file chosen,
    // a player name that would read as a section header, "##" or an entry key
    // in the document), or nothing when it can.
    std::optional<std::string> startRefusal() const;

  private:
    // The preview of the file just loaded into the level document.
    void showPreview();
    Tfmain& form_;
    forms::Control& mainMenu_; // xhmenu
    forms::Control& panel_;    // xeinzel
    // The panel's own controls, kept as they are built.
    forms::Control* savedGame_ = nullptr;   // csaved
    forms::Control* levelList_ = nullptr;   // FileListBox1
    forms::Control* loadMapBox_ = nullptr;  // clvrend
    forms::Control* saveMapBox_ = nullptr;  // csvrend
    forms::Control* description_ = nullptr; // lldesc
    forms::Control* players_ = nullptr;     // lxspieler
    forms::Control* mapSize_ = nullptr;     // lkagr
    forms::Control* rounds_ = nullptr;      // lrunden1
    // lgold1, lmana1, ltecwin, lsleft, ldiplomat
    std::array<forms::Control*, 5> goals_{};
    // Per player 1..9: the name field and the computer player box.
    std::array<forms::Control*, 9> playerNames_{};
    std::array<forms::Control*, 9> computerBoxes_{};
};

} // namespace vallorn::game
