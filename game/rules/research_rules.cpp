// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/rules/research_rules.h"

#include "data/economy_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"

#include <algorithm>
#include <string>

namespace vallorn::rules {

namespace {

// The entries of a technology list, sorted for lookups.
class NumberSet {
  public:
    explicit NumberSet(std::string_view list) : numbers_(sections::parseTechnologyList(list)) {
        // The order is that of the text, not of numeric value, and `contains` searches by the same
        // order; without this sort its binary search could miss entries.
        std::sort(numbers_.begin(), numbers_.end());
    }
    // Compares whole strings, so "7" does not find "007".
    bool contains(const std::string& number) const {
        return std::binary_search(numbers_.begin(), numbers_.end(), number);
    }

  private:
    std::vector<std::string> numbers_;
};

} // namespace

ResearchLists researchLists(const LineStore& tecno, std::string_view researched,
                            std::string_view disallowed) {
    const NumberSet done(researched);
    const NumberSet forbidden(disallowed);
    ResearchLists lists;
    const int count = technologyCount(tecno);
    for (int k = 0; k < count; ++k) {
        const Technology technology = technologyAt(tecno, k);
        // Tested before the forbidden list, so a technology standing in both lists still counts as
        // researched; the `continue` keeps an index out of the second list.
        if (done.contains(technology.number)) {
            lists.researched.push_back(k);
            continue;
        }
        // With no prerequisites `all_of` yields true. Only direct prerequisites are looked at, not
        // theirs in turn.
        const bool prerequisitesMet =
            std::all_of(technology.prerequisites.begin(), technology.prerequisites.end(),
                        [&](const std::string& p) { return isNoRequirement(p) || done.contains(p); });
        if (prerequisitesMet && !forbidden.contains(technology.number)) lists.researchable.push_back(k);
    }
    return lists;
}

} // namespace vallorn::rules
