// SPDX-License-Identifier: GPL-2.0-or-later
// Which technologies a player may research and which he has researched.
#include "game/rules/research_rules.h"

#include <gtest/gtest.h>

namespace vallorn::rules {
namespace {

// Eight technologies, record k with number 00k+1 unless noted:
//  0: no prerequisites, written "0", "000" and "0"
//  1: needs 001
//  2: needs 001 and 002
//  3: needs 009, which the table does not know
//  4: needs 001 twice and "000"
//  5: number "12", no prerequisites
//  6: the same name as record 1, no prerequisites
//  7: number 001 again
LineStore table() {
    std::vector<std::string> lines;
    const auto add = [&](std::string number, std::string name, std::string a, std::string b, std::string c) {
        lines.insert(lines.end(), {std::move(number), std::move(name), "10", std::move(a), std::move(b),
                                   std::move(c), "-"});
    };
    add("001", "Bergbau", "0", "000", "0");
    add("002", "Magie", "001", "0", "0");
    add("003", "Schiffbau", "001", "002", "000");
    add("004", "Fremd", "009", "0", "0");
    add("005", "Doppelt", "001", "001", "000");
    add("12", "Kurz", "0", "0", "0");
    add("007", "Magie", "000", "000", "000");
    add("001", "Nochmal", "000", "000", "000");
    lines.push_back("trailing line of no record");
    return LineStore(lines);
}

TEST(ResearchLists, FollowPrerequisitesForbiddenListsAndTableOrder) {
    const struct {
        const char* researched;
        const char* disallowed;
        std::vector<int> researchable;
        std::vector<int> done;
    } cases[] = {
        {"", "", {0, 5, 6, 7}, {}},
        {"001;", "", {1, 4, 5, 6}, {0, 7}},
        {"001;002;", "", {2, 4, 5, 6}, {0, 1, 7}},
        // A prerequisite the table does not know counts when researched.
        {"009;", "", {0, 3, 5, 6, 7}, {}},
        // Forbidden technologies are not offered, but stay researched.
        {"001;", "002;007;", {4, 5}, {0, 7}},
        {"001;002;", "002;", {2, 4, 5, 6}, {0, 1, 7}},
        // Only whole entries count: "0012;" holds "001" only, and length
        // div 4 entries are read.
        {"0012;", "", {1, 4, 5, 6}, {0, 7}},
        {"001", "", {0, 5, 6, 7}, {}},
        // "12" is never a list entry, so the record with that number is
        // never researched.
        {"12;;", "", {0, 5, 6, 7}, {}},
    };
    const LineStore tecno = table();
    for (const auto& c : cases) {
        const ResearchLists lists = researchLists(tecno, c.researched, c.disallowed);
        EXPECT_EQ(lists.researchable, c.researchable) << c.researched << " / " << c.disallowed;
        EXPECT_EQ(lists.researched, c.done) << c.researched << " / " << c.disallowed;
    }
}

TEST(ResearchLists, AnEmptyTableOffersNothing) {
    const ResearchLists lists = researchLists(LineStore(std::vector<std::string>{"001", "Bergbau"}), "", "");
    EXPECT_TRUE(lists.researchable.empty());
    EXPECT_TRUE(lists.researched.empty());
}

} // namespace
} // namespace vallorn::rules
