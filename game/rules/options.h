// SPDX-License-Identifier: GPL-2.0-or-later
// The player's options as plain values, as rules read them. The check boxes
// of the options panel hold the options; the game takes this view of them
// afresh for each operation, so no rule reads or changes a box itself.
#pragma once

#include "data/options_file.h"

#include <array>
#include <cstddef>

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
    static Options fromStates(const OptionStates& states, bool debug);
};

// The field of each stored option, in the order of kOptionBoxes.
inline constexpr std::array<bool Options::*, kOptionCount> kOptionFields{
    &Options::loadPrerenderedMap,  &Options::savePrerenderedMap, &Options::sound,
    &Options::middleButtonScroll,  &Options::closeAfterSave,     &Options::noAutosave,
    &Options::animateMoves,        &Options::movableDialogs,     &Options::troopOptions,
    &Options::redrawAfterRound,    &Options::showComputerMoves,  &Options::optimiseFigures,
    &Options::improvedPathfinding,
};

inline Options Options::fromStates(const OptionStates& states, bool debug) {
    Options o;
    for (std::size_t i = 0; i < kOptionCount; ++i)
        o.*kOptionFields[i] = states[i];
    o.debug = debug;
    return o;
}

} // namespace vallorn::rules
