// SPDX-License-Identifier: GPL-2.0-or-later
// Tmain ("Vallorn Engine - Level Editor"), the editor's main window: the
// terrain palette, the main menu and its operations, the game data tables
// it reads, the steps readdata and writedata that copy the level into the
// editor's dialog values and back, opening, saving and the info dialog. The
// level with its undo history is its EditorDocument, the map picture and
// its refresh after changes its MapRefresh.
#pragma once

#include "document/level_document.h"
#include "editor/editor_document.h"
#include "editor/editor_tools.h"
#include "editor/map_refresh.h"
#include "forms/form.h"
#include "graphics/bitmap.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vallorn {
class Tge2;
}

namespace vallorn::editor {

class Tlandscape;
class Tinfo;
class Ttestlev;
class Twingame;
class Tlevdecr;
class Tplayerconf;

// The editor's dialog forms that Tmain fills and reads.
struct EditorDialogs {
    Tinfo* info = nullptr;
    Ttestlev* testlev = nullptr;
    Twingame* wingame = nullptr;
    Tlevdecr* levdecr = nullptr;
    Tplayerconf* playerconf = nullptr;
};

// The values the description, win-condition and player dialogs hold, as
// readdata reads them from the document and writedata writes them back.
struct DialogValues {
    std::vector<std::string> description;
    bool hasWinLevel = false;
    std::vector<std::string> winLevel; // lines +1 to +10 of "[winlevel]"
    std::string playersTakingPart;
    int shownPlayer = 1;
    std::vector<std::string> playerLines; // lines +1 to +7 of the shown player's section
    int strength = 1;                     // index 0 to 2
    int behaviour = 1;                    // index 0 to 2
    std::string disallowed;
    std::int64_t colour = 0;
    friend bool operator==(const DialogValues&, const DialogValues&) = default;
};

class Tmain : public forms::Form {
  public:
    explicit Tmain(forms::Program& program);
    ~Tmain() override;

    // The forms created after this one; the program connects them.
    void connect(Tlandscape& landscape, Tge2& ge2, const EditorDialogs& dialogs);

    // The level being edited, with its names, test flag and undo history.
    EditorDocument& document() { return document_; }
    const EditorDocument& document() const { return document_; }
    // The level itself, as the dialogs read and write it.
    LevelDocument& daten() { return document_.level(); }
    const LevelDocument& daten() const { return document_.level(); }
    // The map picture and its refresh after changes.
    MapRefresh& refresh() { return refresh_; }
    const MapRefresh& refresh() const { return refresh_; }
    const std::filesystem::path& dataRoot() const { return dataRoot_; }
    // The folder the save dialog starts in: the data set's levels folder, or
    // the player's own levels folder while the editor works on the installed
    // data set, which he cannot write to.
    std::filesystem::path levelSaveFolder() const;
    // The player's levels folder (the installed data set is being edited), or empty.
    void setPlayerLevels(std::filesystem::path folder) { playerLevels_ = std::move(folder); }
    const LineStore& uniconf() const { return uniconf_; }
    const std::string& curland() const { return curland_; }
    RenderMode renderMode() const { return refresh_.renderMode(); }
    bool noFiguresWhenFast() const { return refresh_.noFiguresWhenFast(); }
    // The map tool the "Editor" menu chose: the brush, "Spray-Mode" (with
    // "Zufalls Spray") or "Füllen", which fills the connected region of the
    // terrain under a click.
    const EditorTool& tool() const { return *tool_; }
    bool sprayMode() const {
        return tool_->kind() == ToolKind::spray || tool_->kind() == ToolKind::randomSpray;
    }
    // The terrain palette and the X/Y labels of the hex under the mouse,
    // which the map window and the dialogs read and set.
    forms::Control& palette() const { return *palette_; }
    forms::Control& positionX() const { return *positionX_; }
    forms::Control& positionY() const { return *positionY_; }
    // The hexes a click or the spray paints around the hex under the mouse (0 to 2).
    int brushRadius() const { return brushRadius_; }
    const DialogValues& dialogValues() const { return dialogs_; }
    bool dialogsRead() const { return dialogsRead_; }
    // The map picture the map window shows: the landscape with the figures.
    const std::shared_ptr<Bitmap>& mapPicture() const { return refresh_.mapPicture(); }

    // --- operations
    void FormActivate();
    void ListBox1Click();
    void ffne1Click();
    void Speichern1Click();
    void readdata();
    // Returns false when it refused (no "[landscape]").
    bool writedata();
    void Info1Click();
    void Neu1Click();
    // The level test into the result window; true when it found nothing.
    bool Test1Click();
    // Tidies and orders "[objects]"; says why when an entry lacks its "#"
    // and nothing was ordered.
    void Gebudeoptimierung1Click();
    void optiClick();
    void TGNundSpeichern1Click();
    // writedata, the players above the number of players zeroed, readdata
    // without rendering the map (the player dialog's Button3).
    void zeroAbsentPlayersClick();

    // New level: forgets the save name and sets the info dialog's texts.
    // The level replaced is kept in the undo history.
    void startNewLevel(std::vector<std::string> lines);

