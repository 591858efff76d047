// SPDX-License-Identifier: GPL-2.0-or-later
// The game window: its panels, state values and closing.
#include "game/fmain/tfmain.h"

#include "forms/program.h"
#include "game/fmain/army_movement.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/diplomacy_panel.h"
#include "game/fmain/figure_layer.h"
#include "game/fmain/game_menu_panel.h"
#include "game/fmain/game_screen_panels.h"
#include "game/fmain/game_start.h"
#include "game/fmain/info_panel.h"
#include "game/fmain/init_panel.h"
#include "game/fmain/main_menu_panel.h"
#include "game/fmain/map_view.h"
#include "game/fmain/objectives_panel.h"
#include "game/fmain/options_panel.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/round_income.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/screen_layout.h"
#include "game/fmain/setup_panel.h"
#include "game/fmain/shell_panels.h"
#include "game/fmain/statistics_panel.h"
#include "game/fmain/troop_dialog_panel.h"
#include "game/fmain/settlement_panel.h"
#include "game/fmain/extension_panel.h"
#include "game/fmain/training_panel.h"
#include "game/fmain/turn_display.h"
#include "game/fmain/turn_sequence.h"
#include "game/fmain/research_panel.h"
#include "game/fmain/trade_panel.h"
#include "text/delphi.h"
#include "text/errors.h"

namespace vallorn::game {

using forms::ControlKind;

namespace {
// The short wait before the window closes, after it has got its frame back.
constexpr int kCloseDelayMilliseconds = 40;
constexpr const char* kCloseQuestion = "Das laufende Spiel beenden?";

// Set while it lives, also when the code inside throws.
class ScopedFlag {
  public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    // The destructor writes false, not the value from before, so two of these on one flag would
    // not nest: the inner one would clear it while the outer still lives. The user therefore tests
    // the flag before making one.
    ~ScopedFlag() { flag_ = false; }
    // A copy would clear the flag when the first of the two ends, while the other still stands for
    // a running step.
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

