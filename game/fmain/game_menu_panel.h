// SPDX-License-Identifier: GPL-2.0-or-later
// The game menu (xgoptions): saving the game under a name, back to the game,
// the options over the menu (boptions2Click, with the options panel), back
// to the main menu and quitting with the end autosave.
#pragma once

#include <string>
#include <string_view>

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
};

} // namespace vallorn::game
