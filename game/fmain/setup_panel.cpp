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
// Builds the setup panel, lists level files or saved games, previews the chosen file and tells
// callers the file, the goal texts and a reason not to start. clevelClick and csavedClick switch
// the list's folder and mask and then reset the preview. FileListBox1Click loads the choice
// directly into the game's level document, showPreview fills the labels from there, and
// requirePlayable checks the result. A file that loads but is then refused has therefore already
// replaced the level document. The radio button csaved decides how the file is checked and how the
// rounds and computer boxes are filled.
constexpr const char* kChooseFile = "Bitte w\xE4hlen Sie ein Level oder Spielstand aus.";
} // namespace

SetupPanel::SetupPanel(Tfmain& form)
    : form_(form), mainMenu_(form.control("xhmenu")),
      panel_(addScreenPanel(form, "xeinzel", "Einzel oder Hotseat Spiel", 780, 552)) {
    Control& panel = panel_;
    form.add(ControlKind::RadioButton, "clevel", &panel)
        .setBounds(16, 30, 120, 22)
        .setCaption("Level")
        .setFont(9, false, kPanelText)
        .setChecked(true);
    savedGame_ = &form.add(ControlKind::RadioButton, "csaved", &panel)
                      .setBounds(140, 30, 190, 22)
        .setCaption("Gespeichertes Spiel")
        .setFont(9, false, kPanelText);
    // The mask matches clevel, which starts checked. No folder is set here; that is left to
    // listLevels.
    levelList_ = &form.add(ControlKind::FileListBox, "FileListBox1", &panel)
                      .setBounds(16, 58, 300, 300)
                      .setMask("*.lev");
    loadMapBox_ =
        &addCheckBox(form, "clvrend", panel, 16, 372, 300, kOptionBoxes[option::kLoadPrerenderedMap].caption);
    saveMapBox_ =
        &addCheckBox(form, "csvrend", panel, 16, 398, 300, kOptionBoxes[option::kSavePrerenderedMap].caption);

    description_ = &addLabel(form, "lldesc", panel, 332, 30, 432, "").setWordWrap(true).setHeight(80);
    // Each row carries the address of the member that keeps its value label, so one loop can build
    // the pair and store the pointer. The title's name is "lt" plus the label's own, as in
    // "ltlxspieler".
    const struct {
        const char* title;
        const char* name;
        int top;
        Control** kept;
    } facts[] = {{"Spieler Anzahl:", "lxspieler", 118, &players_},
                 {"Karten Gr\xF6\xDF"
                  "e:",
                  "lkagr", 140, &mapSize_},
                 {"Gespielte Runden:", "lrunden1", 162, &rounds_}};
    for (const auto& fact : facts) {
        addLabel(form, std::string("lt") + fact.name, panel, 332, fact.top, 150, fact.title);
        *fact.kept = &addLabel(form, fact.name, panel, 490, fact.top, 274, "");
    }
    addLabel(form, "ltgewinn", panel, 332, 192, 432, "Gewinnbedingungen:");
    int top = 214;
    std::size_t goal = 0;
    // The order of these names fixes the indexes of goals_: 0 gold, 1 mana, 2 technology, 3
    // players left, 4 alliance. showPreview writes by these numbers and goalTexts returns the same
    // order, so a change here has to be made there too.
    for (const char* name : {"lgold1", "lmana1", "ltecwin", "lsleft", "ldiplomat"}) {
        goals_[goal++] = &addLabel(form, name, panel, 348, top, 416, "");
        top += 20;
    }
    addLabel(form, "ltcomputer", panel, 332, 324, 432, "Als Computer Spieler (ausw\xE4hlen):");
    for (int n = 1; n <= 9; ++n) {
        // Three columns, filled row by row. For n = 5 the column is 4 % 3 = 1 and the row 4 / 3 =
        // 1, so the field lies at left 332 + 148 = 480 and top 348 + 30 = 378.
        const int left = 332 + (n - 1) % 3 * 148;
        const int row = 348 + (n - 1) / 3 * 30;
        const auto i = static_cast<std::size_t>(n - 1);
        playerNames_[i] = &form.add(ControlKind::Edit, "eplay" + text::intToStr(n), &panel)
                               .setBounds(left, row, 112, 22)
                               .setText("Spieler " + text::intToStr(n));
        computerBoxes_[i] = &form.add(ControlKind::CheckBox, "cplay" + text::intToStr(n), &panel)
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
    mainMenu_.show();
    panel_.hide();
}

void listLevels(Tfmain& form) {
    form.setupPanel().listLevels();
}

void SetupPanel::listLevels() {
    GameContext& context = form_.context();
    levelList_->setDirectory(context.dataFile("\\levels"));
    // While the installed data set is played, the levels the player made in
    // the editor lie in his own folder; they follow the data set's, marked.
    levelList_->setExtraDirectory(context.playerDirectory.empty() ? std::filesystem::path()
                                                                  : context.playerFile("\\levels"),
                                  kOwnLevelMark);
}

void SetupPanel::clevelClick() {
    // listLevels leaves the mask alone, so the change back from *.sav has to be made here.
    levelList_->setMask("*.lev");
    listLevels();
    eeinzelfreiClick();
}

void SetupPanel::csavedClick() {
    Control& list = *levelList_;
    // Takes away the folder of the player's own levels that listLevels may have set, so the list
    // draws on the saved games folder alone.
    list.setExtraDirectory({}, "");
    list.setDirectory(form_.context().playerFile("\\savedgames"));
    list.setMask("*.sav");
    eeinzelfreiClick();
}

// Resets captions only. The name fields, the computer boxes and the level document keep what the
// last chosen file put there.
void SetupPanel::eeinzelfreiClick() {
    players_->setCaption("?");
    rounds_->setCaption("?");
    for (Control* goal : goals_)
        goal->setCaption("?");
    mapSize_->setCaption("? x ?");
    description_->setCaption(kChooseFile);
}

// Returns the captions as they stand, in the order of goals_; after eeinzelfreiClick and before a
// new preview each is "?".
std::array<std::string, 5> SetupPanel::goalTexts() const {
    std::array<std::string, 5> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = goals_[i]->caption();
    return texts;
}

void SetupPanel::clvrendClick() {
    // Only the wording of csvrend follows the other box; its own tick is left as it is.
    saveMapBox_->setCaption(loadMapBox_->checked()
                                            ? "Speichere vorgerenderte Karte falls nicht vorhanden"
                                            : "Speichere vorgerenderte Karte");
}

std::filesystem::path SetupPanel::selectedFile() const {
    const Control& list = *levelList_;
    // Throws instead of returning an empty path, so callers need no test of their own for a
    // missing choice.
    if (list.fileName().empty()) throw FileError("Keine Datei ausgew\xE4hlt");
    // The list only holds names of files in its folders, so the name cannot
    // lead anywhere else.
    return list.chosenFile();
}

// An empty result means nothing here speaks against the start. The search ends at the first name
// that is refused, so the player is told of one at a time.
std::optional<std::string> SetupPanel::startRefusal() const {
    if (levelList_->fileName().empty()) return std::string(kChooseFile);
    // Every name field is written into its player's section; none may leave
    // a line there that a lookup takes for a section or an entry.
    for (int n = 1; n <= sections::kPlayerCount; ++n) {
        const std::string& name = playerNames_[static_cast<std::size_t>(n - 1)]->text();
        if (sections::readsAsStructure(name))
            return "Der Name \"" + name + "\" von Spieler " + text::intToStr(n) +
                   " ist nicht erlaubt: ein Spielername darf nicht \"##\" lauten und nicht mit \"[\" "
                   "beginnen und mit \"]\" enden.";
    }
    return std::nullopt;
}

namespace {
// A number of "[winlevel]" as the preview shows it: plain decimal.
std::string goalNumber(const LevelDocument& level, int k) {
    return text::intToStr(sections::sectionNumber(level, sections::kWinLevel, k));
}

// The technology record whose number is `number`: records of seven lines,
// the number on line 7j and the name on line 7j + 1.
std::string technologyName(const LineStore& tecno, std::string_view number) {
    return technologyAt(tecno, technologyIndexByNumber(tecno, number)).name;
}
} // namespace

void SetupPanel::FileListBox1Click() {
    LevelDocument& level = form_.context().level;
    // selectedFile is evaluated before the load begins, so without a choice its exception leaves
    // the level document untouched.
    level.LoadFromFile(selectedFile());
    const bool savedGame = savedGame_->checked();
    try {
        showPreview();
    } catch (const VallornError&) {
        // The labels filled so far keep their texts. A fault the start would
        // refuse is told by its section or line rather than by the symptom.
        rules::requirePlayable(level, savedGame);
        // Reached only when requirePlayable finds nothing to refuse; the preview's own error is
        // then passed on unchanged.
        throw;
    }
    // The player learns now what the start would refuse.
    rules::requirePlayable(level, savedGame);
}

void SetupPanel::showPreview() {
    GameContext& context = form_.context();
    LevelDocument& level = context.level;

    std::string description;
    // Joins the lines into one caption for the word-wrapped label. Each line brings a space in
    // front, so "A" and "B" become " A B".
    for (const std::string& line : level.SectionBody("[description]"))
        description += " " + line;
    description_->setCaption(description);

    players_->setCaption(
        level.SectionLine(sections::kPlayerOptions, sections::playeroptions::kPlayersTakingPart));

    const LineStore& uniconf = context.tables.uniconf;
    namespace winlevel = sections::winlevel;
    const std::string_view win = sections::kWinLevel;
    goals_[0]->setCaption(goalNumber(level, winlevel::kGoldGoal) + " " +
                          uniconf.Get(uniconf::kResource1Name) + " erwirtschaften");
    goals_[1]->setCaption(goalNumber(level, winlevel::kManaGoal) + " " +
                          uniconf.Get(uniconf::kResource2Name) + " sammeln");
    // The goal counts as active only when its line is exactly "1"; anything else shows "--". The
    // technology's name is looked up only for an active goal, so the number of an inactive one is
    // never resolved.
    goals_[2]->setCaption(
        level.SectionLine(win, winlevel::kTechnologyGoalActive) != "1"
            ? std::string("--")
            : technologyName(context.tables.tecno, level.SectionLine(win, winlevel::kTechnologyGoal)) +
                  " erforschen");
    const std::string& playersLeft = level.SectionLine(win, winlevel::kPlayersLeft);
    // Tested in this order: an inactive goal shows "--", a limit of "1" is worded as sole rule,
    // and another value such as "3" is put into the "Maximal 3 Spieler" wording as the file writes
    // it.
    goals_[3]->setCaption(level.SectionLine(win, winlevel::kPlayersLeftGoalActive) != "1"
                                           ? std::string("--")
                                       : playersLeft == "1" ? std::string("Aleinherrscher")
                                                            : "Maximal " + playersLeft +
                                                                  " Spieler \xFC"
                                                                  "brig");
    goals_[4]->setCaption(level.SectionLine(win, winlevel::kAllianceVictory) == "1"
                        ? "B\xFCndnisssieg m\xF6glich"
                        : "B\xFCndnissieg nicht m\xF6glich");

    // Two grid rows make one row of the size shown: 30 cells per row and 80 grid rows read "30 x
    // 40".
    const sections::MapDimensions map = sections::mapDimensions(level);
    mapSize_->setCaption(text::intToStr(map.cellsPerRow()) + " x " +
                                      text::intToStr(map.gridRows() / 2));

    for (int n = 1; n <= sections::kPlayerCount; ++n) {
        const std::string header = sections::playerHeader(n);
        // FindSection answers with a line at or past the end when the header is absent. The
        // section is required for each of the kPlayerCount players, including those not taking
        // part, because the name fields of all of them are filled here and startRefusal later
        // checks them.
        if (level.FindSection(header) >= level.Count()) throw DataError("Der Abschnitt " + header + " fehlt");
        playerNames_[static_cast<std::size_t>(n - 1)]->setText(
            sections::playerLine(level, n, sections::player::kName));
    }

    // Fields beyond the number taking part are hidden, not emptied: with 4 players, fields 5 to 9
    // disappear but keep their text and tick.
    const std::int64_t count = sections::playersTakingPart(level);
    for (int n = 1; n <= 9; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        playerNames_[i]->setVisible(n <= count);
        computerBoxes_[i]->setVisible(n <= count);
    }

    // A saved game brings its own completed rounds and its own choice of computer players. A new
    // level has neither, so rounds show "--" and the boxes get a default: player 1 is human,
    // players 2 to 9 are computer players, the hidden ones included.
    if (savedGame_->checked()) {
        rounds_->setCaption(
            level.SectionLine(sections::kGameOptions, sections::gameoptions::kRoundsCompleted));
        for (int n = 1; n <= sections::kPlayerCount; ++n)
            computerBoxes_[static_cast<std::size_t>(n - 1)]->setChecked(sections::isComputerPlayer(level, n));
    } else {
        rounds_->setCaption("--");
        for (int n = 1; n <= 9; ++n)
            computerBoxes_[static_cast<std::size_t>(n - 1)]->setChecked(n != 1);
    }
}

} // namespace vallorn::game
