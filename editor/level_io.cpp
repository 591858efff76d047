// SPDX-License-Identifier: GPL-2.0-or-later
// Tmain's level files: opening (with the "001" upgrade and the version
// warning), saving, and the two steps readdata and writedata between the
// document and the editor's grid and dialog values.
#include "editor/level_rules.h"
#include "editor/tinfo.h"
#include "editor/tlandscape.h"
#include "editor/tmain.h"
#include "editor/tplayerconf.h"
#include "editor/twingame.h"

#include "data/data_path.h"
#include "document/sections.h"
#include "forms/file_list.h"
#include "forms/program.h"
#include "ge2/tge2.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <exception>
#include <filesystem>
#include <utility>

namespace vallorn::editor {

namespace s = vallorn::sections;
using platform::MessageKind;

namespace {
constexpr std::string_view kLevelFilter = "Level|*.lev|Alle Dateien|*.*";

// Runs the steps of a longer operation one after the other: a data error
// in one step is kept and the next steps still run; the first error is
// raised when all are done.
class Steps {
  public:
    template <typename Step> void run(Step step) {
        try {
            step();
        } catch (const VallornError&) {
            if (!first_) first_ = std::current_exception();
        }
    }
    void finish() const {
        if (first_) std::rethrow_exception(first_);
    }
    bool failed() const { return first_ != nullptr; }