    // --- undo and redo
    // The document's steps and strokes, as the map window and the
    // benchmarks drive them.
    void commitStep() { document_.commitStep(); }
    void beginStroke() { document_.beginStroke(); }
    void endStroke() { document_.endStroke(); }
    // "Rückgängig" and "Wiederholen": the level as before the last step, or
    // after the next undone one; the map and the dialogs show it.
    void Rckgngig1Click();
    void Wiederholen1Click();

    // --- unsaved changes
    // Whether the level differs from the one last opened, made or saved:
    // its document with the painted grid, or a value typed into a dialog
    // and not yet written. Undo back to that level counts as unchanged.
    bool levelChanged();
    // Before the level is closed or replaced: when it changed, asks whether
    // to save it ("Ja" saves through the save dialog, "Nein" discards).
    // True when the level may go; false on "Abbrechen" or a save that did
    // not happen.
    bool mayReplaceLevel();
    // Closing the main window: asks as mayReplaceLevel does.
    void FormCloseQuery(bool& canClose);

  private:
    void buildControls();
    // Places the controls below a palette list of that many rows and sizes
    // the window to them.
    void placeControls(int paletteRows);
    void buildMenu();
    // "Spray-Mode", "Zufalls Spray" and "Füllen" were clicked: the tool follows.
    void sprayModeClicked();
    void randomSprayClicked();
    void fillClicked();
    void registerOperations();
    void findDataDirectory();
    void showMapWindow();
    // The X/Y labels back to "00": another map has no position under the mouse yet.
    void resetMapPosition();
    void setInfoTexts(const std::string& name, const std::string& date, const std::string& version);
    void readDialogs();
    void restoreStep(bool forward);
    void showUndoState();
    // The dialogs' controls into the dialog values; DataError (nothing
    // changed) when a number in them is not one.
    void collectDialogs();
    // The values the dialogs' controls show now (DataError as collectDialogs).
    DialogValues shownDialogs() const;
    void writeDialogs();
    void setRenderMode(RenderMode mode);
    // The building optimisation; returns why nothing was ordered ("" when it was).
    std::string optimiseBuildingsAndDraw();

    // The controls, looked up once when the form is built (their names in comments).
    forms::Control* palette_ = nullptr;           // ListBox1
    forms::Control* preview_ = nullptr;           // Image1
    forms::Control* xCaption_ = nullptr;          // Label1
    forms::Control* yCaption_ = nullptr;          // Label2
    forms::Control* positionX_ = nullptr;         // Label3
    forms::Control* positionY_ = nullptr;         // Label4
    forms::Control* progress_ = nullptr;          // lprogr
    forms::Control* descriptionButton_ = nullptr; // Button3
    forms::Control* winButton_ = nullptr;         // Button4
    forms::Control* playersButton_ = nullptr;     // Button5
    forms::Control* brush_ = nullptr;             // Pinsel
    forms::Control* overviewImage_ = nullptr;     // iuebersicht
    forms::Control* fullRenderItem_ = nullptr;    // DirectRender1
    forms::Control* fastRenderItem_ = nullptr;    // Velrend1
    forms::Control* noRenderItem_ = nullptr;      // Keinrendering1
    forms::Control* noFiguresItem_ = nullptr;     // keineFiguren
    forms::Control* sprayItem_ = nullptr;         // SprayMode
    forms::Control* randomSprayItem_ = nullptr;   // ZufallsSpray1
    forms::Control* fillItem_ = nullptr;          // Fllen1
    forms::Control* undoItem_ = nullptr;          // Rckgngig1
    forms::Control* redoItem_ = nullptr;          // Wiederholen1
    // The renderer's grid text (ge2.daten), kept when the forms are connected.
    forms::Control* grid_ = nullptr;

    Tlandscape* landscape_ = nullptr;
    Tge2* ge2_ = nullptr;
    Tinfo* info_ = nullptr;
    Ttestlev* testlev_ = nullptr;
    Twingame* wingame_ = nullptr;
    Tlevdecr* levdecr_ = nullptr;
    Tplayerconf* playerconf_ = nullptr;

    EditorDocument document_;
    std::string datadir_;
    std::filesystem::path dataRoot_;
    std::filesystem::path playerLevels_;
    LineStore uniconf_;
    // After the tables it reads.
    MapRefresh refresh_{*this, document_, uniconf_, dataRoot_};
    std::string curland_;
    std::string editorversion_;
    bool renderonread_ = true;
    bool activated_ = false;
    // The folder of the level named on the command line, for the first open dialog only.
    std::filesystem::path openFolder_;

    const EditorTool* tool_ = &editorTool(ToolKind::brush);
    int brushRadius_ = 0;

    DialogValues dialogs_;
    bool dialogsRead_ = false;

    // kloClick's parameters.
    std::string figfile_;
    std::int64_t figcolor_ = 0;
    std::int64_t figx_ = 0;
    std::int64_t figy_ = 0;
    std::int64_t figh_ = 0;
};

} // namespace vallorn::editor
