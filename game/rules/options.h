// The player's options as plain values, as rules read them. The check boxes
// of the options panel hold the options; the game takes this view of them
// afresh for each operation, so no rule reads or changes a box itself.
#pragma once

#include "data/options_file.h"

namespace vallorn::rules {

struct Options {
    bool loadPrerenderedMap = false;  // clvrend
    bool savePrerenderedMap = false;  // csvrend
    bool sound = false;               // csound
    bool middleButtonScroll = false;  // cmiddle
    bool closeAfterSave = false;      // Caclose
    bool noAutosave = false;          // Cautosave
    bool animateMoves = false;        // carmymove
    bool movableDialogs = false;      // cverschieb
    bool troopOptions = false;        // ctruppe
    bool redrawAfterRound = false;    // ceinhneu
    bool showComputerMoves = false;   // cshowaimove
    bool optimiseFigures = false;     // carmyoptimize
    bool improvedPathfinding = false; // cimppath
    bool debug = false;               // cdebug

    // The view of the stored option states (the debug mode is not stored).
    static Options fromStates(const OptionStates& states, bool debug) {
        Options o;
        o.loadPrerenderedMap = states[option::kLoadPrerenderedMap];
        o.savePrerenderedMap = states[option::kSavePrerenderedMap];
        o.sound = states[option::kSound];
        o.middleButtonScroll = states[option::kMiddleButtonScroll];
        o.closeAfterSave = states[option::kCloseAfterSave];
        o.noAutosave = states[option::kNoAutosave];
        o.animateMoves = states[option::kAnimateMoves];
        o.movableDialogs = states[option::kMovableDialogs];
        o.troopOptions = states[option::kTroopOptions];
        o.redrawAfterRound = states[option::kRedrawAfterRound];
        o.showComputerMoves = states[option::kShowComputerMoves];
        o.optimiseFigures = states[option::kOptimiseFigures];
        o.improvedPathfinding = states[option::kImprovedPathfinding];
        o.debug = debug;
        return o;
    }
};

} // namespace vallorn::rules
