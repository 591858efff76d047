// SPDX-License-Identifier: GPL-2.0-or-later
// Rebuilding the research lists for a table of 400 technologies and a player
// who has researched 300 of them, side by side with the same lists found by
// searching the researched list again for every technology and
// prerequisite. The counter "ratio" is the rebuild's time over the search's.
#include "data/economy_tables.h"
#include "document/sections.h"
#include "game/rules/research_rules.h"
#include "text/delphi.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace vallorn;

constexpr int kTechnologies = 400;
constexpr int kResearched = 300;

LineStore technologies() {
    std::vector<std::string> lines;
    for (int k = 0; k < kTechnologies; ++k) {
        // Each needs up to three earlier technologies.
        const auto prerequisite = [k](int back) {
            return k >= back ? text::zeropad(k - back + 1, 3) : "000";
        };
        lines.insert(lines.end(), {text::zeropad(k + 1, 3), "Technologie " + text::intToStr(k), "10",
                                   prerequisite(1), prerequisite(7), prerequisite(31), "-"});
    }
    return LineStore(lines);
}

std::string researchedList() {
    std::string list;
    // Researched in an order other than the table's, as a game produces.
    for (int i = 0; i < kResearched; ++i)
        sections::appendListEntry(list, static_cast<std::int64_t>((i * 7) % kResearched + 1));
    return list;
}

// The lists found by searching the researched list for each technology.
rules::ResearchLists searchedEachTime(const LineStore& tecno, std::string_view researched,
                                      std::string_view disallowed) {
    rules::ResearchLists lists;
    for (int k = 0; k < technologyCount(tecno); ++k) {
        const Technology t = technologyAt(tecno, k);
        if (sections::technologyListContains(researched, t.number))
            lists.researched.push_back(k);
        else if (t.researchableWith(researched) && !sections::technologyListContains(disallowed, t.number))
            lists.researchable.push_back(k);
    }
    return lists;
}

void BM_ResearchListsAgainstSearchEachTime(benchmark::State& state) {
    const LineStore tecno = technologies();
    const std::string researched = researchedList();
    const std::string disallowed = "350;360;370;";
    if (rules::researchLists(tecno, researched, disallowed).researchable !=
        searchedEachTime(tecno, researched, disallowed).researchable)
        state.SkipWithError("the two ways give different lists");
    using Clock = std::chrono::steady_clock;
    double rebuildSeconds = 0;
    double searchSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        rules::ResearchLists rebuilt = rules::researchLists(tecno, researched, disallowed);
        benchmark::DoNotOptimize(rebuilt.researchable.data());
        const auto middle = Clock::now();
        rules::ResearchLists searched = searchedEachTime(tecno, researched, disallowed);
        benchmark::DoNotOptimize(searched.researchable.data());
        const auto end = Clock::now();
        rebuildSeconds += std::chrono::duration<double>(middle - start).count();
        searchSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["ratio"] = rebuildSeconds / searchSeconds;
}
BENCHMARK(BM_ResearchListsAgainstSearchEachTime)->Unit(benchmark::kMicrosecond);

} // namespace
