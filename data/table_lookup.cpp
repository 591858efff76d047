// SPDX-License-Identifier: GPL-2.0-or-later
// Shared table lookups.
#include "data/table_lookup.h"

#include "text/delphi.h"

namespace vallorn {

std::string recordHeader(std::string_view key) {
    return std::string(1, '[').append(key).append(1, ']');
}

int findRecord(const LineStore& table, std::string_view key) {
    // A header "[key]" is a bracket line unless the key reads like a position
    // ("07-12"), which needs a dash; the store keeps its bracket lines in
    // order, so the first of them that matches is the first line that does.
    if (key.find('-') != std::string_view::npos) return findLine(table, recordHeader(key));
    for (const int i : table.bracketLines()) {
        const std::string& line = table.Get(i);
        if (line.size() == key.size() + 2 && line.back() == ']' &&
            std::string_view(line).substr(1, key.size()) == key)
            return i;
    }
    return table.Count();
}

std::int64_t numberAt(const LineStore& table, std::int64_t i) {
    return text::strToInt(lineAt(table, i));
}

bool isNoRequirement(std::string_view number) {
    return number == "000" || number == "0";
}

} // namespace vallorn
