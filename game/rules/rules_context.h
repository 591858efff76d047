// SPDX-License-Identifier: GPL-2.0-or-later
// What the game's rule helpers work on: the live level document, the tables of
// the data set, the player's options, the debug memo and the message line of
// the running game.
#pragma once

#include "data/game_tables.h"
#include "document/level_document.h"
#include "game/rules/options.h"

#include <functional>
#include <string>

namespace vallorn::rules {

struct RulesContext {
    LevelDocument& level;
    const GameTables& tables;
    Options options;                                   // the player's options
    std::function<void(const std::string&)> debugLine; // appends to mdebug
    std::function<void(const std::string&)> message;   // shows in lmess

    void debug(const std::string& line) const {
        if (options.debug && debugLine) debugLine(line);
    }
    void say(const std::string& text) const {
        if (message) message(text);
    }
};

} // namespace vallorn::rules