  private:
    std::exception_ptr first_;
};

} // namespace

void Tmain::ffne1Click() {
    if (!mayReplaceLevel()) return;
    platform::FileDialogOptions options;
    options.title = "\xD6"
                    "ffnen";
    options.filter = kLevelFilter;
    options.initialDirectory = openFolder_.empty() ? dataRoot_ / "levels" : openFolder_;
    openFolder_.clear();
    options.fileName = document_.openName();
    const std::optional<std::filesystem::path> chosen = program().platform().openFileDialog(options);
    if (!chosen) return;
    LevelDocument loaded;
    loaded.LoadFromFile(*chosen);
    const std::string name = forms::fileNameText(*chosen);
    // A map not closed by its own "##", a map whose size line the renderer
    // would refuse, or one whose grid cannot fill it, is not opened: nothing
    // is made for it, and the level open before stays. A level without a map
    // opens (saving it is refused).
    if (loaded.FindSection(s::kLandscape) < loaded.Count()) {
        try {
            checkMapBodyClosed(loaded);
            s::checkedMapDimensions(loaded);
        } catch (const VallornError& e) {
            throw DataError("Das Level " + name +
                            " kann nicht ge\xF6"
                            "ffnet werden: " +
                            e.what());
        }
    }
    document_.open(std::move(loaded), name);
    LevelDocument& level = document_.level();
    setInfoTexts(name, level.SectionLine(s::kLevelInfo, s::levelinfo::kDate), s::levelVersion(level));
    if (upgradeFrom001(level)) {
        setInfoTexts(name, level.SectionLine(s::kLevelInfo, s::levelinfo::kDate), s::levelVersion(level));
        program().platform().showMessage(MessageKind::Information,
                                         "Upgrade der Level Versionsnummer von 001 auf 002 komplett.");
    }
    const std::string version = s::levelVersion(level);
    if (version != editorversion_)
        program().platform().showMessage(
            MessageKind::Warning,
            "Das Level wurde mit einem Editor mit einer anderen Versionsnummer erzeugt. Es kann "
            "daher zu fehlern kommen. Dieser Editor generiert Levels mit der Versionsnummer: " +
                editorversion_ + " Das Level hat die Versionsnummer: " + version +
                " Das Laden des Levels wird trotzdem fortgesetzt");
    Steps steps;
    // A picture of the level's name in the data directory stands for the rendering.
    steps.run([&] {
        const std::string pictureName =
            name.size() >= 3 ? name.substr(0, name.size() - 3) + "bmp" : name + "bmp";
        const std::filesystem::path picture =
            resolveDataPath(dataRoot_, forms::fileNamePath(pictureName).string());
        std::error_code error;
        if (!std::filesystem::is_regular_file(picture, error)) return;
        auto prerendered = std::make_shared<Bitmap>(loadBitmap(picture, PictureRole::screen));
        renderonread_ = false;
        refresh_.showPrerendered(std::move(prerendered));
    });
    steps.run([&] { readdata(); });
    renderonread_ = true;
    document_.restartHistory();
    document_.markUnchanged();
    resetMapPosition();
    showMapWindow();
    steps.finish();
}

void Tmain::readdata() {
    dialogsRead_ = false;
    dialogs_ = DialogValues{};
    refresh_.levelReplaced();
    Steps steps;
    grid_->setLines(mapBody(document_.level()));
    if (renderonread_) steps.run([&] { refresh_.renderLandscape(); });
    steps.run([&] { readDialogs(); });
    steps.run([&] { refresh_.showFigures(); });
    steps.finish();
}

void Tmain::readDialogs() {
    const LevelDocument& level = document_.level();
    DialogValues values;
    // The player the dialog shows stays shown (readdata shows player 1).
    values.shownPlayer = dialogs_.shownPlayer;
    values.description = level.SectionBody(s::kDescription);
    const int winLevel = level.FindSection(s::kWinLevel);
    values.hasWinLevel = winLevel < level.Count();
    if (values.hasWinLevel)
        for (int k = 1; k <= s::winlevel::kLines; ++k)
            values.winLevel.push_back(level.Get(winLevel + k));
    values.playersTakingPart = text::intToStr(s::playersTakingPart(level));
    const int n = values.shownPlayer;
    for (int k = 1; k <= s::player::kLines; ++k)
        values.playerLines.push_back(s::playerLine(level, n, k));
    const std::string& ai = s::playerIndexedLine(level, s::kAiSettings, n);
    values.strength = aiSettingIndex(ai.size() > 0 ? ai[0] : '2');
    values.behaviour = aiSettingIndex(ai.size() > 1 ? ai[1] : '2');
    values.disallowed = s::playerIndexedLine(level, s::kDevelopDisallow, n);
    values.colour = text::strToInt(s::playerIndexedLine(level, s::kPlayerColors, n));
    dialogs_ = std::move(values);
    levdecr_->setLines(dialogs_.description);
    if (dialogs_.hasWinLevel) wingame_->setLines(dialogs_.winLevel);
    playerconf_->setValues(dialogs_);
    dialogsRead_ = true;
}

bool Tmain::writedata() {
    LevelDocument& level = document_.level();
    if (level.FindSection(s::kLandscape) >= level.Count()) {
        program().platform().showMessage(
            MessageKind::Error,
            "Fehler in Datei [landscape] nicht gefunden, es kann nicht gespeichert werden");
        return false;
    }
    // Dialog values exist only after a level has been read whole; before
    // that they would belong to another level. They are checked before the
    // first line changes.
    if (dialogsRead_) collectDialogs();
    replaceMapBody(level, grid_->lines().lines());
    if (dialogsRead_) writeDialogs();
    return true;
}

void Tmain::collectDialogs() {
    dialogs_ = shownDialogs();
}

DialogValues Tmain::shownDialogs() const {
    DialogValues values = dialogs_;
    values.description = levdecr_->lines();
    if (values.hasWinLevel) values.winLevel = wingame_->lines();
    playerconf_->collect(values);
    return values;
}

void Tmain::writeDialogs() {
    LevelDocument& level = document_.level();
    replaceDescription(level, dialogs_.description);
    const int winLevel = level.FindSection(s::kWinLevel);
    if (winLevel < level.Count() && dialogs_.hasWinLevel)
        for (int k = 1; k <= s::winlevel::kLines; ++k)
            level.Put(winLevel + k, dialogs_.winLevel[static_cast<std::size_t>(k - 1)]);
    level.SetSectionLine(s::kPlayerOptions, s::playeroptions::kPlayersTakingPart,
                          dialogs_.playersTakingPart);
    const int n = dialogs_.shownPlayer;
    for (int k = 1; k <= s::player::kLines; ++k)
        s::setPlayerLine(level, n, k, dialogs_.playerLines[static_cast<std::size_t>(k - 1)]);
    level.SetSectionLine(s::kAiSettings, n,
                          text::intToStr(10 * (dialogs_.strength + 1) + dialogs_.behaviour + 1));
    level.SetSectionLine(s::kDevelopDisallow, n, dialogs_.disallowed);
    level.SetSectionLine(s::kPlayerColors, n, text::intToStr(dialogs_.colour));
}

std::filesystem::path Tmain::levelSaveFolder() const {
    return playerLevels_.empty() ? dataRoot_ / "levels" : playerLevels_;
}

void Tmain::Speichern1Click() {
    platform::FileDialogOptions options;
    options.title = "Speichern";
    options.filter = kLevelFilter;
    options.defaultExtension = "lev";
    options.initialDirectory = levelSaveFolder();
    // On a fresh account the player's levels folder may not exist yet.
    std::error_code missing;
    if (!playerLevels_.empty()) std::filesystem::create_directories(playerLevels_, missing);
    options.fileName = document_.saveName();
    const std::optional<std::filesystem::path> chosen = program().platform().saveFileDialog(options);
    if (!chosen) return;
    // A refused writedata would save a document without the painted map.
    if (!writedata()) return;
    const std::filesystem::path file = levelSaveName(chosen->string());
    std::error_code error;
    if (std::filesystem::exists(file, error) &&
        !program().platform().confirm("Die Datei " + forms::fileNameText(file) +
                                          " gibt es schon. Soll sie ersetzt werden?",
                                      MessageKind::Warning))
        return;
    // The folder picked in the dialog is the user's choice; a link in it
    // that leads out of it and the data directory is not followed.
    document_.level().SaveToFile(file, WriteScope({dataRoot_, file.parent_path()}));
    document_.markUnchanged();
    document_.setSaveName(forms::fileNameText(*chosen));
    progress_->setCaption(forms::fileNameText(file));
}

void Tmain::startNewLevel(std::vector<std::string> lines) {
    document_.startNew(std::move(lines));
    resetMapPosition();
    const LevelDocument& level = document_.level();
    setInfoTexts("Unbenannt", level.SectionLine(s::kLevelInfo, s::levelinfo::kDate), s::levelVersion(level));
}

} // namespace vallorn::editor
