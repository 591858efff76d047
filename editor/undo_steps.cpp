// SPDX-License-Identifier: GPL-2.0-or-later
// Tmain's undo and redo: the menu items follow the document's history, and
// a restored level is shown in the map and the dialogs.
#include "editor/level_rules.h"
#include "editor/tmain.h"
#include "editor/tplayerconf.h"

#include "graphics/figure_layer.h"

#include <utility>

namespace vallorn::editor {

void Tmain::showUndoState() {
    const UndoHistory& history = document_.history();
    undoItem_->setEnabled(history.canUndo());
    redoItem_->setEnabled(history.canRedo());
}

void Tmain::Rckgngig1Click() {
    restoreStep(false);
}

void Tmain::Wiederholen1Click() {
    restoreStep(true);
}

void Tmain::restoreStep(bool forward) {
    // A stroke whose button never came up ends here.
    document_.endStroke();
    const std::vector<std::string> figuresBefore = buildDrawingList(document_.level());
    const bool moved = forward ? document_.redo() : document_.undo();
    if (!moved) return;
    if (playerconf_) dialogs_.shownPlayer = playerconf_->shownPlayer();
    refresh_.showRestoredLevel(figuresBefore, [this] { readDialogs(); });
}

} // namespace vallorn::editor
