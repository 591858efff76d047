// Shared table lookups.
#include "data/table_lookup.h"

#include "text/delphi.h"

namespace vallorn {

std::string recordHeader(std::string_view key) {
    return std::string(1, '[').append(key).append(1, ']');
}

int findRecord(const LineStore& table, std::string_view key) {
    return findLine(table, recordHeader(key));
}

int findLine(const LineStore& table, std::string_view text) {
    const auto& lines = table.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return static_cast<int>(i);
    return table.Count();
}

std::int64_t numberAt(const LineStore& table, int i) {
    return text::strToInt(table.Get(i));
}

bool isNoRequirement(std::string_view number) {
    return number == "000" || number == "0";
}

} // namespace vallorn
