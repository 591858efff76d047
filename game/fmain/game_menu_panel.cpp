// SPDX-License-Identifier: GPL-2.0-or-later
// The game menu's operations.
#include "game/fmain/game_menu_panel.h"

#include "game/fmain/panel_table.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "text/cp1252.h"
#include "text/errors.h"

#include <filesystem>
#include <system_error>

namespace vallorn::game {

namespace {
// Runs the in-game menu: opening it, saving under a typed name, going back to the game, leaving
// for the main menu and quitting. Opening stops the computer timer, the side bar and map input,
// and keeps the timer's former state in view.timerWasEnabled; going back reads that state to
// decide what resumes, so the two belong together as a pair. Both ways out of the game share one
// end autosave but treat its failure differently. The name rules stand apart as free functions, so
// a bad name is refused before the disk is touched.
constexpr std::string_view kExtension = ".sav";
// The text is cp1252 and the literal is split after \xFC on purpose: a hex escape takes in all hex
// digits that follow, so the "be" of "ber" would become part of it.
constexpr const char* kEndAutosaveFailed =
    "autosave-end.sav konnte nicht erstellt werden. Verlassen Sie das Spiel bitte \xFC"
    "ber das Hauptmen\xFC, oder deaktivieren Sie Autosave.";

bool plainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // Letters such as \xFC are negative where char is signed; without the cast they would
        // count as below 0x20 and be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        if (std::string_view("\\/<>:\"|?*").find(c) != std::string_view::npos) return false;
    }
    return name.back() != '.' && name.back() != ' ';
}
} // namespace

std::string saveFileName(std::string_view typed) {
    if (!plainFileName(typed))
        throw FileError(
            "Ung\xFCltiger Name f\xFCr einen Spielstand: '" + std::string(typed) +
            "'. Erlaubt ist ein einfacher Dateiname ohne Ordner und ohne die Zeichen \\ / < > : \" | "
            "? *.");
    // "Runde 3" becomes "Runde 3.sav" and "Runde 3.sav" stays, but "Runde 3.SAV" becomes "Runde
    // 3.SAV.sav".
    std::string name(typed);
    if (!name.ends_with(kExtension)) name += kExtension;
    return name;
}

// The operations registered below capture this, so the panel must stay at its address for as long
// as the form can run them.
GameMenuPanel::GameMenuPanel(Tfmain& form)
    : form_(form), menu_(form.control("xgoptions")), nameEdit_(form.control("edname")),
      savedGames_(form.control("FileListBox2")), computerTimer_(form.control("kistarter")),
      sideBar_(form.control("xgmenu")), resourceBar_(form.control("xresourc")),
      message_(form.control("lmess")), mainMenu_(form.control("xhmenu")),
      background_(form.control("backpicture")) {
    // The flags in the two tables decide what bhmenuClick frees and hides; a new button or panel
    // joins by its table entry, with no change here.
    for (const SideBarButton& button : sideBarButtons())
        if (button.locksAtHandOver) turnButtons_.push_back(&form.control(button.name));
    for (const PanelDescription& panel : panelDescriptions())
        if (panel.closesOnMainMenu) gamePanels_.push_back(&form.control(panel.name));
    form.addOperation(
        "egmenuClick",
        "side bar: opens the game menu; pauses a computer turn about to start and locks the map",
        [this] { egmenuClick(); });
    form.addOperation(
        "bsave1Click",
        "game menu: saves the game as savedgames\\ + the name in edname (+ .sav), asking before "
        "it replaces a save of that name in any letter case; with Caclose the menu closes",
        [this] { bsave1Click(); });
    form.addOperation("bcancClick",
                      "game menu: back to the game; a computer turn that was about to start goes on",
                      [this] { bcancClick(); });
    form.addOperation(
        "bhmenuClick",
        "game menu: leaves the game for the main menu (writes autosave-end.sav unless Cautosave; "
        "a failure does not stop it)",
        [this] { bhmenuClick(); });
    form.addOperation(
        "bende1Click",
        "game menu: writes autosave-end.sav unless Cautosave and ends the program; when the save "
        "fails the program stays open",
        [this] { bende1Click(); });
}

void GameMenuPanel::rereadSavedGames() {
    // The text is taken before the list is refreshed and put back after, so whatever the refresh
    // does to the field is undone.
    const std::string typed = nameEdit_.text();
    savedGames_.updateFileList();
    nameEdit_.setText(typed);
}

