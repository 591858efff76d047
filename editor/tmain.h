// SPDX-License-Identifier: GPL-2.0-or-later
// Tmain ("Vallorn Engine - Level Editor"), the editor's main window: the
// terrain palette, the main menu, the level document, the game data tables
// it reads, the steps readdata and writedata that copy the document into the
// editor's dialog values and back, opening, saving, the info dialog, the
// figure layer of the map window and the refresh after painting.
#pragma once

#include "document/level_document.h"
#include "editor/editor_tools.h"
#include "editor/undo_history.h"
#include "forms/form.h"
#include "graphics/area_redraw.h"
#include "graphics/bitmap.h"
#include "graphics/figure_drawing.h"
#include "graphics/figure_layer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vallorn {
class Tge2;
}

namespace vallorn::editor {

class OverviewMap;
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

// A cell of the map grid whose terrain changed: its map position and its
// terrain code before and after.
struct CellChange {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::string before;
    std::string after;
};

// How a click on the map redraws ("Editor" → "Render Options").
enum class RenderMode { full, fast, none };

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

    LevelDocument& daten() { return daten_; }
    const LevelDocument& daten() const { return daten_; }
    const std::filesystem::path& dataRoot() const { return dataRoot_; }
    // The folder the save dialog starts in: the data set's levels folder, or
    // the player's own levels folder while the editor works on the installed
    // data set, which he cannot write to.
    std::filesystem::path levelSaveFolder() const;
    // The player's levels folder (the installed data set is being edited), or empty.
    void setPlayerLevels(std::filesystem::path folder) { playerLevels_ = std::move(folder); }
    const LineStore& uniconf() const { return uniconf_; }
    const std::string& curland() const { return curland_; }
    RenderMode renderMode() const { return renderMode_; }
    bool noFiguresWhenFast() const { return noFiguresWhenFast_; }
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
    const std::shared_ptr<Bitmap>& mapPicture() const { return mapPicture_; }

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
    void figrendClick();
    void kloClick();
    void RenderNow1Click();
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

    // Renders the whole landscape from the renderer's grid and shows it in
    // the map window (without figures).
    void renderLandscape();
    // Whether the renderer's picture was rendered whole from the grid as it
    // stands (so its tiles are known and a part of it can be rendered anew).
    bool landscapeRendered() const;
    // The renderer's picture changed inside `damaged`: the map picture
    // shows it there, with the figures over it when `withFigures` (which,
    // as every figure drawing, starts with writedata), else bare.
    void showLandscapeChange(const PixelRect& damaged, bool withFigures);
    // The grid's cells changed: the map picture shows them by the render
    // mode, as a click shows the hex it painted.
    void showCellChanges(const std::vector<CellChange>& cells);
    // The landscape rendered anew wherever the cells' old or new tiles reach
    // (the whole map when it was not rendered from the grid), the figures
    // over it when `withFigures`.
    void renderCellsAnew(const std::vector<CellChange>& cells, bool withFigures);
    // New level: forgets the save name and sets the info dialog's texts.
    // The level replaced is kept in the undo history.
    void startNewLevel(std::vector<std::string> lines);

    // --- undo and redo
    // Every change to the level since the last step (the painted grid
    // included) becomes one undo step; nothing while a stroke is open.
    void commitStep();
    // Runs an operation that changes the level as one undo step (also when
    // it ends with an error after a part of its changes).
    void runStep(const std::function<void()>& operation);
    // A paint stroke: the left button went down on the map; everything
    // painted until it goes up is one step.
    void beginStroke();
    void endStroke();
    // "Rückgängig" and "Wiederholen": the level as before the last step, or
    // after the next undone one; the map and the dialogs show it.
    void Rckgngig1Click();
    void Wiederholen1Click();
    const UndoHistory& history() const { return history_; }

    const OverviewMap& overview() const { return *overview_; }
    // The overview map follows the renderer's grid and the map picture's size.
    void refreshOverview();
    // The overview's frame follows the part of the map the map window shows.
    void showOverviewView();
    // The save dialog's proposed name ("" after a new level).
    const std::string& saveName() const { return saveName_; }

