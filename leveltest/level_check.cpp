// SPDX-License-Identifier: GPL-2.0-or-later
// A level file checked against a data set: the size line, then the level test.
#include "leveltest/level_check.h"

#include "document/sections.h"
#include "text/errors.h"

namespace vallorn {

LevelFileCheck checkLevelDocument(LevelDocument& document, const LevelTestTables& tables) {
    LevelFileCheck result;
    result.flagBefore = sections::validLevelFlag(document);
    try {
        // A size line the editor refuses to open (and the game to start) fails
        // before the level test runs on it.
        if (document.FindSection(sections::kLandscape) < document.Count()) sections::checkedMapDimensions(document);
        result.messages = runLevelTest(document, tables);
        result.passed = levelTestPassed(result.messages);
    } catch (const VallornError& e) {
        result.messages.push_back(e.what());
        result.passed = false;
    }
    return result;
}

LevelFileCheck checkLevelFile(const std::filesystem::path& levelFile, const LevelTestTables& tables) {
    LevelDocument document;
    try {
        document.LoadFromFile(levelFile);
    } catch (const VallornError& e) {
        LevelFileCheck result;
        result.messages.push_back(e.what());
        return result;
    }
    return checkLevelDocument(document, tables);
}

} // namespace vallorn
