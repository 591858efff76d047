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

std::int64_t numberAt(const LineStore& table, std::int64_t i) {
    return text::strToInt(lineAt(table, i));
}

bool isNoRequirement(std::string_view number) {
    return number == "000" || number == "0";
}

} // namespace vallorn
