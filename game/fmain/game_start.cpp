// SPDX-License-Identifier: GPL-2.0-or-later
// The game start sequence and its three steps.
#include "game/fmain/game_start.h"

#include "data/map_tables.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/figure_layer.h"
#include "game/fmain/game_screen_panels.h"
#include "game/fmain/init_panel.h"
#include "game/fmain/map_view.h"
#include "game/fmain/objectives_panel.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/setup_panel.h"
#include "game/fmain/tfmain.h"
#include "game/fmain/turn_display.h"
#include "game/fmain/turn_sequence.h"
#include "game/rules/document_lookups.h"
#include "game/rules/playable_level.h"
#include "game/rules/unit_terrain_rules.h"
#include "ge2/tge2.h"
#include "graphics/bitmap.h"
#include "text/cp1252.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

namespace vallorn::game {

namespace {
// Turns the choice on the setup panel into a running game. bgamestart1Click drives it: it loads
// the file into context.level, has it checked, then runs three steps that are also registered as
// operations of their own. The steps pass their results through the shared context: the player's
// wish to cancel, the movement tables, the completed level and the map picture. Their order
// matters, because the figures, the first turn display, the start autosave and the centring of the
// map build on what the steps before have left there.
constexpr const char* kRequiredVersion = "002";

// The question asks whether to cancel, so a yes from confirm stops the start. The 002 in the text
// is written out and must change together with kRequiredVersion.
std::string versionWarning(const std::string& version) {
    return "Die Level Versionsnummer ( " + version +
           " ) weicht von der f\xFCr diese Spieleengine ben\xF6tigten Versionsnummer ( 002 ) ab."
           " Beim Laden von Leveln mit einer falschen Versionsnummer kann es zu unerwarteten Fehlern bis hin"
           " zum Absturz des Spiels kommen."
           " Es wird empfohlen das Level mit dem Konstruktor auf die aktuelle Versionsnummer zu upgraden."
           " Wollen sie das Laden des Levels jetzt abbrechen ?";
}

// Worded like the version warning: yes cancels the start, no goes on with the untested level.
const char* const kUntestedWarning =
    "Das Level wurde nicht erfolgreich vom Level Editor getestet. Ungetestete Level k\xF6nnen Fehler "
    "enthalte, die m\xF6glicherweise das Spiel zum Absturz bringen. Es wird empfohlen das Level mit dem "
    "Konstruktor zu \xF6"
    "ffnen und mit ``NGT und Speichern\xB4\xB4 erneut zu speichern. Wollen sie das Laden des Levels jetzt "
    "abbrechen ?";

// A folder of that name does not count, and with the error code passed a path that cannot be
// queried gives false and does not throw.
bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
} // namespace

GameStart::GameStart(Tfmain& form, InitPanel& initPanel, SetupPanel& setupPanel, TurnDisplay& turnDisplay)
    : form_(form), initPanel_(initPanel), setupPanel_(setupPanel), turnDisplay_(turnDisplay),
      progress_(form.control("lprogress")), initialGame_(form.control("xinitialgame")),
      setupScreen_(form.control("xeinzel")), savedGame_(form.control("csaved")), newGame_(form.control("clevel")),
      levelList_(form.control("FileListBox1")), sideBar_(form.control("xgmenu")),
      resourceBar_(form.control("xresourc")), mapArea_(form.control("xmap")), map_(form.control("iland")),
      background_(form.control("backpicture")),
      loadMapOption_(form.control(kOptionBoxes[option::kLoadPrerenderedMap].name)) {
    // Index i stands for player i + 1: entry 0 holds eplay1, cplay1, Cdip1 and chan1. The loops in
    // einzeldatenClick subtract 1 to match.
    for (std::size_t i = 0; i < playerNames_.size(); ++i) {
        const std::string n = text::intToStr(static_cast<std::int64_t>(i) + 1);
        playerNames_[i] = &form.control("eplay" + n);
        playerMarks_[i] = &form.control("cplay" + n);
        diplomacyNames_[i] = &form.control("Cdip" + n);
        tradeNames_[i] = &form.control("chan" + n);
    }
    form.addOperation("bgamestart1Click",
                      "starts the chosen level or saved game: checks it, sets up the game data and map "
                      "picture, draws the figures, shows the first player, writes the start autosave",
                      [this] { bgamestart1Click(); });
    form.addOperation(
        "epruefeClick",
        "game start step 1: checks the level's version and tested mark and asks whether to cancel",
        [this] { epruefeClick(); });
    form.addOperation(
        "einzeldatenClick",
        "game start step 2: movement tables, goal texts, player names and, for a new game, the game sections",
        [this] { einzeldatenClick(); });
    form.addOperation(
        "erenderlandClick",
        "game start step 3: loads or renders the map picture, saves it when asked, and shows it",
        [this] { erenderlandClick(); });
}

Tge2& GameStart::renderer() const {
    // The cast to a pointer gives null for a window of another type, which becomes a clear
    // logic_error in place of a wrong use of the object.
    auto* ge2 = dynamic_cast<Tge2*>(&form_.program().form("ge2"));
    if (ge2 == nullptr) throw std::logic_error("the renderer window ge2 is missing");
    return *ge2;
}

void GameStart::bgamestart1Click() {
    // What cannot start is refused on the setup panel, which stays open.
    if (const std::optional<std::string> refusal = setupPanel_.startRefusal()) {
        form_.platform().showError(*refusal);
        return;
    }
    GameContext& context = form_.context();
    context.game.gameOver = false;
    // epruefeClick sets this flag but does not clear it, so a cancelled earlier start would stop
    // this one too without the reset.
    context.game.loadCancelled = false;
    context.game.shownComputerFaults.clear();
    context.view.renderProgressShown = true;
    context.view.drawAfterTroopAction = true;
    progress_.setCaption("");
    Tge2& ge2 = renderer();
    ge2.newOutput();
    ge2.setDataRoot(context.dataRoot());
    // The callback stays with the renderer after the start. renderProgressShown, cleared near the
    // end of this method, is what keeps later renderings from writing into the progress line.
    ge2.setProgress([this](const RenderProgress& progress) {
        if (!form_.context().view.renderProgressShown) return;
        // Only the start and each finished row line have a text.
        const std::string shown = gameRenderProgressText(progress);
        if (shown.empty()) return;
        progress_.setCaption(shown);
        // The rendering runs inside this click, so the new caption is painted at once and not left
        // until the click has ended.
        form_.repaint();
    });

    initialGame_.show();
    setupScreen_.hide();
    // All three marks go back to waiting, since an earlier start may have left them as done or
    // running.
    for (const char* mark : {"Ipdatei", "IGDaten", "IRLandschaft"})
        initPanel_.showStep(mark, kStepWaiting);

    context.level.LoadFromFile(setupPanel_.selectedFile());
    // The level test's check of the level against the data set: a level
    // that would stop the start or the first round is refused here, as a
    // file that cannot be read is.
    rules::requirePlayable(context.level, savedGame_.checked(),
                           {context.tables.landconfig, context.tables.figuresconfig, context.tables.objconfig,
                            context.dataRoot()});

    epruefeClick();
    // epruefeClick returns nothing; its answer comes through the flag. The way back must be taken
    // here, before einzeldatenClick writes names and game sections into the level. The view state
    // is left as bhmenuClick leaves it: no pending timer, map locked, no troop selected.
    if (context.game.loadCancelled) {
        context.view.timerWasEnabled = false;
        context.view.mapInputEnabled = false;
        context.view.mapDragging = false;
        context.view.optionsFromMainMenu = true;
        context.game.troopSelected = false;
        initPanel_.bback2Click();
        return;
    }

    // The movement tables and game sections come first, then the map picture, then the figures,
    // which are drawn when the landscape is already in place.
    einzeldatenClick();
    erenderlandClick();
    form_.figureLayer().efullfigrendClick();

    // The figures were just drawn; showing the first player need not draw them again.
    turnDisplay_.showTurn(false);

    if (!currentOptions(form_).noAutosave) {
        // The autosave is a convenience: when it cannot be written the player
        // is told, and the game starts all the same.
        try {
            // Written after einzeldatenClick, so the file holds the player names and, for a new
            // game, its game sections as well.
            context.level.SaveToFile(context.playerFile("\\savedgames\\autosave-start.sav"), context.writeScope());
        } catch (const FileError& e) {
            form_.platform().showError("autosave-start.sav konnte nicht erstellt werden: " +
                                       std::string(e.what()) + "\r\nDas Spiel beginnt ohne diese Sicherung.");
        }
    }

    sideBar_.show();
    resourceBar_.show();
    initialGame_.hide();
    // Lays out the buttons for the height the bar has now, so it must follow any change to that
    // height.
    GameScreenPanels::fitSideBar(form_);
    const forms::Control& area = mapArea_;
    // Puts the middle of the picture on the middle of the map area. For an area 1000 wide and a
    // picture 1600 wide this gives 500 - 800 = -300, so 300 pixels are cut off at the left.
    context.view.mapLeft = area.width() / 2 - context.view.mapPicture.width() / 2;
    context.view.mapTop = area.height() / 2 - context.view.mapPicture.height() / 2;

    context.view.mapDragging = false;
    context.view.renderProgressShown = false;
    // Map input opens once the position is set, so that a first click or drag does not work with
    // the offsets of an earlier game.
    context.view.mapInputEnabled = true;
    form_.mapView().FormPaint();

    // Comes last because the hand-over needs a finished screen: the map is placed, painted and
    // unlocked before a computer player that moves first takes over.
    if (sections::isComputerPlayer(context.level, context.game.currentPlayer)) handOverToComputer(form_);
}

void GameStart::epruefeClick() {
    GameContext& context = form_.context();
    initPanel_.showStep("Ipdatei", kStepRunning);
    platform::Platform& platform = form_.platform();
    const std::string version = sections::levelVersion(context.level);
    // The question appears just for a mismatch: "002" passes silently, "001" asks. A no goes on to
    // the tested mark, so a level with both faults asks twice.
    if (version != kRequiredVersion &&
        platform.confirm(versionWarning(version), platform::MessageKind::Warning)) {
        context.game.loadCancelled = true;
        // Leaving early skips the done mark; the step stays shown as running until the next start
        // resets it.
        return;
    }
    if (sections::validLevelFlag(context.level) != sections::validlevel::kTestedClean &&
        platform.confirm(kUntestedWarning, platform::MessageKind::Warning)) {
        context.game.loadCancelled = true;
        return;
    }
    initPanel_.showStep("Ipdatei", kStepDone);
}

// Fills the cost and passability of each cell from the terrain codes in the level. It needs the
// loaded level and the configuration tables, and throws when the size or a cost is out of range.
void GameStart::fillMovementTables() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    const sections::MapDimensions map = sections::mapDimensions(context.level);
    const std::int64_t columns = map.cellsPerRow();
    // The tables are sized in halves and filled in full cells: 40 grid rows give rows = 20, and
    // the loop below runs y from 0 to 39; 30 cells per row give x from 0 to 59.
    const std::int64_t rows = map.gridRows() / 2;
    // Refuses a map beyond the editor's limits with its own message.
    context.game.movementTables.reset(columns, rows);
    const LineStore& terrains = context.tables.landconfig;
    const sections::TerrainGrid grid(context.level);
    // A map holds few terrains in many cells: each code (two characters, as
    // the grid gives every cell) is looked up in the tables once.
    struct TerrainMoves {
        int cost = 0;
        // Indexed by the movement class itself, hence one entry more than kAirClass. Entries below
        // kLandClass would stay false and are not read.
        bool passable[kAirClass + 1] = {};
    };
    std::unordered_map<std::uint16_t, TerrainMoves> known;
    const auto movesOf = [&](const std::string& code) {
        const bool twoCharacters = code.size() == 2;
        // Packs both characters into one number: "AB" gives 0x41 * 256 + 0x42 = 0x4142. The casts
        // keep characters from 0x80 up from turning negative and spilling into the high byte.
        const auto key = static_cast<std::uint16_t>(twoCharacters ? static_cast<unsigned char>(code[0]) << 8 |
                                                                        static_cast<unsigned char>(code[1])
                                                                  : 0);
        // A code of another length has no key of its own; it skips the store here and below and is
        // worked out anew each time, so it cannot be mistaken for another terrain.
        if (twoCharacters)
            if (const auto found = known.find(key); found != known.end()) return found->second;
        const std::int64_t cost = rules::movecost(rules, code);
        // The cost is 64 bits wide and the table takes an int; without this check the cast below
        // could turn a huge cost into a small or negative one.
        if (cost < std::numeric_limits<int>::min() || cost > std::numeric_limits<int>::max())
            throw DataError("Bewegungskosten des Gel\xE4ndes " + code +
                            " au\xDF"
                            "erhalb des g\xFC"
                            "ltigen Bereichs");
        TerrainMoves moves;
        moves.cost = static_cast<int>(cost);
        // One record search serves the checks for all movement classes.
        const int record = findTerrain(terrains, code);
        for (int movementClass = kLandClass; movementClass <= kAirClass; ++movementClass)
            moves.passable[movementClass] = terrainAllowsClass(terrains, record, movementClass);
        // Stored after the range check, so a code whose cost is refused does not enter the map.
        if (twoCharacters) known.emplace(key, moves);
        return moves;
    };
    for (std::int64_t y = 0; y < 2 * rows; ++y) {
        for (std::int64_t x = 0; x < 2 * columns; ++x) {
            const TerrainMoves moves = movesOf(grid.at({x, y}));
            context.game.movementTables.setMoveCost(x, y, moves.cost);
            for (int movementClass = kLandClass; movementClass <= kAirClass; ++movementClass)
                context.game.movementTables.setPassable(x, y, movementClass, moves.passable[movementClass]);
        }
    }
}

