// SPDX-License-Identifier: GPL-2.0-or-later
// Tfai ("Artifical intelegence"), the computer player's hidden window. Its
// buttons are the computer player's procedures; each plays through the same
// operations of the game window a human uses: the troop dialog for every
// move, the research, city, training and extension panels for the economy.
//
//  - estartaiClick plays one whole turn and always ends it with
//    erbeendenClick, also after an error.
//  - ediplomacyClick allies with computer players and with humans who ally
//    with it; eforschungClick researches (the technology goal first);
//    objectsClick trains troops and builds extensions in its towns.
//  - eenemyplayerClick ranks the players by strength.
//  - earmy1Click makes the free moves of armies that have not moved yet.
//  - etodoClick chooses a target for every own army and writes the to-do
//    list meigeinh (pairs of position keys: army, target).
//  - earmy2Click walks the armies of the to-do list towards their targets,
//    greedily step by step, or hands the list to earmy3Click (the path
//    search) when "Verbessertes Pathfinding" is ticked. A human's order to a
//    distant hex goes the same way.
//  - earmy3Click and eworkmovelistClick: the path search and the move list.
//
// The walkers (earmy1Click to eworkmovelistClick) are in walkers.cpp, the
// economy (ediplomacyClick, eforschungClick, objectsClick) in economy_ai.cpp.
//
// Every walker moves only troops of the player whose turn it is. With the
// option to show its moves, each move and each trained troop stays on screen
// for a moment (viewer_hold.cpp).
#pragma once

#include "document/sections.h"
#include "forms/form.h"
#include "game/rules/path_search.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vallorn::game {

class Tfmain;
namespace ai {
class Surroundings;
}

class Tfai : public forms::Form {
  public:
    explicit Tfai(forms::Program& program);

    std::int64_t ownStrength() const { return ownStrength_; }
    int weakestPlayer() const { return loplayer_; }

  private:
    Tfmain& fmain();

    void estartaiClick();
    void playTurn();
    void eenemyplayerClick();
    void etodoClick();
    void earmy1Click();
    void earmy2Click();
    void earmy3Click();
    void eworkmovelistClick();
    void ediplomacyClick();
    void eforschungClick();
    void objectsClick();
    // In the open settlement panel: trains the best rated unit type, then
    // builds the best rated extension.
    void train();
    void buildExtension();

    // Moves the troop on `from` one hex in direction d (0..5) through the
    // troop dialog, as a player does: select, open, whole troop, direction,
    // move, close. The dialog refuses what a player could not do.
    void issueMove(sections::MapPosition from, int direction);
    // One pair of the to-do list, walked greedily; `around` is brought up to
    // date first.
    void walkGreedily(const std::string& armyKey, const std::string& targetKey, ai::Surroundings& around);
    // The terrain of the path search per movement class (0..4), read once
    // for all pairs of a to-do list: the terrain does not change in a turn.
    using PathTerrains = std::array<std::optional<rules::SearchTerrain>, 5>;
    // One pair of the to-do list, walked by the path search.
    void walkByPath(const std::string& armyKey, const std::string& targetKey, PathTerrains& terrains);
    void showProgress(const std::string& text);
    // The drawing count of the map picture (iland), read before an action;
    // holdIfDrawn with it after the action shows what the action drew and
    // holds it for the viewer when the computer player shows its moves
    // ("Zeige jede Einheitenbewegung der KI").
    std::uint64_t mapDrawing();
    void holdIfDrawn(std::uint64_t mapDrawingBefore);

    // The controls the computer player works with, looked up once when it
    // is built: its own lists and, of the game window (built before it),
    // the message line, the debug list, the map picture, the troop dialog,
    // its troop count slider and its six direction buttons.
    forms::Control* todo_ = nullptr;     // meigeinh
    forms::Control* moveList_ = nullptr; // mbeweglist
    forms::Control& message_;            // lmess
    forms::Control& debugList_;          // mdebug
    forms::Control& map_;                // iland
    forms::Control& troopDialog_;        // xeinh
    forms::Control& troopCount_;         // seinhzahl
    // In the order of the walkers' directions (walkers.cpp).
    std::array<forms::Control*, 6> directionButtons_{};
    void bindDirectionButtons(Tfmain& game);

    // The game window's controls the economy reads (economy_ai.cpp), looked
    // up once when the computer player is built.
    struct EconomyControls {
        forms::Control* researchable = nullptr; // lzuerf
        forms::Control* settlement = nullptr;   // xstadt
        forms::Control* population = nullptr;   // leinw
        forms::Control* unitTypes = nullptr;    // leinhbau
        forms::Control* unitCount = nullptr;    // sazahl
        // What one unit of the chosen type costs and can.
        forms::Control* goldCost = nullptr;   // lgoldb
        forms::Control* manaCost = nullptr;   // lmanab
        forms::Control* movement = nullptr;   // lmovepb
        forms::Control* defence = nullptr;    // lverteib
        forms::Control* attack = nullptr;     // langriffb
        forms::Control* lifePoints = nullptr; // llpb
        forms::Control* extensions = nullptr; // lstadtkann
    } economy_;
    void bindEconomyControls(Tfmain& game);

    std::int64_t ownStrength_ = 0;
    int loplayer_ = 0;
    int activity_ = 0; // the turning sign of etodoClick
};

} // namespace vallorn::game
