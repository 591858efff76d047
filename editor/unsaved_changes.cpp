// SPDX-License-Identifier: GPL-2.0-or-later
// Tmain's unsaved changes: whether the level differs from the one last
// opened, made or saved (the document, or a dialog value not yet written),
// and the question before closing the editor or replacing the level.
#include "editor/tmain.h"

#include "forms/program.h"
#include "text/errors.h"

namespace vallorn::editor {

bool Tmain::levelChanged() {
    if (!document_.marked()) return false;
    if (document_.differsFromUnchanged()) return true;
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
    document_.runStep([this] { Speichern1Click(); });
    return !levelChanged();
}

void Tmain::FormCloseQuery(bool& canClose) {
    canClose = mayReplaceLevel();
}

} // namespace vallorn::editor
