// SPDX-License-Identifier: GPL-2.0-or-later
// Steps as differences: the common lines at both ends are passed over, and
// within a changed line only the bytes between its common start and end are
// kept, so a painted hex costs a few bytes, not its row.
#include "editor/undo_history.h"

#include <algorithm>

namespace vallorn::editor {

namespace {
// `slots` is separate from the lines because a vector's spare capacity takes memory too, though it
// holds no text.
std::size_t linesBytes(LineView lines, std::size_t slots) {
    std::size_t bytes = slots * sizeof(std::string);
    for (const std::string& line : lines)
        bytes += line.size();
    return bytes;
}
} // namespace

void UndoHistory::reset(LineView lines) {
    last_.assign(lines.toVector());
    steps_.clear();
    done_ = 0;
}

// Both views are only read. Two equal documents give a step with no edits and no range, which
// commit takes as "nothing changed".
UndoHistory::Step UndoHistory::difference(LineView from, LineView to) {
    Step step;
    std::size_t head = 0;
    const std::size_t shorter = std::min(from.size(), to.size());
    while (head < shorter && from[head] == to[head])
        ++head;
    std::size_t tail = 0;
    // The bound keeps a line from counting at both ends. From {A, A} to {A, A, A} head is 2 and
    // tail must stay 0, or the ranges below would end before they begin.
    while (tail < shorter - head && from[from.size() - 1 - tail] == to[to.size() - 1 - tail])
        ++tail;
    if (from.size() != to.size()) {
        step.replacesRange = true;
        step.first = static_cast<int>(head);
        step.before.assign(from.begin() + static_cast<std::ptrdiff_t>(head),
                           from.end() - static_cast<std::ptrdiff_t>(tail));
        step.after.assign(to.begin() + static_cast<std::ptrdiff_t>(head),
                          to.end() - static_cast<std::ptrdiff_t>(tail));
        return step;
    }
    for (std::size_t i = head; i < from.size() - tail; ++i) {
        const std::string& a = from[i];
        const std::string& b = to[i];
        if (a == b) continue;
        const std::size_t common = std::min(a.size(), b.size());
        std::size_t start = 0;
        while (start < common && a[start] == b[start])
            ++start;
        std::size_t end = 0;
        // "12;5;7" to "12;34;7" gives start 3 and end 2, so "5" becomes "34" at offset 3. As with
        // the lines, the bound keeps the two common parts from overlapping.
        while (end < common - start && a[a.size() - 1 - end] == b[b.size() - 1 - end])
            ++end;
        step.edits.push_back({static_cast<int>(i), start, a.substr(start, a.size() - start - end),
                              b.substr(start, b.size() - start - end)});
    }
    return step;
}

// `lines` must stand exactly at the step's other side: only the length of what goes is used, its
// content is not compared.
void UndoHistory::apply(const Step& step, LineStore& lines, bool backwards) {
    if (step.replacesRange) {
        const std::vector<std::string>& gone = backwards ? step.after : step.before;
        const std::vector<std::string>& come = backwards ? step.before : step.after;
        // Deleting comes first, since both calls use the same index and would otherwise remove the
        // lines just inserted.
        lines.DeleteLines(step.first, static_cast<int>(gone.size()));
        lines.InsertLines(step.first, come);
        return;
    }
    for (const LineEdit& edit : step.edits) {
        const std::string& gone = backwards ? edit.after : edit.before;
        const std::string& come = backwards ? edit.before : edit.after;
        std::string line = lines.Get(edit.line);
        line.replace(edit.offset, gone.size(), come);
        lines.Put(edit.line, std::move(line));
    }
}

bool UndoHistory::commit(LineView lines) {
    Step step = difference(last_.lines(), lines);
    if (!step.replacesRange && step.edits.empty()) return false;
    // With three steps of which one is done, a new change drops the two undone ones. This waits
    // until a difference is found, so the commit inside redo leaves them alone when nothing
    // changed.
    steps_.resize(done_);
    // Replaying the step brings last_ up to the document without copying all of it, and has to
    // happen before the step is moved away.
    apply(step, last_, false);
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    return true;
}

bool UndoHistory::undo(LineStore& lines) {
    commit(lines.lines());
    if (!canUndo()) return false;
    // The step stays in steps_ behind done_, where redo finds it.
    const Step& step = steps_[--done_];
    apply(step, lines, true);
    // last_ has to follow the document, or the next commit would record the undo itself as a new
    // change and drop the steps to redo.
    apply(step, last_, true);
    return true;
}

bool UndoHistory::redo(LineStore& lines) {
    commit(lines.lines());
    // If the commit above stored a change, it dropped the undone steps, so redo ends here with
    // false.
    if (!canRedo()) return false;
    const Step& step = steps_[done_++];
    apply(step, lines, false);
    apply(step, last_, false);
    return true;
}

std::size_t UndoHistory::bytes() const {
    std::size_t total =
        sizeof(*this) + linesBytes(last_.lines(), last_.lines().size()) + steps_.capacity() * sizeof(Step);
    for (const Step& step : steps_) {
        total += linesBytes(step.before, step.before.capacity()) +
                 linesBytes(step.after, step.after.capacity()) + step.edits.capacity() * sizeof(LineEdit);
        for (const LineEdit& edit : step.edits)
            total += edit.before.size() + edit.after.size();
    }
    return total;
}

} // namespace vallorn::editor
