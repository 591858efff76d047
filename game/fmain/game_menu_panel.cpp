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
constexpr std::string_view kExtension = ".sav";
constexpr const char* kEndAutosaveFailed =
    "autosave-end.sav konnte nicht erstellt werden. Verlassen Sie das Spiel bitte \xFC"
    "ber das Hauptmen\xFC, oder deaktivieren Sie Autosave.";

bool plainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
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
    std::string name(typed);
    if (!name.ends_with(kExtension)) name += kExtension;
    return name;
}

GameMenuPanel::GameMenuPanel(Tfmain& form) : form_(form) {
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
    forms::Control& edit = form_.control("edname");
    const std::string typed = edit.text();
    form_.control("FileListBox2").updateFileList();
    edit.setText(typed);
}

void GameMenuPanel::egmenuClick() {
    GameContext& context = form_.context();
    forms::Control& timer = form_.control("kistarter");
    context.timerWasEnabled = timer.enabled();
    timer.setEnabled(false);
    rereadSavedGames();
    form_.control("xgmenu").setEnabled(false);
    context.mapInputEnabled = false;
    form_.control("xgoptions").show();
}

void GameMenuPanel::bsave1Click() {
    const GameContext& context = form_.context();
    const std::string name = saveFileName(form_.control("edname").text());
    // The folder is looked up ignoring letter case, so "spiel" finds an
    // existing "Spiel.sav": that file is the one replaced, and it is named.
    const std::filesystem::path file = context.playerFile("\\savedgames\\" + text::cp1252ToUtf8(name));
    const std::string savedName = text::utf8ToCp1252(file.filename().string());
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, error)) &&
        !form_.platform().confirm("Die Datei " + savedName + " gibt es schon. Soll sie ersetzt werden?",
                                  platform::MessageKind::Warning))
        return;
    context.level.SaveToFile(file, context.writeScope());
    rereadSavedGames();
    form_.control("lmess").setCaption("Spielstand gespeichert als: " + savedName);
    if (currentOptions(form_).closeAfterSave) bcancClick();
}

void GameMenuPanel::bcancClick() {
    GameContext& context = form_.context();
    form_.control("kistarter").setEnabled(context.timerWasEnabled);
    form_.control("xgmenu").setEnabled(true);
    // A computer turn about to start keeps the map locked until it begins,
    // or the human could move the computer player's troops.
    context.mapInputEnabled = !context.timerWasEnabled;
    form_.control("xgoptions").hide();
}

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
    form_.control("xhmenu").show();
    form_.control("kistarter").setEnabled(false);
    context.timerWasEnabled = false;
    context.mapInputEnabled = false;
    context.mapDragging = false;
    context.troopSelected = false;
    context.moveOrderPending = false;
    context.optionsFromMainMenu = true;
    // The side-bar buttons a hand-over locked are free again.
    for (const SideBarButton& button : sideBarButtons())
        if (button.locksAtHandOver) form_.control(button.name).setEnabled(true);
    form_.control("backpicture").show();
    // The next game starts with none of the running game's panels open.
    for (const PanelDescription& panel : panelDescriptions())
        if (panel.closesOnMainMenu) form_.control(panel.name).hide();
    form_.control("xgmenu").hide();
    form_.control("xresourc").hide();
    form_.control("xgmenu").setEnabled(true);
    form_.control("xresourc").setEnabled(true);
}

void GameMenuPanel::bende1Click() {
    if (!currentOptions(form_).noAutosave) {
        try {
            saveEndAutosave();
        } catch (const VallornError&) {
            form_.platform().showError(kEndAutosaveFailed);
            return;
        }
    }
    form_.close();
}

} // namespace vallorn::game
