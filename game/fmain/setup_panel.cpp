// SPDX-License-Identifier: GPL-2.0-or-later
// The setup panel's controls and its simple operations.
#include "game/fmain/setup_panel.h"

#include "data/economy_tables.h"
#include "data/options_file.h"
#include "document/sections.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"
#include "game/rules/playable_level.h"
#include "text/cp1252.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <string>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

namespace {
constexpr const char* kChooseFile = "Bitte w\xE4hlen Sie ein Level oder Spielstand aus.";
} // namespace

SetupPanel::SetupPanel(Tfmain& form) : form_(form) {
    Control& panel = addScreenPanel(form, "xeinzel", "Einzel oder Hotseat Spiel", 780, 552);
    form.add(ControlKind::RadioButton, "clevel", &panel)
        .setBounds(16, 30, 120, 22)
        .setCaption("Level")
        .setFont(9, false, kPanelText)
        .setChecked(true);
    form.add(ControlKind::RadioButton, "csaved", &panel)
        .setBounds(140, 30, 190, 22)
        .setCaption("Gespeichertes Spiel")
        .setFont(9, false, kPanelText);
    form.add(ControlKind::FileListBox, "FileListBox1", &panel).setBounds(16, 58, 300, 300).setMask("*.lev");
    addCheckBox(form, "clvrend", panel, 16, 372, 300, kOptionBoxes[option::kLoadPrerenderedMap].caption);
    addCheckBox(form, "csvrend", panel, 16, 398, 300, kOptionBoxes[option::kSavePrerenderedMap].caption);

    addLabel(form, "lldesc", panel, 332, 30, 432, "").setWordWrap(true).setHeight(80);
    const struct {
        const char* title;
        const char* name;
        int top;
    } facts[] = {{"Spieler Anzahl:", "lxspieler", 118},
                 {"Karten Gr\xF6\xDF"
                  "e:",
                  "lkagr", 140},
                 {"Gespielte Runden:", "lrunden1", 162}};
    for (const auto& fact : facts) {
        addLabel(form, std::string("lt") + fact.name, panel, 332, fact.top, 150, fact.title);
        addLabel(form, fact.name, panel, 490, fact.top, 274, "");
    }
    addLabel(form, "ltgewinn", panel, 332, 192, 432, "Gewinnbedingungen:");
    int top = 214;
    for (const char* name : {"lgold1", "lmana1", "ltecwin", "lsleft", "ldiplomat"}) {
        addLabel(form, name, panel, 348, top, 416, "");
        top += 20;
    }
    addLabel(form, "ltcomputer", panel, 332, 324, 432, "Als Computer Spieler (ausw\xE4hlen):");
    for (int n = 1; n <= 9; ++n) {
        const int left = 332 + (n - 1) % 3 * 148;
        const int row = 348 + (n - 1) / 3 * 30;
        form.add(ControlKind::Edit, "eplay" + text::intToStr(n), &panel)
            .setBounds(left, row, 112, 22)
            .setText("Spieler " + text::intToStr(n));
        form.add(ControlKind::CheckBox, "cplay" + text::intToStr(n), &panel)
            .setBounds(left + 116, row, 22, 22);
    }
    addPictureButton(form, "bback1", panel, 16, 500, 140, 36);
    addPictureButton(form, "bgamestart1", panel, 624, 500, 140, 36);
    addHiddenButton(form, "eeinzelfrei");

    form.addOperation("bback1Click", "setup panel Back: shows the main menu", [this] { bback1Click(); });
    form.addOperation("clevelClick", "setup panel: lists the levels (levels, *.lev) and clears the preview",
                      [this] { clevelClick(); });
    form.addOperation("csavedClick",
                      "setup panel: lists the saved games (savedgames, *.sav) and clears the preview",
                      [this] { csavedClick(); });
    form.addOperation("eeinzelfreiClick", "clears the preview texts of the setup panel",
                      [this] { eeinzelfreiClick(); });
    form.addOperation("clvrendClick",
                      "option load a pre-rendered map: sets the caption of the save option csvrend to match",
                      [this] { clvrendClick(); });
    form.addOperation(
        "FileListBox1Click",
        "loads the chosen level or saved game and previews it: description, goals, map size, players",
        [this] { FileListBox1Click(); });
}

void SetupPanel::bback1Click() {
    form_.control("xhmenu").show();
    form_.control("xeinzel").hide();
}

void listLevels(Tfmain& form) {
    GameContext& context = form.context();
    Control& list = form.control("FileListBox1");
    list.setDirectory(context.dataFile("\\levels"));
    // While the installed data set is played, the levels the player made in
    // the editor lie in his own folder; they follow the data set's, marked.
    list.setExtraDirectory(context.playerDirectory.empty() ? std::filesystem::path()
                                                           : context.playerFile("\\levels"),
                           kOwnLevelMark);
}

void SetupPanel::clevelClick() {
    Control& list = form_.control("FileListBox1");
    list.setMask("*.lev");
    listLevels(form_);
    eeinzelfreiClick();
}

void SetupPanel::csavedClick() {
    Control& list = form_.control("FileListBox1");
    list.setExtraDirectory({}, "");
    list.setDirectory(form_.context().playerFile("\\savedgames"));
    list.setMask("*.sav");
    eeinzelfreiClick();
}

void SetupPanel::eeinzelfreiClick() {
    for (const char* name : {"lxspieler", "lrunden1", "lgold1", "lmana1", "ltecwin", "lsleft", "ldiplomat"})
        form_.control(name).setCaption("?");
    form_.control("lkagr").setCaption("? x ?");
    form_.control("lldesc").setCaption(kChooseFile);
}

