// Tmain ("Vallorn Engine - Level Editor"), the editor's main window: the
// terrain palette, the main menu, the level document, the game data tables
// it reads, the steps readdata and writedata that copy the document into the
// editor's dialog values and back, opening, saving, the info dialog, the
// figure layer of the map window and the refresh after painting.
#pragma once

#include "document/level_document.h"
#include "forms/form.h"
#include "graphics/area_redraw.h"
#include "graphics/bitmap.h"
#include "graphics/figure_drawing.h"
#include "graphics/figure_layer.h"

#include <cstdint>
#include <filesystem>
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
    const LineStore& uniconf() const { return uniconf_; }
    const std::string& curland() const { return curland_; }
    RenderMode renderMode() const { return renderMode_; }
    bool noFiguresWhenFast() const { return noFiguresWhenFast_; }
    bool sprayMode() const { return sprayMode_; }
    bool randomSpray() const { return randomSpray_; }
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
    // New level: forgets the save name and sets the info dialog's texts.
    void startNewLevel(std::vector<std::string> lines);
    const OverviewMap& overview() const { return *overview_; }
    // The overview map follows the renderer's grid and the map picture's size.
    void refreshOverview();
    // The overview's frame follows the part of the map the map window shows.
    void showOverviewView();
    // The save dialog's proposed name ("" after a new level).
    const std::string& saveName() const { return saveName_; }

  private:
    void buildControls();
    void buildMenu();
    void registerOperations();
    void findDataDirectory();
    void showMapWindow();
    void setInfoTexts(const std::string& name, const std::string& date, const std::string& version);
    void readDialogs();
    // The dialogs' controls into the dialog values; DataError (nothing
    // changed) when a number in them is not one.
    void collectDialogs();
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
    LineStore uniconf_;
    LineStore figuresconfig_;
    bool figuresconfigLoaded_ = false;
    std::string curland_;
    std::string editorversion_;
    bool renderonread_ = true;
    bool activated_ = false;
    std::string openName_;
    std::string saveName_;

    RenderMode renderMode_ = RenderMode::fast;
    bool noFiguresWhenFast_ = false;
    bool sprayMode_ = false;
    bool randomSpray_ = false;

    DialogValues dialogs_;
    bool dialogsRead_ = false;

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
