// SPDX-License-Identifier: GPL-2.0-or-later
// Tmain's undo history: committing steps, strokes, undo and redo.
#include "editor/level_rules.h"
#include "editor/tmain.h"
#include "editor/tplayerconf.h"

#include "ge2/tge2.h"
#include "graphics/figure_layer.h"

#include <utility>

namespace vallorn::editor {

void Tmain::syncMapBody() {
    const forms::Control& grid = *grid_;
    // Before the first level is read the grid belongs to no document.
    if (grid.lines().Count() == 0) return;
    replaceMapBody(daten_, grid.lines().lines());
}

void Tmain::commitStep() {
    if (strokeOpen_) return;
    syncMapBody();
    history_.commit(daten_.lines());
    showUndoState();
}

void Tmain::runStep(const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        commitStep();
        throw;
    }
    commitStep();
}

void Tmain::beginStroke() {
    strokeOpen_ = false;
    commitStep();
    strokeOpen_ = true;
}

void Tmain::endStroke() {
    strokeOpen_ = false;
    commitStep();
}

void Tmain::showUndoState() {
    undoItem_->setEnabled(history_.canUndo());
    redoItem_->setEnabled(history_.canRedo());
}

void Tmain::Rckgngig1Click() {
    restoreStep(false);
}

void Tmain::Wiederholen1Click() {
    restoreStep(true);
}

void Tmain::restoreStep(bool forward) {
    // A stroke whose button never came up ends here.
    strokeOpen_ = false;
    commitStep();
    const std::vector<std::string> figuresBefore = buildDrawingList(daten_);
    const bool moved = forward ? history_.redo(daten_) : history_.undo(daten_);
    showUndoState();
    if (!moved) return;
    if (playerconf_) dialogs_.shownPlayer = playerconf_->shownPlayer();
    showRestoredDocument(figuresBefore);
}

} // namespace vallorn::editor
