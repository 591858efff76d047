// SPDX-License-Identifier: GPL-2.0-or-later
// Tmain's unsaved changes: the level as last opened, made or saved, and the
// question before closing the editor or replacing the level.
#include "editor/tmain.h"

#include "forms/program.h"
#include "text/errors.h"

namespace vallorn::editor {

void Tmain::markLevelUnchanged() {
    syncMapBody();
    unchangedLevel_ = daten_;
    levelMarked_ = true;
}

bool Tmain::levelChanged() {
    if (!levelMarked_) return false;
    // The painted grid is the document's map once a level is read.
    syncMapBody();
    if (!(daten_.lines() == unchangedLevel_.lines())) return true;
    if (!dialogsRead_) return false;
    try {
        return !(shownDialogs() == dialogs_);
    } catch (const VallornError&) {
        // A value typed into a dialog that is no number: typed, so changed.
        return true;
    }
}

bool Tmain::mayReplaceLevel() {
    if (!levelChanged()) return true;
    switch (program().platform().askYesNoCancel("Das Level wurde ge\xE4ndert. \xC4nderungen speichern?")) {
    case platform::Choice::No:
        return true;
    case platform::Choice::Cancel:
        return false;
    case platform::Choice::Yes:
        break;
    }
    // The save as "Speichern" runs it; a cancelled or refused save keeps the level.
    runStep([this] { Speichern1Click(); });
    return !levelChanged();
}

void Tmain::FormCloseQuery(bool& canClose) {
    canClose = mayReplaceLevel();
}

} // namespace vallorn::editor
