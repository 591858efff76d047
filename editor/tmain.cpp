// SPDX-License-Identifier: GPL-2.0-or-later
// Tmain: controls, menu, start-up, the palette and the info dialog. Level
// files are in level_io.cpp; the map picture is the MapRefresh's
// (map_refresh.cpp), the level and its undo history the EditorDocument's.
#include "editor/tmain.h"

#include "data/data_directory.h"
#include "data/data_path.h"
#include "data/map_tables.h"
#include "document/sections.h"
#include "editor/tinfo.h"
#include "editor/tlandscape.h"
#include "editor/tplayerconf.h"
#include "editor/ttestlev.h"
#include "editor/twingame.h"
#include "forms/file_list.h"
#include "forms/program.h"
#include "ge2/tge2.h"
#include "graphics/masked_picture.h"
#include "leveltest/level_preparation.h"
#include "text/cp1252.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <filesystem>

namespace vallorn::editor {

using forms::Control;
using forms::ControlKind;
using platform::MessageKind;

namespace {
// Wide enough for the longest terrain name of the bundled palette
// ("f2 Flaches Wasser mit Riff") in the view's 8 point font.
constexpr int kWidth = 176;
// The palette list: the height of one item in the view's font, the rows it
// shows before the data set is read, and the height of the controls below it.
constexpr int kPaletteRowHeight = 13;
// Height the list needs beyond its rows: 11 rows take 11 * 13 + 6 = 149.
constexpr int kPaletteFrame = 6;
constexpr int kInitialPaletteRows = 11;
// Must match the offsets in placeControls: the overview is the lowest control and ends at 230 +
// 142 = 372 below the list, which leaves a margin of 6. A control added or moved there changes
// this sum, and with it the window height and the number of rows FormActivate lets the palette
// show.
constexpr int kBelowPalette = 378;
// The window's frame and menu bar, which the screen must hold as well.
constexpr int kWindowFrame = 48;
// The face colour behind the terrain preview: its box is filled with it and
// the tile's transparent pixels show it.
constexpr std::uint32_t kPreviewBackground = 0xF0F0F0;

LineStore loadLines(const std::filesystem::path& file) {
    LineStore lines;
    lines.LoadFromFile(file);
    return lines;
}

// The states registered for this form are read as text, so a flag is given as "1" or "0".
std::string flagText(bool value) {
    return value ? "1" : "0";
}
} // namespace

// The order matters: placeControls works through the pointers buildControls fills in, and the
// history callback is set once the menu with its undo and redo items exists. The other forms are
// still null here. They arrive with connect, so the operations registered below that use them can
// run only after it.
Tmain::Tmain(forms::Program& program) : Form(program, "main", "Tmain") {
    setCaption("Vallorn Engine - Level Editor");
    setBorderStyle(forms::BorderStyle::Single);
    buildControls();
    placeControls(kInitialPaletteRows);
    buildMenu();
    document_.setOnHistoryChange([this] { showUndoState(); });
    registerOperations();
    show();
}

Tmain::~Tmain() = default;

// Keeps plain pointers to forms owned elsewhere, which must outlive their use here. It has to run
// before FormActivate, which already uses info_, landscape_ and ge2_. The win-condition and
// description dialogs are dereferenced at once and so must not be null.
void Tmain::connect(Tlandscape& landscape, Tge2& ge2, const EditorDialogs& dialogs) {
    testlev_ = dialogs.testlev;
    wingame_ = dialogs.wingame;
    levdecr_ = dialogs.levdecr;
    playerconf_ = dialogs.playerconf;
    landscape_ = &landscape;
    ge2_ = &ge2;
    // The level's terrain is painted into this control of the renderer form, so the document and
    // the renderer work on the same grid text.
    grid_ = &ge2.control("daten");
    document_.setGrid(*grid_);
    refresh_.connect(ge2, landscape, *progress_, [this] { writedata(); });
    info_ = dialogs.info;
    ge2_->setAfterRender([this] { refresh_.showRendered(); });
    // OK in either dialog writes the values through writedata inside runStep, as the operations
    // wrapped by asStep in registerOperations do, so it is handled as one step of the undo
    // history.
    const auto writeAsStep = [this] { document_.runStep([this] { writedata(); }); };
    wingame_->setOnOk(writeAsStep);
    levdecr_->setOnOk(writeAsStep);
}

void Tmain::buildControls() {
    add(ControlKind::ListBox, "ListBox1");
    // The box has the same colour as the bitmap ListBox1Click draws the tile on, so the part of
    // the box outside the tile does not stand out from it.
    add(ControlKind::Image, "Image1").setColor(kPreviewBackground);
    add(ControlKind::Label, "Label1").setCaption("X");
    add(ControlKind::Label, "Label3").setCaption("00");
    add(ControlKind::Label, "Label2").setCaption("Y");
    add(ControlKind::Label, "Label4").setCaption("00");
    // Progress text, hidden until a longer operation such as optimiseBuildingsAndDraw sets its
    // caption and shows it.
    add(ControlKind::Label, "lprogr").hide();
    add(ControlKind::Button, "Button3").setCaption("Level Beschreibung");
    add(ControlKind::Button, "Button4").setCaption("Gewinn Bedingungen");
    add(ControlKind::Button, "Button5").setCaption("Spieler Einstellungen");
    // The brush: the hex under the mouse, with its ring of six, with two rings.
    add(ControlKind::RadioGroup, "Pinsel")
        .setCaption("Pinsel (Felder)")
        .setColumns(3)
        .setItems({"1", "7", "19"})
        .setItemIndex(0);
    add(ControlKind::Image, "iuebersicht");
    // Each name looked up here must be one added above; the rest of the class uses the pointers
    // and not the names.
    palette_ = &control("ListBox1");
    preview_ = &control("Image1");
    xCaption_ = &control("Label1");
    positionX_ = &control("Label3");
    yCaption_ = &control("Label2");
    positionY_ = &control("Label4");
    progress_ = &control("lprogr");
    descriptionButton_ = &control("Button3");
    winButton_ = &control("Button4");
    playersButton_ = &control("Button5");
    brush_ = &control("Pinsel");
    overviewImage_ = &control("iuebersicht");
}

// Runs twice: from the constructor with 11 rows and from FormActivate once the palette's length is
// known, so everything is computed anew from the row count. With 11 rows the list is 149 high,
// below is 153, the preview starts at 159 and the window is 153 + 378 = 531 high.
void Tmain::placeControls(int paletteRows) {
    const int list = paletteRows * kPaletteRowHeight + kPaletteFrame;
    const int below = 4 + list;
    palette_->setBounds(4, 4, kWidth - 8, list);
    preview_->setBounds(4, below + 6, 48, 48);
    xCaption_->setBounds(60, below + 8, 14, 16);
    positionX_->setBounds(78, below + 8, 40, 16);
    yCaption_->setBounds(60, below + 28, 14, 16);
    positionY_->setBounds(78, below + 28, 40, 16);
    progress_->setBounds(4, below + 58, kWidth - 8, 16);
    descriptionButton_->setBounds(4, below + 80, kWidth - 8, 28);
    winButton_->setBounds(4, below + 112, kWidth - 8, 28);
    playersButton_->setBounds(4, below + 144, kWidth - 8, 28);
    brush_->setBounds(4, below + 178, kWidth - 8, 46);
    overviewImage_->setBounds(4, below + 230, kWidth - 8, 142);
    // Passed on again at each call because the overview moves down as the palette grows.
    refresh_.placeOverview(*overviewImage_);
    setBounds(0, 0, kWidth, below + kBelowPalette);
}

// An item's click operation carries the item's name plus "Click", as Neu1 and Neu1Click show.
// Renaming an item here therefore needs the same change in registerOperations, or a binding by
// hand like the one for the checked save.
void Tmain::buildMenu() {
    Control& menu = add(ControlKind::MainMenu, "MainMenu1");
    setMenu("MainMenu1");
    Control& level = add(ControlKind::MenuItem, "Level1", &menu).setCaption("Level");
    add(ControlKind::MenuItem, "Neu1", &level).setCaption("Neu").setShortcut("F2");
    // The caption is cut in two after the escape because a hex escape takes in every hex digit
    // that follows: written in one piece, the two letters f would become part of the character
    // code.
    add(ControlKind::MenuItem, "ffne1", &level)
        .setCaption("\xD6"
                    "ffnen")
        .setShortcut("F3");
    Control& checkedSave = add(ControlKind::MenuItem, "NGTundSpeichern1", &level)
                               .setCaption("NGT und Speichern")
                               .setShortcut("F4");
    // The item's name and its operation's name differ: bound by hand.
    bindEvent(&checkedSave, forms::Event::Click, "TGNundSpeichern1Click");
    add(ControlKind::MenuItem, "Speichern1", &level).setCaption("Speichern").setShortcut("F5");
    add(ControlKind::MenuItem, "Test1", &level).setCaption("Test").setShortcut("F9");
    add(ControlKind::MenuItem, "Gebudeoptimierung1", &level)
        .setCaption("Geb\xE4ude optimierung")
        .setShortcut("F10");
    // The hidden button that runs one step of the building order.
    add(ControlKind::Button, "opti").setBounds(0, 0, 10, 10).setCaption("opti").hide();

    Control& editorMenu = add(ControlKind::MenuItem, "Editor1", &menu).setCaption("Editor");
    Control& options = add(ControlKind::MenuItem, "RenderOptions1", &editorMenu).setCaption("Render Options");
    // The three render modes share group 1, so that they act as one choice. setRenderMode sets all
    // three checks as well, which keeps the menu right when the mode is not chosen by a click on
    // an item.
    const auto radio = [&](const char* name, const char* caption) -> Control& {
        return add(ControlKind::MenuItem, name, &options)
            .setCaption(caption)
            .setAutoCheck(true)
            .setRadioItem(true)
            .setGroupIndex(1);
    };
    radio("DirectRender1", "Echtes rendering (langsam)");
    radio("Velrend1", "Schelles rendering (Grafikfehler)").setChecked(true);
    radio("Keinrendering1", "Kein rendering");
    add(ControlKind::MenuItem, "keineFiguren", &options)
        .setCaption("Bei Schell keine Figuren")
        .setAutoCheck(true);
    add(ControlKind::MenuItem, "RenderNow1", &editorMenu).setCaption("Render now").setShortcut("F6");
    add(ControlKind::MenuItem, "Renderfigures1", &editorMenu).setCaption("Render figures").setShortcut("F7");
    add(ControlKind::MenuItem, "SprayMode", &editorMenu)
        .setCaption("Spray-Mode")
        .setShortcut("F8")
        .setAutoCheck(true);
    // Disabled until spray mode is on; sprayModeClicked enables and disables it.
    add(ControlKind::MenuItem, "ZufallsSpray1", &editorMenu)
        .setCaption("Zufalls Spray")
        .setAutoCheck(true)
        .setEnabled(false);
    add(ControlKind::MenuItem, "Fllen1", &editorMenu).setCaption("F\xFCllen").setAutoCheck(true);
    // Split after the escape for the same reason as the caption of the open item: the c that
    // follows is a hex digit.
    add(ControlKind::MenuItem, "Rckgngig1", &editorMenu)
        .setCaption("R\xFC"
                    "ckg\xE4ngig")
        .setShortcut("Ctrl+Z")
        .setEnabled(false);
    add(ControlKind::MenuItem, "Wiederholen1", &editorMenu)
        .setCaption("Wiederholen")
        .setShortcut("Ctrl+Y")
        .setEnabled(false);
    add(ControlKind::MenuItem, "Beenden1", &editorMenu).setCaption("&Beenden");
    add(ControlKind::MenuItem, "Info1", &menu).setCaption("Info");
    fullRenderItem_ = &control("DirectRender1");
    fastRenderItem_ = &control("Velrend1");
    noRenderItem_ = &control("Keinrendering1");
    noFiguresItem_ = &control("keineFiguren");
    sprayItem_ = &control("SprayMode");
    randomSprayItem_ = &control("ZufallsSpray1");
    fillItem_ = &control("Fllen1");
    undoItem_ = &control("Rckgngig1");
    redoItem_ = &control("Wiederholen1");
}

// The item checks itself, so its state here is already the new one. Keeps two rules: spray and
// fill are not checked together, and the random variant can be chosen only while spraying.
// Switching spray off also clears the random check, so the next switch to spray starts with the
// plain one.
void Tmain::sprayModeClicked() {
    if (sprayItem_->checked()) {
        fillItem_->setChecked(false);
        tool_ = &editorTool(randomSprayItem_->checked() ? ToolKind::randomSpray : ToolKind::spray);
    } else {
        randomSprayItem_->setChecked(false);
        // A fill tool already in force stays; any other tool gives way to the brush.
        if (tool_->kind() != ToolKind::fill) tool_ = &editorTool(ToolKind::brush);
    }
    randomSprayItem_->setEnabled(sprayItem_->checked());
}

// Outside spray mode the check alone must not replace the brush or the fill tool, hence the
// condition.
void Tmain::randomSprayClicked() {
    if (sprayMode())
        tool_ = &editorTool(randomSprayItem_->checked() ? ToolKind::randomSpray : ToolKind::spray);
}

// Spray has to be switched off before the tool changes. sprayMode() looks at tool_, so with fill
// set first it would be false and the spray item would stay checked. sprayModeClicked leaves the
// brush as the tool for a moment, and the fill tool then replaces it.
void Tmain::fillClicked() {
    if (fillItem_->checked()) {
        if (sprayMode()) {
            sprayItem_->setChecked(false);
            sprayModeClicked();
        }
        tool_ = &editorTool(ToolKind::fill);
    } else if (tool_->kind() == ToolKind::fill) {
        // Reached only while fill is still the tool, so clearing the check does not throw out a
        // spray tool chosen since.
        tool_ = &editorTool(ToolKind::brush);
    }
}

// Binds the names used by menu items, buttons and images to the methods. Operations that change
// the level in one go are wrapped by asStep; the methods themselves do not call runStep, so one of
// them can call another without opening a second step.
void Tmain::registerOperations() {
    // The operation is captured by value because the returned function outlives this parameter.
    const auto asStep = [this](std::function<void()> operation) {
        return [this, operation] { document_.runStep(operation); };
    };
    addOperation("FormActivate",
                 "start-up, once: finds the data directory, loads the palette and uniconf.dat",
                 [this] { FormActivate(); });
    addOperation("ListBox1Click",
                 "makes the selected palette item's first two characters the terrain to paint",
                 [this] { ListBox1Click(); });
    addOperation("ffne1Click",
                 "opens a level (a changed level asks to be saved first): upgrade of version 001, version "
                 "warning, pre-rendered picture, readdata",
                 [this] { ffne1Click(); });
    addOperation("Speichern1Click", "saves the level under a name from the save dialog, after writedata",
                 asStep([this] { Speichern1Click(); }));
    addOperation("read",
                 "readdata: the document into the renderer's grid, the dialog values and the map picture",
                 [this] { readdata(); });
    addOperation("write", "writedata: the painted grid and the dialog values into the document",
                 [this] { writedata(); });
    addOperation("Info1Click", "shows the info dialog with the level's name, date, version and test state",
                 [this] { Info1Click(); });
    addOperation("Neu1Click", "shows the new-level dialog (a changed level asks to be saved first)",
                 [this] { Neu1Click(); });
    addMouseOperation("iuebersichtMouseDown",
                      "scrolls the map window so that it centres the overview's point",
                      [this](const forms::MouseArgs& mouse) { refresh_.scrollToOverviewPoint(mouse.x, mouse.y); });
    addMouseOperation("iuebersichtMouseMove", "while the left button is held, scrolls as a press there does",
                      [this](const forms::MouseArgs& mouse) {
                          if (mouse.left) refresh_.scrollToOverviewPoint(mouse.x, mouse.y);
                      });
    // The question about unsaved changes is not asked here but by the close query registered next,
    // so other ways of closing the window get it too.
    addOperation("Beenden1Click",
                 "closes the main window and ends the program (a changed level asks to be saved first)",
                 [this] { close(); });
    addCloseQuery("FormCloseQuery",
                  "closing the main window: a changed level asks Ja (save), Nein (discard) or Abbrechen "
                  "(stay open)",
                  [this](bool& canClose, forms::CloseRequest) { FormCloseQuery(canClose); });
    addOperation("FormDblClick", "shows the renderer window with its grid text", [this] { ge2_->show(); });
    addOperation("figrendClick",
                 "writedata, then the renderer's picture and every building and troop in the map window",
                 [this] { refresh_.showFigures(); });
    // Takes its arguments from the figfile, figcolor, figx, figy and figh states registered below,
    // which have to be set before the call.
    addOperation("kloClick", "draws one figure from the fig* state values into the map window",
                 [this] { refresh_.drawOneFigure(figfile_, figcolor_, figx_, figy_, figh_); });
    addOperation("DirectRender1Click", "a click on the map renders the whole map (shown by its damaged part)",
                 [this] { setRenderMode(RenderMode::full); });
    addOperation("Velrend1Click", "a click on the map draws the palette tile over the hex",
                 [this] { setRenderMode(RenderMode::fast); });
    addOperation("Keinrendering1Click", "a click on the map changes only the grid",
                 [this] { setRenderMode(RenderMode::none); });
    addOperation("keineFigurenClick", "in the fast mode, a click shows the landscape without figures",
                 [this] { refresh_.setNoFiguresWhenFast(noFiguresItem_->checked()); });
    addOperation("SprayModeClick", "painting follows the mouse while the left button is held",
                 [this] { sprayModeClicked(); });
    addOperation("ZufallsSpray1Click", "spraying picks a random variant of the terrain",
                 [this] { randomSprayClicked(); });
    addOperation("Fllen1Click",
                 "a click fills the connected region of the terrain under the mouse; turns spray mode off",
                 [this] { fillClicked(); });
    // The item's index is also the number of rings: item "19" has index 2, and 1 + 6 + 12 = 19
    // hexes. The clamp keeps the radius within 0 to 2 even when the index is outside the list.
    addOperation("PinselClick", "the brush: the hex under the mouse and 0, 1 or 2 rings around it",
                 [this] { brushRadius_ = std::clamp(brush_->itemIndex(), 0, 2); });
    addOperation("Rckgngig1Click", "undoes the last change to the level; the map and the dialogs follow",
                 [this] { Rckgngig1Click(); });
    addOperation("Wiederholen1Click", "redoes the last undone change to the level",
                 [this] { Wiederholen1Click(); });
    addOperation("RenderNow1Click", "renders the whole map and its figures and shows the map window",
                 [this] { refresh_.renderAll(); });
    addOperation("Renderfigures1Click", "draws the figure layer", [this] { refresh_.showFigures(); });
    // The test mark is dropped when the dialog opens, not when its values are accepted. The same
    // holds for the two dialogs below.
    addOperation("Button3Click", "marks the level untested (n) and shows the description dialog", [this] {
        document_.markUntested();
        levdecr_->show();
    });
    addOperation("Button4Click", "marks the level untested (n) and shows the win-condition dialog", [this] {
        document_.markUntested();
        wingame_->show();
    });
    addOperation("Button5Click", "marks the level untested (n) and shows the player dialog", [this] {
        document_.markUntested();
        playerconf_->show();
    });
    // The result of Test1Click is dropped here; TGNundSpeichern1Click calls the method directly
    // because it needs it.
    addOperation(
        "Test1Click",
        "writedata, then the level test into the result window; marks the level tested (y) or faulty (e)",
        asStep([this] { Test1Click(); }));
    addOperation(
        "Gebudeoptimierung1Click",
        "removes doubled # lines of [objects] and orders its entries by row, stably; draws the figures",
        asStep([this] { Gebudeoptimierung1Click(); }));
    addOperation("optiClick",
                 "one step of the building order: the first entry out of row order moves up one place",
                 asStep([this] { optiClick(); }));
    // The whole chain of zeroing, ordering, testing and saving runs inside a single runStep, since
    // it calls the methods and not their wrapped operations.
    addOperation(
        "TGNundSpeichern1Click",
        "zeroes absent players, orders the buildings, tests, and saves only a level without findings",
        asStep([this] { TGNundSpeichern1Click(); }));

    // States with one function can only be read; those with a second one, the fig* values, can be
    // set as well.
    addState("datadir", [this] { return datadir_; });
    addState("saveFolder", [this] { return text::utf8ToCp1252(levelSaveFolder().string()); });
    addState("curland", [this] { return curland_; });
    addState("editorversion", [this] { return editorversion_; });
    addState("renderonread", [this] { return flagText(renderonread_); });
    addState("activated", [this] { return flagText(activated_); });
    addState("saveName", [this] { return document_.saveName(); });
    addState("dialogsRead", [this] { return flagText(dialogsRead_); });
    addState("levelChanged", [this] { return flagText(levelChanged()); });
    addState("undoSteps", [this] { return text::intToStr(static_cast<std::int64_t>(document_.history().undoSteps())); });
    addState("redoSteps", [this] { return text::intToStr(static_cast<std::int64_t>(document_.history().redoSteps())); });
    addState(
        "figfile", [this] { return figfile_; }, [this](std::string_view v) { figfile_ = v; });
    // Makes a setter for one numeric field. The captured reference is bound to the member itself
    // and not to the parameter, so it stays valid as long as the form does.
    const auto number = [](std::int64_t& field) {
        return [&field](std::string_view v) { field = text::strToInt(v); };
    };
    addState(
        "figcolor", [this] { return text::intToStr(figcolor_); }, number(figcolor_));
    addState(
        "figx", [this] { return text::intToStr(figx_); }, number(figx_));
    addState(
        "figy", [this] { return text::intToStr(figy_); }, number(figy_));
    addState(
        "figh", [this] { return text::intToStr(figh_); }, number(figh_));
}

// The item for leaving out the figures matters only in the fast mode and is disabled in the
// others. Its check is kept, so the choice is still there when the fast mode returns.
void Tmain::setRenderMode(RenderMode mode) {
    refresh_.setRenderMode(mode);
    fullRenderItem_->setChecked(mode == RenderMode::full);
    fastRenderItem_->setChecked(mode == RenderMode::fast);
    noRenderItem_->setChecked(mode == RenderMode::none);
    noFiguresItem_->setEnabled(mode == RenderMode::fast);
}

// The steps build on each other: the data directory is found first, then the palette and tables
// are read from it, then the window is sized to the palette, and a level named on the command line
// is opened last, when all of this is in place.
void Tmain::FormActivate() {
    if (activated_) return;
    // Set before the work, so a further activation while an input box or dialog is open returns at
    // once. A start-up that fails is not repeated either.
    activated_ = true;
    program().platform().randomSeed(static_cast<std::uint32_t>(program().platform().clockMilliseconds()));
    editorversion_ = std::string(sections::levelinfo::kCurrentVersion);
    info_->setEditorVersion(editorversion_);
    renderonread_ = true;
    findDataDirectory();
    palette_->setItems(loadLines(resolveDataPath(dataRoot_, "landscape\\index.idx")).lines().toVector());
    uniconf_ = loadLines(resolveDataPath(dataRoot_, "data\\uniconf.dat"));
    // The palette shows every terrain, as far as the screen holds the window;
    // a longer palette scrolls.
    const platform::ScreenSize screen = program().platform().screenSize();
    // Rows left after the window frame, the controls below, the top margin and the list's frame.
    // On a screen 768 high that is (768 - 48 - 378 - 4 - 6) / 13 = 25, rounded down; the window is
    // then 713 high and 761 with its frame.
    const int fitting =
        (screen.height - kWindowFrame - kBelowPalette - 4 - kPaletteFrame) / kPaletteRowHeight;
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow. On a screen 480 high only 3 rows would fit, yet the palette keeps its 11.
    placeControls(
        std::clamp(palette_->itemCount(), kInitialPaletteRows, std::max(kInitialPaletteRows, fitting)));
    // The map window fills the rest of the screen, beside the main window.
    landscape_->setBounds(kWidth, 0, std::max(200, screen.width - kWidth - 10),
                          std::max(200, screen.height - 60));
    // The first terrain is selected and its click run by hand, so that there is a preview and a
    // terrain to paint before the user touches the palette.
    palette_->setItemIndex(0);
    ListBox1Click();
    const std::vector<std::string>& args = program().args();
    // Only the first argument counts as a level, and the case of its ending does not matter:
    // "insel.LEV" is accepted.
    if (!args.empty() && text::lowerAscii(args.front()).ends_with(".lev")) {
        document_.setOpenName(forms::fileNameText(args.front()));
        // The open dialog comes up in the level's own folder, wherever it lies.
        std::filesystem::path level(args.front());
        // A bare name such as "insel.lev" has an empty parent path, so it is completed with the
        // current directory before the folder is taken from it.
        if (level.is_relative()) level = std::filesystem::path(currentDirectory()) / level;
        openFolder_ = level.parent_path();
        ffne1Click();
    }
}

// Asks through the platform's input box when the search calls for it. The result is kept twice, as
// the text the datadir state shows and as the path the loaders use.
void Tmain::findDataDirectory() {
    datadir_ = vallorn::findDataDirectory(
        DataDirectoryKind::Editor, program().args(),
        [this](std::string_view title, std::string_view prompt, std::string_view proposal) {
            return program().platform().inputBox(title, prompt, proposal);
        });
    dataRoot_ = datadir_;
    // The installed data set lies in a system folder; the player's levels go
    // to the levels folder beside his saved games, where the game finds them.
    if (isInstalledDataDirectory(datadir_, programFolder())) {
        // Only a FileError is caught, as the lack of a player folder must not stop the start-up;
        // other errors pass through.
        try {
            playerLevels_ = std::filesystem::path(playerDirectory()) / "levels";
        } catch (const FileError&) {
            playerLevels_.clear(); // no home folder: the dialog starts in the data set
        }
    }
    ge2_->setDataRoot(dataRoot_);
}

// The terrain to paint is set last. If loading the tile throws, curland_ and the preview both stay
// with the previous terrain and so still agree.
void Tmain::ListBox1Click() {
    const Control& list = *palette_;
    const std::string& item = list.item(list.itemIndex());
    // An item without a whole terrain code names no tile.
    if (item.size() < 2) return;
    // For the item "f2 Flaches Wasser mit Riff" the code is "f2" and the tile is f2.bmp in the
    // landscape folder.
    const std::string code = paletteCode(item);
    const std::filesystem::path file = resolveDataPath(dataRoot_, "landscape\\" + code + ".bmp");
    // The tile as the map shows it: without the pixels of its transparent colour.
    const MaskedPicture tile = MaskedPicture::tile(loadBitmap(file, PictureRole::sprite));
    auto preview =
        std::make_shared<Bitmap>(tile.width(), tile.height(), Rgb::fromColorValue(kPreviewBackground));
    tile.draw(*preview, 0, 0);
    preview_->setPicture(std::move(preview), file);
    curland_ = code;
}

// A flag that is none of the three leaves the test state last shown in the dialog unchanged.
void Tmain::Info1Click() {
    const std::string& flag = sections::validLevelFlag(document_.level());
    if (flag == sections::validlevel::kTestedClean)
        info_->setTestState("fehlerfrei", 0x008000);
    else if (flag == sections::validlevel::kTestedWithFindings)
        info_->setTestState("fehlerhaft", 0x0000FF);
    else if (flag == sections::validlevel::kNotTested)
        info_->setTestState("nich getestet", 0x00FFFF);
    info_->show();
}

// When the user cancels, or a save he asked for does not happen, the dialog is not shown and the
// level stays.
void Tmain::Neu1Click() {
    if (!mayReplaceLevel()) return;
    program().form("neulev").showModal();
}

void Tmain::resetMapPosition() {
    positionX_->setCaption("00");
    positionY_->setCaption("00");
}

void Tmain::setInfoTexts(const std::string& name, const std::string& date, const std::string& version) {
    info_->setLevel(name, date, version);
}

void Tmain::showMapWindow() {
    landscape_->show();
}

bool Tmain::Test1Click() {
    // Emptied before anything can fail, so the findings of an earlier test do not stand there as
    // if they belonged to this one.
    testlev_->setMessages({});
    testlev_->show();
    // The test reads the document, so the painted grid and the dialog values have to be in it
    // first.
    writedata();
    // The flag is "e" from the test's start, so an error in the data leaves it so.
    const std::vector<std::string> messages =
        runLevelTest(document_.level(), LevelTestTables::load(dataRoot_));
    testlev_->setMessages(messages);
    return levelTestPassed(messages);
}

// An empty result means the buildings were ordered, and only then are the figures drawn again. The
// callers decide how a finding is shown: Gebudeoptimierung1Click uses a message box,
// TGNundSpeichern1Click the test window.
std::string Tmain::optimiseBuildingsAndDraw() {
    forms::Control& progress = *progress_;
    progress.setCaption("Optimiere Geb\xE4ude").show();
    const BuildingOrderResult order = optimiseBuildings(document_.level());
    if (order.finding.empty()) refresh_.showFigures();
    progress.hide();
    return order.finding;
}

void Tmain::Gebudeoptimierung1Click() {
    const std::string finding = optimiseBuildingsAndDraw();
    if (!finding.empty()) program().platform().showMessage(MessageKind::Warning, finding);
}

// Moves at most one entry and, unlike the full ordering, does not draw the figures again.
void Tmain::optiClick() {
    std::string finding;
    orderOneStep(document_.level(), finding);
    if (!finding.empty()) program().platform().showMessage(MessageKind::Warning, finding);
}

// Zeroing and ordering come before the test, so that the test judges the level in the state in
// which it would be saved.
void Tmain::TGNundSpeichern1Click() {
    forms::Control& progress = *progress_;
    progress.setCaption("Setze Werte auf Null").show();
    document_.markUntested();
    zeroAbsentPlayersClick();
    const std::string orderFinding = optimiseBuildingsAndDraw();
    // Shown again because optimiseBuildingsAndDraw hides the label when it is done.
    progress.setCaption("Teste Level").show();
    const bool passed = Test1Click();
    progress.hide();
    // Both conditions are needed, since a level can pass the test although its buildings could not
    // be ordered. The early return keeps the closing hint below for levels that were not saved.
    if (passed && orderFinding.empty()) {
        testlev_->close();
        Speichern1Click();
        return;
    }
    if (!orderFinding.empty()) {
        // The test cannot see a missing "#"; the list says why nothing is saved.
        testlev_->addMessage(orderFinding);
        // The test may just have marked the level as free of errors; this replaces that mark, so
        // the flag agrees with the finding in the list.
        document_.markTestedWithFindings();
    }
    // A line with a single space sets the closing hint apart from the findings.
    testlev_->addMessage(" ");
    testlev_->addMessage("``NGT & Speichern\xB4\xB4 Speichert erst, wenn keine Fehler mehr gefunden werden");
}

// writedata comes first because readdata fills the dialogs from the document afterwards: values
// typed but not yet written would otherwise be lost.
void Tmain::zeroAbsentPlayersClick() {
    // Through the document, so the player dialog's values follow the zeroing.
    writedata();
    zeroAbsentPlayers(document_.level());
    // Only player values change here, so readdata is kept from rendering the whole map again.
    renderonread_ = false;
    try {
        readdata();
    } catch (...) {
        // The flag is a lasting member, so it is restored on an error too; otherwise later reads
        // would go on without rendering.
        renderonread_ = true;
        throw;
    }
    renderonread_ = true;
}

} // namespace vallorn::editor
