// SPDX-License-Identifier: GPL-2.0-or-later
// The game menu (xgoptions): saving the game under a name, back to the game,
// the options over the menu (boptions2Click, with the options panel), back
// to the main menu and quitting with the end autosave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

// The name a save is written under: the typed text, with ".sav" appended
// unless it already ends so (letter case counts). FileError, with nothing
// written, for a text that is not a plain file name: empty, a path
// separator, "." or "..", a drive, one of < > : " | ? *, a control
// character, or a trailing dot or blank.
std::string saveFileName(std::string_view typed);

class GameMenuPanel {
  public:
    explicit GameMenuPanel(Tfmain& form);

    void egmenuClick();
    void bsave1Click();
    void bcancClick();
    void bhmenuClick();
    void bende1Click();

  private:
    // Re-reads the saved games; the name typed in edname stays.
    void rereadSavedGames();
    // Writes the live document as savedgames\autosave-end.sav.
    void saveEndAutosave();

    Tfmain& form_;
    // Looked up once: the window keeps its controls for the whole run.
    forms::Control& menu_;          // xgoptions
    forms::Control& nameEdit_;      // edname
    forms::Control& savedGames_;    // FileListBox2
    forms::Control& computerTimer_; // kistarter
    forms::Control& sideBar_;       // xgmenu
    forms::Control& resourceBar_;   // xresourc
    forms::Control& message_;       // lmess
    forms::Control& mainMenu_;      // xhmenu
    forms::Control& background_;    // backpicture
    // The side-bar buttons a hand-over locks, and the running game's panels
    // the way to the main menu closes (panel_table.h).
    std::vector<forms::Control*> turnButtons_;
    std::vector<forms::Control*> gamePanels_;
};

} // namespace vallorn::game
