// SPDX-License-Identifier: GPL-2.0-or-later
// The computer player's moves shown one by one: after each action that drew
// on the map, the map is painted and held for a moment, when the option
// "Zeige jede Einheitenbewegung der KI" is ticked.
#include "forms/program.h"
#include "game/fai/tfai.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"

namespace vallorn::game {

namespace {
// Long enough to see which troop went where, short enough that a turn of
// many moves does not drag.
constexpr int kViewerHoldMilliseconds = 150;
} // namespace

std::uint64_t Tfai::mapDrawing() {
    return map_.pictureRevision();
}

void Tfai::holdIfDrawn(std::uint64_t mapDrawingBefore) {
    Tfmain& game = fmain();
    // A human's distant move order walks through here too; only the
    // computer's own turn is held.
    if (!game.context().game.aiRunning || !currentOptions(game).showComputerMoves) return;
    if (mapDrawing() == mapDrawingBefore) return;
    game.repaint();
    program().platform().holdForViewer(kViewerHoldMilliseconds);
}

} // namespace vallorn::game