  private:
    bool& flag_;
};

// The returned function holds a reference to the field, not a copy, so the field must live as long
// as the function is registered. The conversion runs before the assignment: if it throws, the
// field keeps its old value.
std::function<void(std::string_view)> intSetter(int& field) {
    return [&field](std::string_view value) { field = static_cast<int>(text::strToInt(value)); };
}

// Takes exactly "0" or "1". An empty text, "true" or " 1" throws before the field is touched, so a
// mistyped switch cannot quietly turn into false.
std::function<void(std::string_view)> flagSetter(bool& field) {
    return [&field](std::string_view value) {
        if (value != "0" && value != "1")
            throw ConversionError("'" + std::string(value) + "' ist kein Schalter (0/1)");
        field = value == "1";
    };
}
} // namespace

// The order of the steps below matters: several panels look up controls by name or take references
// to panels built earlier. Operations and state values follow once all of these exist.
Tfmain::Tfmain(forms::Program& program) : Form(program, "fmain", "Tfmain") {
    setCaption("Vallorn Engine");
    setBorderStyle(forms::BorderStyle::None);
    setColor(forms::kBlack);
    const platform::ScreenSize screen = program.platform().screenSize();
    // Centres a 1024 by 768 window: a 1920 by 1080 screen gives left 448 and top 156. On a smaller
    // screen the corner goes negative, for example -112 for a width of 800, and the window hangs
    // over evenly on both sides.
    setBounds(screen.width / 2 - 512, screen.height / 2 - 384, 1024, 768);

    // The background first: controls stack in creation order.
    add(ControlKind::Image, "backpicture").setBounds(0, 0, 1024, 768);

    gameScreen_ = std::make_unique<GameScreenPanels>(*this);
    // A plain pointer into the window's own controls, so it is not freed here. FormCloseQuery
    // reads its visibility to tell whether a game is running, which is why it is kept.
    sideBar_ = &control("xgmenu");
    info_ = std::make_unique<InfoPanel>(*this);
    mainMenu_ = std::make_unique<MainMenuPanel>(*this);
    options_ = std::make_unique<OptionsPanel>(*this);
    setup_ = std::make_unique<SetupPanel>(*this);
    initPanel_ = std::make_unique<InitPanel>(*this);
    shells_ = std::make_unique<ShellPanels>(*this);
    troopDialog_ = std::make_unique<TroopDialogPanel>(*this);
    dialogFrame_ = std::make_unique<DialogFrame>(*this);
    research_ = std::make_unique<ResearchPanel>(*this);
    // The constructor looks up xhandel, lmess, Lres1, Lres2, lgold2 and lmana2 by name, so the
    // panels that create them have to be built before this line.
    trade_ = std::make_unique<TradePanel>(*this);
    diplomacy_ = std::make_unique<DiplomacyPanel>(*this);
    // The settlement panel keeps controls of the other two.
    training_ = std::make_unique<TrainingPanel>(*this);
    extensions_ = std::make_unique<ExtensionPanel>(*this);
    settlement_ = std::make_unique<SettlementPanel>(*this);

    add(ControlKind::Memo, "figures").hide();
    // Created switched off, so it cannot tick during the set-up; whoever needs it has to enable
    // it.
    add(ControlKind::Timer, "kistarter").setInterval(500).setEnabled(false);
    mapView_ = std::make_unique<MapView>(*this);
    figureLayer_ = std::make_unique<FigureLayer>(*this);
    // From here on some constructors take other panels by reference. The pointer must already be
    // filled when it is dereferenced, so mapView_ comes before this line, and turnDisplay_ before
    // gameStart_ and turnSequence_.
    turnDisplay_ = std::make_unique<TurnDisplay>(*this, *mapView_);
    gameStart_ = std::make_unique<GameStart>(*this, *initPanel_, *setup_, *turnDisplay_);
    armyMovement_ = std::make_unique<ArmyMovement>(*this);
    roundIncome_ = std::make_unique<RoundIncome>(*this);
    gameMenu_ = std::make_unique<GameMenuPanel>(*this);
    // The next three form a chain: statistics_ needs gameMenu_, objectives_ needs statistics_, and
    // turnSequence_ needs objectives_. Moving one up would dereference an empty pointer.
    statistics_ = std::make_unique<StatisticsPanel>(*this, *gameMenu_);
    objectives_ = std::make_unique<ObjectivesPanel>(*this, *statistics_);
    turnSequence_ = std::make_unique<TurnSequence>(*this, *turnDisplay_, *objectives_);

    addOperation("FormActivate",
                 "first activation: finds the game data, reads the start-up files, lays out the panels and "
                 "shows the info panel; later activations do nothing",
                 [this] { FormActivate(); });
    // Registered apart from the plain operations because the handler answers through canClose and
    // has to know who asked for the close.
    addCloseQuery("FormCloseQuery",
                  "closing the window: from the frame during a game asks first (Ja ends as bende1Click "
                  "does); otherwise never refused: the window gets a frame and waits a moment",
                  [this](bool& canClose, forms::CloseRequest request) { FormCloseQuery(canClose, request); });
    addOperation("FormResize",
                 "the window's client area has a new size: side bar, resource bar, map area and centred "
                 "panels are laid out for it",
                 [this] { FormResize(); });
    addOperation("FormToggleFullScreen",
                 "F11: the borderless window that covers the screen becomes an ordinary framed window; from then on F11 "
                 "switches between full screen and that window",
                 [this] { FormToggleFullScreen(); });
    registerStateValues();
    // Shown last, so an activation or resize that comes with it finds the panels and operations in
    // place.
    show();
}

// Defined here and not in the header, because the header only declares the panel classes and a
// unique_ptr needs the complete type to delete its object.
Tfmain::~Tfmain() = default;

platform::Platform& Tfmain::platform() const {
    return program().platform();
}

// The binding is made once and then reused, so the reference stays good while the window lives. A
// first call before the panels are built would look up controls that do not exist yet.
const RulesBinding& Tfmain::rulesBinding() {
    if (!rulesBinding_) rulesBinding_ = std::make_unique<RulesBinding>(*this);
    return *rulesBinding_;
}

// Each value is registered as text under a name, with a reader and, where it may be changed, a
// writer. They refer directly to fields of context_, so a write takes effect at once, without any
// redraw from here.
void Tfmain::registerStateValues() {
    // Registered with a reader only, like playerDirectory, the map's size and the two movement
    // tables.
    addState("dataDirectory", [this] { return context_.dataDirectory; });
    addState("playerDirectory", [this] { return context_.playerRoot().string(); });
    addState(
        "screenWidth", [this] { return text::intToStr(context_.view.screenWidth); },
        intSetter(context_.view.screenWidth));
    addState(
        "screenHeight", [this] { return text::intToStr(context_.view.screenHeight); },
        intSetter(context_.view.screenHeight));
    addState(
        "startupDone", [this] { return std::string(context_.view.startupDone ? "1" : "0"); },
        flagSetter(context_.view.startupDone));
    addState(
        "mapInputEnabled", [this] { return std::string(context_.view.mapInputEnabled ? "1" : "0"); },
        flagSetter(context_.view.mapInputEnabled));
    addState(
        "optionsFromMainMenu", [this] { return std::string(context_.view.optionsFromMainMenu ? "1" : "0"); },
        flagSetter(context_.view.optionsFromMainMenu));

    // Has its own writer because the value must stay within 1 to 9. The range is tested before the
    // number is narrowed to int, so a huge number is refused and not cut down to a valid one; "0"
    // and "10" throw and leave the player unchanged.
    addState(
        "currentPlayer", [this] { return text::intToStr(context_.game.currentPlayer); },
        [this](std::string_view value) {
            const std::int64_t player = text::strToInt(value);
            if (player < 1 || player > 9)
                throw ConversionError("'" + std::string(value) + "' ist keine Spielernummer (1-9)");
            context_.game.currentPlayer = static_cast<int>(player);
        });
    // Scripts read and write map positions as the two-digit texts the game shows.
    const auto positionState = [this](const char* name, std::int64_t& field) {
        // Capturing the reference parameter binds to the field itself, so both functions stay
        // valid after this helper returns. What was read can be written back: 7 reads as "07", and
        // "07" becomes 7 again. No map limits are checked.
        addState(
            name, [&field] { return sections::positionText(field); },
            [&field](std::string_view value) { field = text::strToInt(value); });
    };
    positionState("selectedX", context_.game.selected.x);
    positionState("selectedY", context_.game.selected.y);
    positionState("targetX", context_.game.target.x);
    positionState("targetY", context_.game.target.y);
    const auto flagState = [this](const char* name, bool& field) {
        addState(
            name, [&field] { return std::string(field ? "1" : "0"); }, flagSetter(field));
    };
    flagState("troopSelected", context_.game.troopSelected);
    flagState("moveOrderPending", context_.game.moveOrderPending);
    flagState("mapDragging", context_.view.mapDragging);
    flagState("gameOver", context_.game.gameOver);
    flagState("loadCancelled", context_.game.loadCancelled);
    flagState("renderProgressShown", context_.view.renderProgressShown);
    flagState("drawAfterTroopAction", context_.view.drawAfterTroopAction);
    flagState("timerWasEnabled", context_.view.timerWasEnabled);
    flagState("moveAllowed", context_.game.moveAllowed);
    flagState("alliedBuilding", context_.game.alliedBuilding);
    addState(
        "mapLeft", [this] { return text::intToStr(context_.view.mapLeft); },
        intSetter(context_.view.mapLeft));
    addState(
        "mapTop", [this] { return text::intToStr(context_.view.mapTop); }, intSetter(context_.view.mapTop));
    addState("mapWidth", [this] { return text::intToStr(context_.view.mapPicture.width()); });
    addState("moveCostTable", [this] { return context_.game.movementTables.moveCostText(); });
    addState("terrainPassTable", [this] { return context_.game.movementTables.terrainPassText(); });
    addState("mapHeight", [this] { return text::intToStr(context_.view.mapPicture.height()); });
}

void Tfmain::FormCloseQuery(bool& canClose, forms::CloseRequest request) {
    // A visible side bar counts as a running game. Closes with any other request value skip the
    // question and go on to the frame step below.
    if (request == forms::CloseRequest::Player && sideBar_->visible()) {
        // The game screen is up: closing would lose the game without its end autosave.
        canClose = false;
        // A second close can arrive while the question is open. It is refused without a second
        // question.
        if (asking_) return;
        bool quit = false;
        {
            // The inner block ends the flag before bende1Click runs, and also if the question
            // throws, so a later close can ask again.
            const ScopedFlag question(asking_);
            quit = platform().confirm(kCloseQuestion);
        }
        // bende1Click closes the window itself once its autosave is written.
        if (quit) gameMenu_->bende1Click();
        // canClose stays false even after a yes: this request is dropped, and the window closes
        // through bende1Click's own close.
        return;
    }
    setBorderStyle(forms::BorderStyle::Sizeable);
    // Painted before the wait, so the new frame is visible during it.
    repaint();
    platform().sleepMilliseconds(kCloseDelayMilliseconds);
    canClose = true;
}

void Tfmain::FormResize() {
    if (!context_.view.startupDone) return;
    layoutForWindow(*this);
}

void Tfmain::FormToggleFullScreen() {
    WindowPlace& before = windowBeforeFullScreen_;
    const platform::ScreenSize screen = platform().screenSize();
    if (windowState() == forms::WindowState::Normal && borderStyle() == forms::BorderStyle::None) {
        // The borderless window that covers the screen becomes an ordinary
        // window with a frame the player can move and size: three quarters
        // of the screen, at least the smallest layout, centred. From then on
        // the key switches between that window and full screen.
        const int width = std::min(screen.width, std::max(kMinimumLayoutWidth, screen.width * 3 / 4));
        // On a 1920 by 1080 screen three quarters are 1440 by 810, used unless the smallest layout
        // is larger. The outer min wins over that minimum, so the window never exceeds a small
        // screen.
        const int height = std::min(screen.height, std::max(kMinimumLayoutHeight, screen.height * 3 / 4));
        setBorderStyle(forms::BorderStyle::Sizeable);
        setBounds((screen.width - width) / 2, (screen.height - height) / 2, width, height);
        FormResize();
        return;
    }
    if (windowState() == forms::WindowState::FullScreen) {
        // The state goes back first and the bounds are set last, so a size change caused by the
        // state or the border is overwritten by the saved place.
        setWindowState(forms::WindowState::Normal);
        setBorderStyle(before.border);
        setBounds(before.left, before.top, before.width, before.height);
        FormResize();
        return;
    }
    // Saved before the state changes, since left, top and size would afterwards describe the full
    // screen. The reference writes straight into windowBeforeFullScreen_.
    before = {left(), top(), width(), height(), borderStyle()};
    setWindowState(forms::WindowState::FullScreen);
    // The whole screen, as far as the platform knows it; a view reports the
    // size the window really gets as a resize.
    setBounds(0, 0, screen.width, screen.height);
    // Laid out at once for the assumed size; if a different size is reported later, FormResize
    // simply runs again.
    FormResize();
}

} // namespace vallorn::game
