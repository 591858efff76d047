// SPDX-License-Identifier: GPL-2.0-or-later
// A small running game for the rule helper tests: tables of three unit types
// and a few terrains, and a level document with a 4 × 2 map, objects, armies,
// diplomacy and game options. Messages and debug lines are collected.
#pragma once

#include "game/rules/rules_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vallorn::rules::testing {

class RulesTest : public ::testing::Test {
  protected:
    RulesTest();

    RulesContext context(bool debug = false) {
        Options options;
        options.debug = debug;
        return RulesContext{level, tables, options, [this](const std::string& s) { debugLines.push_back(s); },
                            [this](const std::string& s) { messages.push_back(s); }};
    }
    // The army entry lines for a key, type, owner and count.
    static std::vector<std::string> army(const std::string& key, const std::string& type,
                                         const std::string& owner, const std::string& count,
                                         const std::string& moves = "010");
    // Replaces the body of "[army]" by these lines.
    void setArmies(const std::vector<std::string>& body);
    std::vector<std::string> armyBody() const;

    LevelDocument level;
    GameTables tables;
    std::vector<std::string> debugLines;
    std::vector<std::string> messages;
};

} // namespace vallorn::rules::testing