void SetupPanel::clvrendClick() {
    form_.control("csvrend").setCaption(form_.control("clvrend").checked()
                                            ? "Speichere vorgerenderte Karte falls nicht vorhanden"
                                            : "Speichere vorgerenderte Karte");
}

std::filesystem::path SetupPanel::selectedFile() const {
    const Control& list = form_.control("FileListBox1");
    if (list.fileName().empty()) throw FileError("Keine Datei ausgew\xE4hlt");
    // The list only holds names of files in its folders, so the name cannot
    // lead anywhere else.
    return list.chosenFile();
}

std::optional<std::string> SetupPanel::startRefusal() const {
    if (form_.control("FileListBox1").fileName().empty()) return std::string(kChooseFile);
    // Every name field is written into its player's section; none may leave
    // a line there that a lookup takes for a section or an entry.
    for (int n = 1; n <= sections::kPlayerCount; ++n) {
        const std::string& name = form_.control("eplay" + text::intToStr(n)).text();
        if (sections::readsAsStructure(name))
            return "Der Name \"" + name + "\" von Spieler " + text::intToStr(n) +
                   " ist nicht erlaubt: ein Spielername darf nicht \"##\" lauten und nicht mit \"[\" "
                   "beginnen und mit \"]\" enden.";
    }
    return std::nullopt;
}

namespace {
std::string plainNumber(std::string_view field) {
    return text::intToStr(text::strToInt(field));
}

// The technology record whose number is `number`: records of seven lines,
// the number on line 7j and the name on line 7j + 1.
std::string technologyName(const LineStore& tecno, std::string_view number) {
    return technologyAt(tecno, technologyIndexByNumber(tecno, number)).name;
}
} // namespace

void SetupPanel::FileListBox1Click() {
    LevelDocument& level = form_.context().level;
    level.LoadFromFile(selectedFile());
    const bool savedGame = form_.control("csaved").checked();
    try {
        showPreview();
    } catch (const VallornError&) {
        // The labels filled so far keep their texts. A fault the start would
        // refuse is told by its section or line rather than by the symptom.
        rules::requirePlayable(level, savedGame);
        throw;
    }
    // The player learns now what the start would refuse.
    rules::requirePlayable(level, savedGame);
}

void SetupPanel::showPreview() {
    GameContext& context = form_.context();
    LevelDocument& level = context.level;

    std::string description;
    for (const std::string& line : level.SectionBody("[description]"))
        description += " " + line;
    form_.control("lldesc").setCaption(description);

    form_.control("lxspieler")
        .setCaption(level.SectionLine(sections::kPlayerOptions, sections::playeroptions::kPlayersTakingPart));

    const LineStore& uniconf = context.tables.uniconf;
    namespace winlevel = sections::winlevel;
    const std::string_view win = sections::kWinLevel;
    form_.control("lgold1").setCaption(plainNumber(level.SectionLine(win, winlevel::kGoldGoal)) + " " +
                                       uniconf.Get(uniconf::kResource1Name) + " erwirtschaften");
    form_.control("lmana1").setCaption(plainNumber(level.SectionLine(win, winlevel::kManaGoal)) + " " +
                                       uniconf.Get(uniconf::kResource2Name) + " sammeln");
    form_.control("ltecwin").setCaption(
        level.SectionLine(win, winlevel::kTechnologyGoalActive) != "1"
            ? std::string("--")
            : technologyName(context.tables.tecno, level.SectionLine(win, winlevel::kTechnologyGoal)) +
                  " erforschen");
    const std::string& playersLeft = level.SectionLine(win, winlevel::kPlayersLeft);
    form_.control("lsleft").setCaption(level.SectionLine(win, winlevel::kPlayersLeftGoalActive) != "1"
                                           ? std::string("--")
                                       : playersLeft == "1" ? std::string("Aleinherrscher")
                                                            : "Maximal " + playersLeft +
                                                                  " Spieler \xFC"
                                                                  "brig");
    form_.control("ldiplomat")
        .setCaption(level.SectionLine(win, winlevel::kAllianceVictory) == "1"
                        ? "B\xFCndnisssieg m\xF6glich"
                        : "B\xFCndnissieg nicht m\xF6glich");

    const sections::MapDimensions map = sections::mapDimensions(level);
    form_.control("lkagr").setCaption(text::intToStr(map.cellsPerRow()) + " x " +
                                      text::intToStr(map.gridRows() / 2));

    for (int n = 1; n <= sections::kPlayerCount; ++n) {
        const std::string header = sections::playerHeader(n);
        if (level.FindSection(header) >= level.Count()) throw DataError("Der Abschnitt " + header + " fehlt");
        form_.control("eplay" + text::intToStr(n))
            .setText(sections::playerLine(level, n, sections::player::kName));
    }

    const std::int64_t count = sections::playersTakingPart(level);
    for (int n = 1; n <= 9; ++n) {
        form_.control("eplay" + text::intToStr(n)).setVisible(n <= count);
        form_.control("cplay" + text::intToStr(n)).setVisible(n <= count);
    }

    if (form_.control("csaved").checked()) {
        form_.control("lrunden1")
            .setCaption(level.SectionLine(sections::kGameOptions, sections::gameoptions::kRoundsCompleted));
        for (int n = 1; n <= sections::kPlayerCount; ++n)
            form_.control("cplay" + text::intToStr(n)).setChecked(sections::isComputerPlayer(level, n));
    } else {
        form_.control("lrunden1").setCaption("--");
        for (int n = 1; n <= 9; ++n)
            form_.control("cplay" + text::intToStr(n)).setChecked(n != 1);
    }
}

} // namespace vallorn::game
