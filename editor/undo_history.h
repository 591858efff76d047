// SPDX-License-Identifier: GPL-2.0-or-later
// The editor's undo history: every change to the level is one step, kept as
// what changed between the document before and after it, never as a copy of
// the document. A step is the changed lines of a document whose line count
// stayed (each as the changed bytes of the line), or the one replaced range
// of lines when lines came or went.
#pragma once

#include "document/line_store.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vallorn::editor {

class UndoHistory {
  public:
    // Forgets every step; `lines` is the document as it now stands.
    void reset(LineView lines);
    // Whatever differs between the document as the history last saw it and
    // `lines` becomes one step (the steps undone before are dropped).
    // Returns false, storing nothing, when nothing changed.
    bool commit(LineView lines);
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // Puts `lines` back to before the last step (redo: after the next undone
    // one); a change not yet committed is committed first, as the last
    // step. False when there is no such step.
    bool undo(LineStore& lines);
    bool redo(LineStore& lines);
    // The number of steps that can be undone and redone.
    std::size_t undoSteps() const { return done_; }
    std::size_t redoSteps() const { return steps_.size() - done_; }
    // The bytes the history holds: its steps and the document as last
    // committed, which it compares the next step with.
    std::size_t bytes() const;

  private:
    // The bytes [offset, offset + before.size()) of line `line` became `after`.
    struct LineEdit {
        int line = 0;
        std::size_t offset = 0;
        std::string before;
        std::string after;
    };
    struct Step {
        std::vector<LineEdit> edits;
        // When the line count changed: lines [first, first + before.size())
        // became `after`.
        int first = 0;
        std::vector<std::string> before;
        std::vector<std::string> after;
        bool replacesRange = false;
    };
    static Step difference(LineView from, LineView to);
    static void apply(const Step& step, LineStore& lines, bool backwards);

    LineStore last_;
    std::vector<Step> steps_;
    std::size_t done_ = 0;
};

} // namespace vallorn::editor
