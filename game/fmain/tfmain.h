// SPDX-License-Identifier: GPL-2.0-or-later
// Tfmain, the game's one window: a borderless black window covering the
// screen whose screens are panels shown and hidden in place. It owns the game
// context (data directory, tables, live level document, state values) and is
// composed of one class per panel, each with its controls and operations.
// The first-time set-up (FormActivate) lives in startup.cpp.
#pragma once

#include "forms/form.h"
#include "game/fmain/game_context.h"
#include "platform/platform.h"

#include <memory>

namespace vallorn::game {

class InfoPanel;
class MainMenuPanel;
class OptionsPanel;
class SetupPanel;
class ShellPanels;
class GameScreenPanels;
class InitPanel;
class GameStart;
class MapView;
class FigureLayer;
class TurnDisplay;
class TurnSequence;
class ArmyMovement;
class TroopDialogPanel;
class DialogFrame;
class ResearchPanel;
class TradePanel;
class DiplomacyPanel;
class SettlementPanel;
class ExtensionPanel;
class TrainingPanel;
class RoundIncome;
class GameMenuPanel;
class StatisticsPanel;
class ObjectivesPanel;
class RulesBinding;

class Tfmain : public forms::Form {
  public:
    explicit Tfmain(forms::Program& program);
    ~Tfmain() override;

    GameContext& context() { return context_; }
    // The panels whose list entries the computer player reads by record.
    const ResearchPanel& researchPanel() const { return *research_; }
    const ExtensionPanel& extensionPanel() const { return *extensions_; }
    // The settlement panel, which the extension panel shows anew after building.
    SettlementPanel& settlementPanel() { return *settlement_; }
    FigureLayer& figureLayer() { return *figureLayer_; }
    // The troop dialog, which the settlement panel opens on a hex without a building.
    TroopDialogPanel& troopDialog() { return *troopDialog_; }
    // The setup panel, whose level list the start-up fills.
    SetupPanel& setupPanel() { return *setup_; }
    // The objectives panel, which the game start gives the goal texts.
    ObjectivesPanel& objectivesPanel() { return *objectives_; }
    // The map view, whose information panel the fights refresh.
    MapView& mapView() { return *mapView_; }
    // The right-click move order, which the map view hands a released click,
    // and the building rule's operation, which the troop dialog asks before a step.
    ArmyMovement& armyMovement() { return *armyMovement_; }
    // The side bar (xgmenu), which an open dialog locks.
    forms::Control& sideBar() { return *sideBar_; }
    const GameContext& context() const { return context_; }
    platform::Platform& platform() const;
    // The rule helpers' view of this window (rules_access.h), its controls
    // looked up at the first call and kept: the window keeps its controls
    // for the whole run.
    const RulesBinding& rulesBinding();

    // The first-time set-up; does nothing once startupDone is set.
    void FormActivate();
    // The player closing the window from its frame while a game runs is
    // asked first; Ja ends as "Beenden" in the game menu does (bende1Click,
    // with its end autosave), Nein keeps the game. Any other close is never
    // refused: the window gets a frame and waits a moment.
    void FormCloseQuery(bool& canClose, forms::CloseRequest request);
    // The window's client area has a new size: the screen is laid out for it
    // (screen_layout.h). Before the start-up is done there is nothing to lay out.
    void FormResize();
    // F11: full screen, or back to the window as it was before.
    void FormToggleFullScreen();

  private:
    void registerStateValues();
    // The start-up steps, in order (startup.cpp).
    void measureScreen();
    void loadInfoFilesAndShow();
    void prepareBackground();
    void layoutResourceBar();
    void loadPlayerOptions();
    // Writes the defaults that stand in for a missing options.dat.
    void storeDefaultOptions();
    // Moves options.dat from the player's folder to his configuration folder.
    void moveOldOptions();
    void loadMenuPanels();
    void loadInGamePanels();
    void checkDiskSpace();
    void layoutGameScreen();
    void finishStartup();

    GameContext context_;
    // The window before it went to full screen, to go back to.
    struct WindowPlace {
        int left = 0, top = 0, width = 0, height = 0;
        forms::BorderStyle border = forms::BorderStyle::None;
    } windowBeforeFullScreen_;
    // The close question is on the screen: a second close from the frame waits for its answer.
    bool asking_ = false;
    // The side bar (xgmenu), shown while a game runs; looked up once it is built.
    forms::Control* sideBar_ = nullptr;
    std::unique_ptr<InfoPanel> info_;
    std::unique_ptr<MainMenuPanel> mainMenu_;
    std::unique_ptr<OptionsPanel> options_;
    std::unique_ptr<SetupPanel> setup_;
    std::unique_ptr<ShellPanels> shells_;
    std::unique_ptr<GameScreenPanels> gameScreen_;
    std::unique_ptr<InitPanel> initPanel_;
    std::unique_ptr<MapView> mapView_;
    std::unique_ptr<FigureLayer> figureLayer_;
    std::unique_ptr<TurnDisplay> turnDisplay_;
    std::unique_ptr<GameStart> gameStart_;
    std::unique_ptr<TurnSequence> turnSequence_;
    std::unique_ptr<ArmyMovement> armyMovement_;
    std::unique_ptr<TroopDialogPanel> troopDialog_;
    std::unique_ptr<DialogFrame> dialogFrame_;
    std::unique_ptr<ResearchPanel> research_;
    std::unique_ptr<TradePanel> trade_;
    std::unique_ptr<DiplomacyPanel> diplomacy_;
    std::unique_ptr<SettlementPanel> settlement_;
    std::unique_ptr<ExtensionPanel> extensions_;
    std::unique_ptr<TrainingPanel> training_;
    std::unique_ptr<RoundIncome> roundIncome_;
    std::unique_ptr<GameMenuPanel> gameMenu_;
    std::unique_ptr<StatisticsPanel> statistics_;
    std::unique_ptr<ObjectivesPanel> objectives_;
    std::unique_ptr<RulesBinding> rulesBinding_;
};

} // namespace vallorn::game
