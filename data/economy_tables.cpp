// Readers of the economy tables.
#include "data/economy_tables.h"

#include "data/table_lookup.h"
#include "document/sections.h"
#include "text/delphi.h"
#include "text/errors.h"

namespace vallorn {
namespace {

// The settlement formula multiplies table values by a population that grows
// every round; a product past 64 bits must stop the operation, not wrap.
std::int64_t checkedMultiply(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_mul_overflow(a, b, &result)) throw DataError("Zahl zu gro\xDF f\xFCr die Berechnung");
    return result;
}

std::int64_t checkedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) throw DataError("Zahl zu gro\xDF f\xFCr die Berechnung");
    return result;
}

// (P × percent div 100 + P) div divisor, in the order the rules write it.
std::int64_t yield(std::int64_t population, std::int64_t percent, std::int64_t divisor,
                   std::string_view what) {
    const std::int64_t withBonus =
        checkedAdd(text::divide(checkedMultiply(population, percent), 100), population);
    return text::divide(withBonus, divisor, what);
}

} // namespace

const std::string& buildingFigure(const LineStore& uniconf, std::int64_t kind) {
    if (kind < 1 || kind > 4) throw DataError("Unbekannte Geb\xE4udeart " + text::intToStr(kind));
    return uniconf.Get(uniconf::kGoldMineFigure + static_cast<int>(kind) - 1);
}

std::int64_t Technology::costPoints() const {
    return text::strToInt(cost);
}

bool Technology::researchableWith(std::string_view researched) const {
    for (const auto& p : prerequisites)
        if (!isNoRequirement(p) && !sections::technologyListContains(researched, p)) return false;
    return true;
}

int technologyCount(const LineStore& tecno) {
    return tecno.Count() / tecno::kLines;
}

Technology technologyAt(const LineStore& tecno, int k) {
    Technology t;
    if (k < 0 || k >= technologyCount(tecno)) return t;
    const int first = k * tecno::kLines;
    t.number = tecno.Get(first + tecno::kNumber);
    t.name = tecno.Get(first + tecno::kName);
    t.cost = tecno.Get(first + tecno::kCost);
    for (int i = 0; i < 3; ++i)
        t.prerequisites[static_cast<std::size_t>(i)] = tecno.Get(first + tecno::kFirstPrerequisite + i);
    return t;
}

int technologyIndexByName(const LineStore& tecno, std::string_view name) {
    const int line = findLine(tecno, name);
    if (line >= technologyCount(tecno) * tecno::kLines || line % tecno::kLines != tecno::kName) return -1;
    return line / tecno::kLines;
}

int technologyIndexByNumber(const LineStore& tecno, std::string_view number) {
    const int count = technologyCount(tecno);
    for (int k = 0; k < count; ++k)
        if (tecno.Get(k * tecno::kLines + tecno::kNumber) == number) return k;
    return -1;
}

std::vector<std::string> technologyDescription(const LineStore& technodc, std::string_view number) {
    std::vector<std::string> lines;
    const int start = findLine(technodc, std::string(1, '#').append(number));
    for (int i = start + 1; i < technodc.Count(); ++i) {
        const std::string& line = technodc.Get(i);
        if (line == sections::kSectionEnd) break;
        lines.push_back(line);
    }
    return lines;
}

bool isExtensionHeader(std::string_view line) {
    return line.size() >= 5 && line[0] == '[';
}

std::string extensionNumber(std::string_view header) {
    return text::copy(header, 2, 3);
}

std::vector<int> extensionRecords(const LineStore& citytec) {
    std::vector<int> records;
    for (int i = 0; i < citytec.Count(); ++i)
        if (isExtensionHeader(citytec.Get(i))) records.push_back(i);
    return records;
}

std::array<std::string, 3> requirementSlots(std::string_view line) {
    return {text::copy(line, 1, 3), text::copy(line, 5, 3), text::copy(line, 9, 3)};
}

bool requirementMet(std::string_view slot, std::string_view extensionList, std::string_view researched) {
    return slot == "000" || sections::extensionListContains(extensionList, slot) ||
           sections::technologyListContains(researched, slot);
}

SettlementOutput settlementOutput(const LineStore& citytec, const LineStore& uniconf, std::int64_t population,
                                  std::string_view extensionList) {
    std::int64_t goldPercent = 0;
    std::int64_t manaPercent = 0;
    std::int64_t researchPercent = 0;
    for (const auto& number : sections::parseExtensionList(extensionList)) {
        const int record = findRecord(citytec, number);
        goldPercent = checkedAdd(goldPercent, numberAt(citytec, record + citytec::kGoldPercent));
        manaPercent = checkedAdd(manaPercent, numberAt(citytec, record + citytec::kManaPercent));
        researchPercent = checkedAdd(researchPercent, numberAt(citytec, record + citytec::kResearchPercent));
    }
    SettlementOutput out;
    out.gold = yield(population, goldPercent, numberAt(uniconf, uniconf::kInhabitantsPerGold),
                     "uniconf.dat Zeile 14");
    out.mana = yield(population, manaPercent, numberAt(uniconf, uniconf::kInhabitantsPerMana),
                     "uniconf.dat Zeile 15");
    out.research = yield(population, researchPercent,
                         numberAt(uniconf, uniconf::kInhabitantsPerResearchPoint), "uniconf.dat Zeile 16");
    return out;
}

int findBuildingSettings(const LineStore& obset, std::int64_t kind) {
    return findRecord(obset, text::intToStr(kind));
}

ArmySizeWord armySizeWord(const LineStore& mengen, std::int64_t count) {
    // Only pairs whose threshold line exists can be examined.
    const int pairs = (mengen.Count() + 1) / 2;
    if (pairs == 0) throw DataError("mengen.dat enth\xE4lt keine Mengenangaben");
    for (int k = 0; k < pairs; ++k) {
        if (numberAt(mengen, 2 * k) > count) {
            const std::int64_t minimum = k == 0 ? 0 : numberAt(mengen, 2 * k - 2);
            return {mengen.Get(2 * k + 1), minimum};
        }
    }
    const int last = pairs - 1;
    return {mengen.Get(2 * last + 1), numberAt(mengen, 2 * last)};
}

} // namespace vallorn