void GameStart::einzeldatenClick() {
    GameContext& context = form_.context();
    initPanel_.showStep("IGDaten", kStepRunning);
    // Runs before the level is changed, so a map or terrain refused here leaves the player lines
    // as they were loaded.
    fillMovementTables();

    form_.objectivesPanel().showLevel(setupPanel_.goalTexts(), context.level.SectionBody("[description]"));

    // The names in the edit fields replace those in the level for a saved game too, so a player
    // can be renamed when a save is continued.
    for (int n = 1; n <= sections::kPlayerCount; ++n)
        sections::setPlayerLine(context.level, n, sections::player::kName,
                                playerNames_[static_cast<std::size_t>(n - 1)]->text());

    if (newGame_.checked()) {
        // One character per player in order, 1 for a checked box: with players 2 and 3 checked the
        // string is "011000000".
        std::string marks;
        for (int n = 1; n <= 9; ++n)
            marks += playerMarks_[static_cast<std::size_t>(n - 1)]->checked() ? '1' : '0';
        // The file name of the level goes along because a save has a name of its own;
        // mapPictureName reads the map's name from [orig-map] when a saved game is started.
        sections::appendGameSections(context.level, marks, levelList_.chosenFileName());
    }

    for (int n = 1; n <= 9; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const std::string name = playerNames_[i]->text();
        // Taken from the same fields as the player lines above, so the diplomacy and trade
        // controls show the names the level holds.
        diplomacyNames_[i]->setCaption(name);
        tradeNames_[i]->setCaption(name);
    }
    initPanel_.showStep("IGDaten", kStepDone);
}

