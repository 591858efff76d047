// SPDX-License-Identifier: GPL-2.0-or-later
// Which technologies a player has researched and which he may research now.
#pragma once

#include "document/line_store.h"

#include <string_view>
#include <vector>

namespace vallorn::rules {

// Technology records of tecno.dat (record k at line 7k), in table order.
struct ResearchLists {
    std::vector<int> researchable; // not researched, prerequisites met, not forbidden
    std::vector<int> researched;   // the number stands in the researched list
};

// The lists for a player with the given researched technology list and the
// list of technologies he may never research. A prerequisite "0" or "000"
// names nothing; any other counts as met when it stands in the researched
// list, whether or not the table knows it. Each list is parsed once, however
// many technologies the table holds.
ResearchLists researchLists(const LineStore& tecno, std::string_view researched, std::string_view disallowed);

} // namespace vallorn::rules
