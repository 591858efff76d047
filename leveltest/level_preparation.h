// SPDX-License-Identifier: GPL-2.0-or-later
// The steps that prepare a level for the game before its checked save:
// zeroing the players who do not take part, tidying and ordering the
// buildings of "[objects]", and the whole preparation as the checked save
// and `vallorn-cli check --fix` run it.
#pragma once

#include "document/level_document.h"
#include "leveltest/level_test.h"

#include <string>
#include <vector>

namespace vallorn {

// Players above the number taking part ("[player-options]" line +1) get
// "00000000" on lines +2 to +5 and "00000" on line +6 of their first player
// section. ConversionError when the number is not one; the document is then
// unchanged.
void zeroAbsentPlayers(LevelDocument& level);

// What the building optimisation did.
struct BuildingOrderResult {
    bool sorted = false;  // the entries now stand in row order
    int doubledMarks = 0; // "#" lines removed
    int moves = 0;        // the inversions the order removed (pairs of entries that were out of order)
    std::string finding;  // why the entries were not ordered; "" when they were
};

// In "[objects]": a run of "#" lines shrinks to one, then the entries are
// ordered by their row (characters 5-6 of the key), top rows first, stably.
// The section's "##", the lines before its first entry and the stray lines
// between an entry's "#" and the next key (after the same number of
// entries) stay where they are. An entry that reaches the next entry or the section's end without its
// "#" leaves the order as it was, and `finding` names it. A key whose row is
// not a number ends the step with ConversionError before anything moves.
BuildingOrderResult optimiseBuildings(LevelDocument& level);

// One step of the ordering (the editor's hidden button "opti"): the first
// entry whose row is smaller than the row of the entry above it changes
// places with that entry. Returns false when nothing was out of order, or
// when an entry lacks its "#" (then `finding` says so and nothing moves).
bool orderOneStep(LevelDocument& level, std::string& finding);

// The checked save's steps: zero absent players, optimise the buildings,
// run the level test. The messages of the test follow any finding of the
// optimisation; `passed` only when the test found nothing and the order is complete.
struct PreparationResult {
    std::vector<std::string> messages;
    bool passed = false;
};
PreparationResult prepareLevel(LevelDocument& level, const LevelTestTables& tables);

} // namespace vallorn
