// Readers of the economy tables.
#include "data/economy_tables.h"

#include "data/checked_math.h"
#include "data/table_lookup.h"
#include "text/delphi.h"
#include "text/errors.h"

namespace vallorn {

std::int64_t withExperience(const LineStore& uniconf, int divisorLine, std::int64_t value,
                            std::int64_t experience) {
    return checked::add(text::divide(checked::mul(value, experience), numberAt(uniconf, divisorLine),
                                     "uniconf.dat Zeile " + text::intToStr(divisorLine)),
                        value);
}

const std::string& buildingFigure(const LineStore& uniconf, std::int64_t kind) {
    if (kind < 1 || kind > 4) throw DataError("Unbekannte Geb\xE4udeart " + text::intToStr(kind));
    return uniconf.Get(uniconf::kGoldMineFigure + static_cast<int>(kind) - 1);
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

int technologyIndexByNumber(const LineStore& tecno, std::string_view number) {
    const int count = technologyCount(tecno);
    for (int k = 0; k < count; ++k)
        if (tecno.Get(k * tecno::kLines + tecno::kNumber) == number) return k;
    return -1;
}

ArmySizeWord armySizeWord(const LineStore& mengen, std::int64_t count) {
    const int pairs = mengen.Count() / 2;
    int k = 0;
    while (k < pairs && numberAt(mengen, 2 * k) <= count)
        ++k;
    if (k < pairs) return {mengen.Get(2 * k + 1), k > 0 ? numberAt(mengen, 2 * k - 2) : 0};
    if (pairs == 0) return {};
    return {mengen.Get(2 * pairs - 1), numberAt(mengen, 2 * pairs - 2)};
}

} // namespace vallorn