std::string GameStart::mapPictureName() const {
    // A save may be called anything, so the map's name comes from inside it; for a new game the
    // chosen level file is the map.
    const std::string name = savedGame_.checked()
                                 ? form_.context().level.SectionLine("[orig-map]", 1)
                                 : levelList_.chosenFileName();
    // The picture is read and written in "levels": a name with a folder in
    // it (from a damaged or hand-made save) must not lead anywhere else.
    if (name.find_first_of("\\/:") != std::string::npos || name.size() < 3 || name == "..")
        throw FileError("Ung\xFCltiger Name der Karte: '" + name + "'");
    // Swaps a three-letter extension and keeps the dot: "Insel.lev" has 9 characters, the first 6
    // are "Insel.", and the result is "Insel.bmp". The length check above keeps the count from
    // going below zero.
    return text::copy(name, 1, static_cast<std::int64_t>(name.size()) - 3) + "bmp";
}

// Returns false with output untouched when the picture does not fit; the caller then renders. The
// reason goes to the debug output and not to a message box, since the start goes on without the
// player.
bool GameStart::loadPrerenderedMap(const std::filesystem::path& file, Bitmap& output) {
    // Only a picture of exactly the size the renderer makes for this level's
    // size line stands for the rendering; its header is read before a pixel
    // is decoded, so a picture that declares a huge size costs nothing.
    const std::string name = text::utf8ToCp1252(file.filename().string());
    // Reads the size line from the renderer's daten control, so erenderlandClick must have filled
    // it with this level's [landscape] section first.
    const sections::MapPictureSize expected =
        sections::mapPictureSize(sections::parseDimensions(lineAt(renderer().control("daten").lines(), 0)));
    const std::string bytes = readFileBytes(file, pictureLimit(PictureRole::screen).fileBytes);
    std::string refused;
    try {
        const PictureFileSize found = pictureFileSize(bytes, name);
        // Both sides must match exactly: for a map that needs 1600 x 1200, a picture of 1600 x
        // 1199 is refused as well.
        if (found.width != expected.width || found.height != expected.height)
            refused = "das Bild hat " + text::intToStr(found.width) + " x " + text::intToStr(found.height) +
                      " Pixel, die Karte braucht " + text::intToStr(expected.width) + " x " +
                      text::intToStr(expected.height) + " Pixel";
    } catch (const FileError& e) {
        // An unreadable header is treated like a wrong size: its message becomes the reason, and
        // the map is rendered.
        refused = e.what();
    }
    if (!refused.empty()) {
        rulesContext(form_).debug("Vorgerenderte Karte " + name +
                                  " nicht verwendet, die Karte wird neu gerendert: " + refused);
        return false;
    }
    output = decodeBitmap(bytes, text::utf8ToCp1252(file.string()), PictureRole::screen);
    return true;
}

