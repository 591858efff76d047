// SPDX-License-Identifier: GPL-2.0-or-later
// EditorDocument, the level the editor works on: its lines, the names it was
// opened and is saved under, its test flag, the copy as last opened, made or
// saved (which tells whether closing it must ask), and its undo history with
// the paint strokes. While a level is edited its map is the renderer's grid
// text; the document reads the grid in before it compares or keeps a step.
#pragma once

#include "document/level_document.h"
#include "editor/undo_history.h"

#include <functional>
#include <string>
#include <vector>

namespace vallorn::forms {
class Control;
}

namespace vallorn::editor {

class EditorDocument {
  public:
    // The renderer's grid text, which holds the painted map.
    void setGrid(const forms::Control& grid) { grid_ = &grid; }
    // Called whenever what undo and redo can do may have changed.
    void setOnHistoryChange(std::function<void()> changed) { historyChanged_ = std::move(changed); }

    LevelDocument& level() { return level_; }
    const LevelDocument& level() const { return level_; }

    // --- names
    // The name the open dialog proposes, and the one the save dialog proposes
    // ("" after a new level).
    const std::string& openName() const { return openName_; }
    const std::string& saveName() const { return saveName_; }
    void setOpenName(std::string name) { openName_ = std::move(name); }
    void setSaveName(std::string name) { saveName_ = std::move(name); }
    // An opened level: it replaces the one before and is saved under its name.
    void open(LevelDocument loaded, const std::string& name);
    // New level: forgets both names. The level replaced is kept in the undo
    // history as a step of its own, so it can be had back; the first level
    // of the session starts the history.
    void startNew(std::vector<std::string> lines);

    // --- test flag ("[validlevel]")
    // A change the level test has not seen yet.
    void markUntested();
    // The test found something the test itself cannot write down.
    void markTestedWithFindings();

    // --- undo and redo
    // The painted grid into the document's map (the painted grid always
    // belongs to the document once a level is read).
    void syncMapBody();
    // Every change to the level since the last step (the painted grid
    // included) becomes one undo step; nothing while a stroke is open.
    void commitStep();
    // Runs an operation that changes the level as one undo step (also when
    // it ends with an error after a part of its changes).
    void runStep(const std::function<void()>& operation);
    // A paint stroke: the left button went down on the map; everything
    // painted until it goes up is one step. endStroke also ends a stroke
    // whose button never came up.
    void beginStroke();
    void endStroke();
    // The level as before the last step, or after the next undone one;
    // false when there is none.
    bool undo();
    bool redo();
    // Another level: the steps of the one before cannot be undone in it.
    void restartHistory();
    const UndoHistory& history() const { return history_; }

    // --- unsaved changes
    // The level as it now stands (painted grid included) is the one opened,
    // made or saved.
    void markUnchanged();
    // Whether there is such a level: before the first, nothing can change.
    bool marked() const { return marked_; }
    // Whether the level with the painted grid differs from it (undo back to
    // it counts as unchanged).
    bool differsFromUnchanged();

  private:
    void showHistory() const;

    LevelDocument level_;
    const forms::Control* grid_ = nullptr;
    std::function<void()> historyChanged_;
    std::string openName_;
    std::string saveName_;
    UndoHistory history_;
    bool strokeOpen_ = false;
    LineStore unchangedLevel_;
    bool marked_ = false;
};

} // namespace vallorn::editor