void GameMenuPanel::egmenuClick() {
    GameContext& context = form_.context();
    // Must be read before the timer is switched off. A second run before bcancClick would store
    // false and lose a pending computer turn.
    context.view.timerWasEnabled = computerTimer_.enabled();
    computerTimer_.setEnabled(false);
    rereadSavedGames();
    sideBar_.setEnabled(false);
    context.view.mapInputEnabled = false;
    menu_.show();
}

void GameMenuPanel::bsave1Click() {
    const GameContext& context = form_.context();
    // A refused name leaves by exception here, with no question asked and the menu still open.
    const std::string name = saveFileName(nameEdit_.text());
    // The folder is looked up ignoring letter case, so "spiel" finds an
    // existing "Spiel.sav": that file is the one replaced, and it is named.
    const std::filesystem::path file = context.playerFile("\\savedgames\\" + text::cp1252ToUtf8(name));
    const std::string savedName = text::utf8ToCp1252(file.filename().string());
    std::error_code error;
    // symlink_status does not follow a link, so a link whose target is gone also counts as an
    // existing file and is asked about. With the error code passed, a failed query does not throw.
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error)) &&
        !form_.platform().confirm("Die Datei " + savedName + " gibt es schon. Soll sie ersetzt werden?",
                                  platform::MessageKind::Warning))
        return;
    // If this throws, the success message and the closing below are skipped and the menu stays
    // open.
    context.level.SaveToFile(file, context.writeScope());
    rereadSavedGames();
    message_.setCaption("Spielstand gespeichert als: " + savedName);
    // Closing goes through bcancClick so that the timer, side bar and map lock come back just as
    // with the button.
    if (currentOptions(form_).closeAfterSave) bcancClick();
}

void GameMenuPanel::bcancClick() {
    GameContext& context = form_.context();
    // Relies on the state egmenuClick stored: with true the timer runs again and the map stays
    // locked, with false the timer stays off and the map opens.
    computerTimer_.setEnabled(context.view.timerWasEnabled);
    sideBar_.setEnabled(true);
    // A computer turn about to start keeps the map locked until it begins,
    // or the human could move the computer player's troops.
    context.view.mapInputEnabled = !context.view.timerWasEnabled;
    menu_.hide();
}

// Lets a failure through to the caller: bhmenuClick ignores it, bende1Click reports it and stays
// in the program.
void GameMenuPanel::saveEndAutosave() {
    const GameContext& context = form_.context();
    context.level.SaveToFile(context.playerFile("\\savedgames\\autosave-end.sav"), context.writeScope());
}

void GameMenuPanel::bhmenuClick() {
    GameContext& context = form_.context();
    if (!currentOptions(form_).noAutosave) {
        // A convenience only: the way to the main menu never depends on it.
        try {
            saveEndAutosave();
        } catch (const VallornError&) {
        }
    }
    mainMenu_.show();
    // The stored state is cleared along with the timer, as bcancClick would otherwise switch the
    // timer on again from it.
    computerTimer_.setEnabled(false);
    context.view.timerWasEnabled = false;
    context.view.mapInputEnabled = false;
    context.view.mapDragging = false;
    context.game.troopSelected = false;
    context.game.moveOrderPending = false;
    context.view.optionsFromMainMenu = true;
    // The side-bar buttons a hand-over locked are free again.
    for (forms::Control* button : turnButtons_)
        button->setEnabled(true);
    background_.show();
    // The next game starts with none of the running game's panels open.
    for (forms::Control* panel : gamePanels_)
        panel->hide();
    sideBar_.hide();
    resourceBar_.hide();
    // egmenuClick disabled the side bar, and bgamestart1Click merely shows both bars; left
    // disabled, they would be dead in the next game.
    sideBar_.setEnabled(true);
    resourceBar_.setEnabled(true);
}

void GameMenuPanel::bende1Click() {
    if (!currentOptions(form_).noAutosave) {
        try {
            saveEndAutosave();
        } catch (const VallornError&) {
            form_.platform().showError(kEndAutosaveFailed);
            // Returning before close() keeps the game open, so the player can still save it by
            // hand or turn the autosave off.
            return;
        }
    }
    form_.close();
}

} // namespace vallorn::game