    // --- unsaved changes
    // The level as it now stands (painted grid and dialogs included) is the
    // one opened, made or saved: closing or replacing it asks nothing.
    void markLevelUnchanged();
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
    // The painted grid into the document's map (the painted grid always
    // belongs to the document once a level is read).
    void syncMapBody();
    void restoreStep(bool forward);
    // After undo or redo: the grid, the dialogs and the map picture from the
    // document; `figuresBefore` is the drawing list before it.
    void showRestoredDocument(const std::vector<std::string>& figuresBefore);
    void showUndoState();
    // The figure layer over the renderer's picture (figrendClick after its writedata).
    void drawFigures();
    // The writedata every figure drawing starts with; none while the
    // document is being shown as undo restored it.
    void writeBeforeFigures();
    // The dialogs' controls into the dialog values; DataError (nothing
    // changed) when a number in them is not one.
    void collectDialogs();
    // The values the dialogs' controls show now (DataError as collectDialogs).
    DialogValues shownDialogs() const;
    void writeDialogs();
    void setRenderMode(RenderMode mode);
    // The building optimisation; returns why nothing was ordered ("" when it was).
    std::string optimiseBuildingsAndDraw();
    void ensureFigureTable();
    void scrollToOverviewPoint(const forms::MouseArgs& mouse);
    // The part of the map picture the map window shows, its scroll
    // position first kept inside a picture that may have shrunk.
    PixelRect mapWindowView();
    // After the renderer's Render button: its picture into the map window.
    void renderedIntoMapWindow();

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
    // The renderer's grid text (ge2.daten) and the map window's picture
    // (landscape.mapimage), kept when the forms are connected.
    forms::Control* grid_ = nullptr;
    forms::Control* mapImage_ = nullptr;

    Tlandscape* landscape_ = nullptr;
    Tge2* ge2_ = nullptr;
    Tinfo* info_ = nullptr;
    Ttestlev* testlev_ = nullptr;
    Twingame* wingame_ = nullptr;
    Tlevdecr* levdecr_ = nullptr;
    Tplayerconf* playerconf_ = nullptr;

    LevelDocument daten_;
    std::string datadir_;
    std::filesystem::path dataRoot_;
    std::filesystem::path playerLevels_;
    LineStore uniconf_;
    LineStore figuresconfig_;
    bool figuresconfigLoaded_ = false;
    std::string curland_;
    std::string editorversion_;
    bool renderonread_ = true;
    bool activated_ = false;
    std::string openName_;
    // The folder of the level named on the command line, for the first open dialog only.
    std::filesystem::path openFolder_;
    std::string saveName_;

    RenderMode renderMode_ = RenderMode::fast;
    bool noFiguresWhenFast_ = false;
    const EditorTool* tool_ = &editorTool(ToolKind::brush);
    int brushRadius_ = 0;

    UndoHistory history_;
    bool strokeOpen_ = false;
    bool restoring_ = false;

    DialogValues dialogs_;
    bool dialogsRead_ = false;

    // The document as last opened, made or saved (markLevelUnchanged), and
    // whether there is one.
    LineStore unchangedLevel_;
    bool levelMarked_ = false;

    std::shared_ptr<Bitmap> mapPicture_ = std::make_shared<Bitmap>();
    FigureCache figureCache_;
    // The figures of the last whole figure layer, in drawing order, while the
    // map picture shows exactly them over the renderer's picture.
    std::vector<DrawnFigure> figures_;
    bool figuresCurrent_ = false;
    bool figuresShown_ = false;
    bool renderedFromGrid_ = false;
    std::unique_ptr<OverviewMap> overview_;

    // kloClick's parameters.
    std::string figfile_;
    std::int64_t figcolor_ = 0;
    std::int64_t figx_ = 0;
    std::int64_t figy_ = 0;
    std::int64_t figh_ = 0;
};

} // namespace vallorn::editor