void GameStart::erenderlandClick() {
    GameContext& context = form_.context();
    initPanel_.showStep("IRLandschaft", kStepRunning);
    // Pictures are written into the player's levels folder; one the data
    // set ships is read when he has none of his own.
    const std::string pictureName = "\\levels\\" + text::cp1252ToUtf8(mapPictureName());
    const std::filesystem::path picture = context.playerFile(pictureName);
    const std::filesystem::path shippedPicture = context.dataFile(pictureName);

    Tge2& ge2 = renderer();
    // Must come before loading and rendering: loadPrerenderedMap takes the expected size from
    // these lines.
    ge2.control("daten").setLines(context.level.SectionBody("[landscape]"));
    if (!ge2.output()) ge2.setOutput(std::make_shared<Bitmap>());
    // This reference is used until the end of the step, so the renderer must keep this bitmap as
    // its output and draw into it while RenderClick runs.
    Bitmap& output = *ge2.output();

    bool loaded = false;
    if (currentOptions(form_).loadPrerenderedMap) {
        if (fileExists(picture) || fileExists(shippedPicture)) {
            // The player's own picture wins over the shipped one when both exist.
            loaded = loadPrerenderedMap(fileExists(picture) ? picture : shippedPicture, output);
        } else {
            // The player learns that there is no picture to load: the option goes off.
            form_.setCheckedAndClick(loadMapOption_, false);
        }
    }
    // Reached with the option off, with no picture found and with a picture refused for its size
    // or header.
    if (!loaded) ge2.RenderClick();
    if (currentOptions(form_).savePrerenderedMap) {
        // The picture only spares the next start a rendering: when it cannot
        // be written the player is warned, and the game starts all the same.
        try {
            // Writes to the player's path even when the shipped picture was loaded, so the next
            // start finds a copy among the player's own files.
            saveBmp(output, picture, context.writeScope());
        } catch (const FileError& e) {
            form_.platform().showMessage(platform::MessageKind::Warning,
                                         "Die vorgerenderte Karte konnte nicht gespeichert werden: " +
                                             std::string(e.what()) + "\r\nDas Spiel beginnt trotzdem.");
        }
    }

    // Set before the repaint below, and also before bgamestart1Click centres the map by this
    // picture's width and height.
    context.view.mapPicture = output;
    initPanel_.showStep("IRLandschaft", kStepDone);
    // The counterpart of bhmenuClick, which shows the background again when the game is left.
    background_.hide();
    map_.invalidate();
    form_.mapView().FormPaint();
    form_.figureLayer().landscapeShown();
}

} // namespace vallorn::game
