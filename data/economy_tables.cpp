// SPDX-License-Identifier: GPL-2.0-or-later
// Readers of the economy tables.
#include "data/economy_tables.h"

#include "data/checked_math.h"
#include "data/startup_files.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <optional>

namespace vallorn {
namespace {

// The tables' names in the places their conversion errors name.
constexpr std::string_view kUniconfFile = shownFileName(tablefile::kUniconf);
constexpr std::string_view kCitytecFile = shownFileName(tablefile::kCitytec);
constexpr std::string_view kMengenFile = shownFileName(tablefile::kMengen);

// (P × percent div 100 + P) div the divisor on uniconf line divisorLine, in
// the order the rules write it.
std::int64_t yield(std::int64_t divisor, int divisorLine, std::int64_t population, std::int64_t percent) {
    // A division by the constant 100 truncates toward zero and cannot fail:
    // no call of text::divide for each of the thousands of yields of a round end.
    const std::int64_t withBonus = checked::add(checked::mul(population, percent) / 100, population);
    // The message is put together only for the error: the round end reckons hundreds of towns.
    if (divisor == 0)
        return text::divide(withBonus, divisor, "uniconf.dat Zeile " + text::intToStr(divisorLine));
    // The bonus is truncated before the second division: population 150 with 25 percent gives 3750
    // / 100 = 37, then 187, and a divisor of 10 leaves 18.
    return text::divide(withBonus, divisor);
}

} // namespace

// Adds a share for experience on top of the value: 40 with experience 3 and a divisor of 10 gives
// 120 / 10 + 40 = 52. The product is formed before dividing, so small experience is not rounded
// away early, and an overflow ends in DataError.
std::int64_t withExperience(const LineStore& uniconf, int divisorLine, std::int64_t value,
                            std::int64_t experience) {
    const std::int64_t divisor = numberAt(uniconf, divisorLine, kUniconfFile);
    const std::int64_t product = checked::mul(value, experience);
    if (divisor == 0)
        return checked::add(
            text::divide(product, divisor, "uniconf.dat Zeile " + text::intToStr(divisorLine)), value);
    return checked::add(text::divide(product, divisor), value);
}

const std::string& buildingFigure(const LineStore& uniconf, std::int64_t kind) {
    // The range is checked on the 64-bit number, before it is narrowed to int. The four figures
    // lie on consecutive lines, so kind 1 reads the gold mine's line and kind 4 the third line
    // after it.
    if (kind < 1 || kind > 4) throw DataError("Unbekannte Geb\xE4udeart " + text::intToStr(kind));
    return uniconf.Get(uniconf::kGoldMineFigure + static_cast<int>(kind) - 1);
}

// The cost stays text in the record and is converted only here, so technologyAt can load a record
// without reading its cost as a number.
std::int64_t Technology::costPoints() const {
    return text::strToInt(cost);
}

// All prerequisites must be met together; entries that stand for no requirement are passed over.
bool Technology::researchableWith(std::string_view researched) const {
    for (const auto& p : prerequisites)
        if (!isNoRequirement(p) && !sections::technologyListContains(researched, p)) return false;
    return true;
}

int technologyCount(const LineStore& tecno) {
    // The division drops an unfinished record at the end of the table, so each index below the
    // count has all its lines.
    return tecno.Count() / tecno::kLines;
}

Technology technologyAt(const LineStore& tecno, int k) {
    Technology t;
    // An index out of range gives a default record, not an error. The -1 of
    // technologyIndexByNumber may therefore be passed straight in.
    if (k < 0 || k >= technologyCount(tecno)) return t;
    const int first = k * tecno::kLines;
    t.number = tecno.Get(first + tecno::kNumber);
    t.name = tecno.Get(first + tecno::kName);
    t.cost = tecno.Get(first + tecno::kCost);
    for (int i = 0; i < 3; ++i)
        t.prerequisites[static_cast<std::size_t>(i)] = tecno.Get(first + tecno::kFirstPrerequisite + i);
    return t;
}

int technologyIndexByNumber(const LineStore& tecno, std::string_view number) {
    const int count = technologyCount(tecno);
    // Only the number line of each record is compared, and as text, so 7 does not find 007. The
    // first record wins if a number occurs twice.
    for (int k = 0; k < count; ++k)
        if (tecno.Get(k * tecno::kLines + tecno::kNumber) == number) return k;
    return -1;
}

std::vector<std::string> technologyDescription(const LineStore& technodc, std::string_view number) {
    std::vector<std::string> lines;
    const int start = findLine(technodc, std::string(1, '#').append(number));
    // The text starts below the heading, for example #012, and runs to the section end or the end
    // of the table. Blank lines are kept.
    for (int i = start + 1; i < technodc.Count(); ++i) {
        const std::string& line = technodc.Get(i);
        if (line == sections::kSectionEnd) break;
        lines.push_back(line);
    }
    return lines;
}

// Five characters are the length of a header such as [012]. Neither the digits nor the closing
// bracket are tested here, whereas ExtensionIndex requires the bracket and takes a number of any
// length.
bool isExtensionHeader(std::string_view line) {
    return line.size() >= 5 && line[0] == '[';
}

std::string extensionNumber(std::string_view header) {
    // Positions count from 1, so [012] gives 012.
    return text::copy(header, 2, 3);
}

std::vector<int> extensionRecords(const LineStore& citytec) {
    const LineView lines = citytec.lines();
    std::vector<int> records;
    // Room for a table of whole records at once.
    records.reserve(lines.size() / citytec::kLines + 1);
    // Each line is tested instead of stepping by the record length, so a record with extra or
    // missing lines does not shift those after it. The results are line indices of the headers.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (isExtensionHeader(lines[i])) records.push_back(static_cast<int>(i));
    return records;
}

std::array<std::string_view, 3> requirementSlots(std::string_view line) {
    // A line such as 001 002 003 has its slots at positions 1, 5 and 9, with one separator between
    // them. The slots are views, so the line must outlive them.
    return {text::copyView(line, 1, 3), text::copyView(line, 5, 3), text::copyView(line, 9, 3)};
}

bool requirementMet(std::string_view slot, std::string_view extensionList, std::string_view researched) {
    // A slot does not say whether it means an extension or a technology, so being in either list
    // is enough; 000 asks for nothing.
    return slot == "000" || sections::extensionListContains(extensionList, slot) ||
           sections::technologyListContains(researched, slot);
}

namespace {
// The gold, mana and research percentages of an extension record.
std::array<std::int64_t, 3> recordPercentages(const LineStore& citytec, int record) {
    return {numberAt(citytec, record + citytec::kGoldPercent, kCitytecFile),
            numberAt(citytec, record + citytec::kManaPercent, kCitytecFile),
            numberAt(citytec, record + citytec::kResearchPercent, kCitytecFile)};
}

// divisorOf(line) reads the number on uniconf line `line`.
template <typename Percentages, typename Divisor>
SettlementOutput reckonSettlement(const Percentages& percentagesOf, const Divisor& divisorOf,
                                  std::int64_t population, std::string_view extensionList) {
    std::array<std::int64_t, 3> sums{};
    // The entries of the list as sections::parseExtensionList reads them (the
    // three characters after each fourth), without a copy of each.
    const std::size_t entries = extensionList.size() / 4;
    // Each entry takes four characters, a separator and three digits; a shorter rest at the end is
    // ignored. An empty list leaves all sums at zero, and the yields then come from the population
    // alone.
    for (std::size_t k = 0; k < entries; ++k) {
        // Percentages are added up before the yield is reckoned: entries of 10 and 20 make 30, so
        // 1000 inhabitants count as 1300. A number listed twice counts twice.
        const std::array<std::int64_t, 3> percent = percentagesOf(extensionList.substr(4 * k + 1, 3));
        for (std::size_t k = 0; k < sums.size(); ++k)
            sums[k] = checked::add(sums[k], percent[k]);
    }
    SettlementOutput out;
    out.goldPercent = sums[0];
    const auto yieldOf = [&](int divisorLine, std::int64_t percent) {
        return yield(divisorOf(divisorLine), divisorLine, population, percent);
    };
    out.gold = yieldOf(uniconf::kInhabitantsPerGold, sums[0]);
    out.mana = yieldOf(uniconf::kInhabitantsPerMana, sums[1]);
    out.research = yieldOf(uniconf::kInhabitantsPerResearchPoint, sums[2]);
    return out;
}
} // namespace

// Keeps nothing between calls and searches the table for each list entry. SettlementReckoner gives
// the same reckoning with its lookups remembered, for many settlements in a row.
SettlementOutput settlementOutput(const LineStore& citytec, const LineStore& uniconf, std::int64_t population,
                                  std::string_view extensionList) {
    return reckonSettlement(
        [&](std::string_view number) { return recordPercentages(citytec, findRecord(citytec, number)); },
        [&](int line) { return numberAt(uniconf, line, kUniconfFile); }, population, extensionList);
}

// Both tables are held by pointer and their numbers are remembered after the first reading. They
// must outlive this object and stay unchanged while it is in use.
SettlementReckoner::SettlementReckoner(const LineStore& citytec, const LineStore& uniconf)
    : index_(citytec), uniconf_(&uniconf) {}

// The call is const but fills the stores of known divisors and percentages, so one object must not
// be used by several threads at once.
SettlementOutput SettlementReckoner::operator()(std::int64_t population,
                                                std::string_view extensionList) const {
    return reckonSettlement([&](std::string_view number) { return index_.percentages(number); },
                            [&](int line) {
                                // The slot is the distance from kFirstDivisor. A further divisor
                                // line used in reckonSettlement must lie within the range of this
                                // array.
                                std::optional<std::int64_t>& known =
                                    divisors_[static_cast<std::size_t>(line - kFirstDivisor)];
                                if (!known) known = numberAt(*uniconf_, line, kUniconfFile);
                                return *known;
                            },
                            population, extensionList);
}

ExtensionIndex::ExtensionIndex(const LineStore& citytec) : citytec_(&citytec) {
    for (int i = 0; i < citytec.Count(); ++i) {
        const std::string& line = citytec.Get(i);
        // The length test comes first because front and back must not be called on an empty line.
        // For a repeated number emplace keeps the first record.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            records_.emplace(line.substr(1, line.size() - 2), i);
    }
}

int ExtensionIndex::find(std::string_view number) const {
    const auto found = records_.find(std::string(number));
    // A number not in the table gives the line count, one past the last line, and not -1.
    return found == records_.end() ? citytec_->Count() : found->second;
}

std::array<std::int64_t, 3> ExtensionIndex::percentages(std::string_view number) const {
    // A list entry is three digits: its value picks the slot, so thousands of
    // entries in a round end cost no search. Anything else is looked up by name.
    if (sections::isListNumber(number)) {
        // The digits are read as a decimal number, so 012 picks slot 12; three digits cannot
        // exceed 999, which fits the 1000 slots.
        const std::size_t slot =
            static_cast<std::size_t>((number[0] - '0') * 100 + (number[1] - '0') * 10 + (number[2] - '0'));
        if (byNumber_.empty()) byNumber_.resize(1000, kUnknown);
        std::int16_t& known = byNumber_[slot];
        if (known == kUnknown) {
            // The record is read before anything is stored. If that throws, the slot stays unknown
            // and the next call reads again.
            const std::array<std::int64_t, 3> percent = recordPercentages(*citytec_, find(number));
            // The slot holds a position in numbered_, taken before the push and so equal to that
            // of the new element. At most 1000 numbers arrive here, which fits 16 bits.
            known = static_cast<std::int16_t>(numbered_.size());
            numbered_.push_back(percent);
        }
        return numbered_[static_cast<std::size_t>(known)];
    }
    for (const KnownPercentages& known : percentages_)
        if (known.number == number) return known.percent;
    const std::array<std::int64_t, 3> percent = recordPercentages(*citytec_, find(number));
    // The number is copied because the view points into the caller's list.
    percentages_.push_back({std::string(number), percent});
    return percent;
}

int findBuildingSettings(const LineStore& obset, std::int64_t kind) {
    return findRecord(obset, text::intToStr(kind));
}

ArmySizeWord armySizeWord(const LineStore& mengen, std::int64_t count) {
    const int pairs = mengen.Count() / 2;
    int k = 0;
    // Lines come in pairs of limit and word, with rising limits; the search stops at the first
    // limit above the count. With 10 few, 50 many, a count of 5 gives few from 0, and 10 gives
    // many from 10.
    while (k < pairs && numberAt(mengen, 2 * k, kMengenFile) <= count)
        ++k;
    if (k < pairs) return {mengen.Get(2 * k + 1), k > 0 ? numberAt(mengen, 2 * k - 2, kMengenFile) : 0};
    // An empty table must leave here, as the line below would ask for index -1. Otherwise a count
    // at or above the last limit keeps the last word: 60 gives many from 50.
    if (pairs == 0) return {};
    return {mengen.Get(2 * pairs - 1), numberAt(mengen, 2 * pairs - 2, kMengenFile)};
}

} // namespace vallorn
