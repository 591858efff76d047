// SPDX-License-Identifier: GPL-2.0-or-later
// The setup panel xeinzel ("Einzel oder Hotseat Spiel"): the choice of a level
// or saved game, its preview, the player names and computer players, and the
// two map options. Built here: the controls, the way back to the main menu,
// choosing levels or saved games, resetting the preview and the caption rule
// of the map options and the preview of the chosen file. The start itself is
// the game initialisation (game_start.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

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
};

} // namespace vallorn::game
