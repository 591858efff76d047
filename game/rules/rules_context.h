// What the game's rule helpers work on: the live level document, the tables of
// the data set, the debug memo and the message line of the running game.
#pragma once

#include "data/game_tables.h"
#include "document/level_document.h"

#include <functional>
#include <string>

namespace vallorn::rules {

struct RulesContext {
    LevelDocument& level;
    const GameTables& tables;
    bool debugEnabled = false;                         // the option cdebug
    std::function<void(const std::string&)> debugLine; // appends to mdebug
    std::function<void(const std::string&)> message;   // shows in lmess

    void debug(const std::string& line) const {
        if (debugEnabled && debugLine) debugLine(line);
    }
    void say(const std::string& text) const {
        if (message) message(text);
    }
};

} // namespace vallorn::rules
