// SPDX-License-Identifier: GPL-2.0-or-later
// EditorDocument: opening and starting levels, the test flag, committing
// undo steps and strokes, undo and redo, and the level as last opened, made
// or saved.
#include "editor/editor_document.h"

#include "document/sections.h"
#include "editor/level_rules.h"
#include "forms/control.h"

#include <utility>

namespace vallorn::editor {

namespace s = vallorn::sections;

void EditorDocument::open(LevelDocument loaded, const std::string& name) {
    level_ = std::move(loaded);
    openName_ = name;
    saveName_ = name;
}

void EditorDocument::startNew(std::vector<std::string> lines) {
    // What was changed before is a step of its own; the new level, once
    // read (Tneulev commits it), is the next one, so the level it replaces
    // can be had back. The first level of the session has none to replace.
    commitStep();
    const bool first = level_.Count() == 0;
    saveName_.clear();
    openName_.clear();
    level_.assign(std::move(lines));
    if (first) history_.reset(level_.lines());
}

void EditorDocument::markUntested() {
    level_.SetSectionLine(s::kValidLevel, s::validlevel::kFlag, std::string(s::validlevel::kNotTested));
}

void EditorDocument::markTestedWithFindings() {
    level_.SetSectionLine(s::kValidLevel, s::validlevel::kFlag,
                          std::string(s::validlevel::kTestedWithFindings));
}

void EditorDocument::syncMapBody() {
    // Before the first level is read the grid belongs to no document.
    if (!grid_ || grid_->lines().Count() == 0) return;
    replaceMapBody(level_, grid_->lines().lines());
}

void EditorDocument::commitStep() {
    if (strokeOpen_) return;
    syncMapBody();
    history_.commit(level_.lines());
    showHistory();
}

void EditorDocument::runStep(const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        commitStep();
        throw;
    }
    commitStep();
}

void EditorDocument::beginStroke() {
    strokeOpen_ = false;
    commitStep();
    strokeOpen_ = true;
}

void EditorDocument::endStroke() {
    strokeOpen_ = false;
    commitStep();
}

bool EditorDocument::undo() {
    const bool moved = history_.undo(level_);
    showHistory();
    return moved;
}

bool EditorDocument::redo() {
    const bool moved = history_.redo(level_);
    showHistory();
    return moved;
}

void EditorDocument::restartHistory() {
    strokeOpen_ = false;
    syncMapBody();
    history_.reset(level_.lines());
    showHistory();
}

void EditorDocument::showHistory() const {
    if (historyChanged_) historyChanged_();
}

void EditorDocument::markUnchanged() {
    syncMapBody();
    unchangedLevel_ = level_;
    marked_ = true;
}

bool EditorDocument::differsFromUnchanged() {
    // The painted grid is the document's map once a level is read.
    syncMapBody();
    return !(level_.lines() == unchangedLevel_.lines());
}

} // namespace vallorn::editor
