// SPDX-License-Identifier: GPL-2.0-or-later
// Shared table lookups.
#include "data/table_lookup.h"

#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <iterator>
#include <vector>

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

std::string tablePlace(const LineStore& table, std::string_view file, std::int64_t i) {
    if (i < 0 || i >= table.Count()) return "In " + std::string(file);
    const std::vector<int>& records = table.bracketLines();
    const auto after = std::lower_bound(records.begin(), records.end(), i);
    if (after == records.begin()) return placeText(file, {}, i);
    const int header = *std::prev(after);
    return placeText(file, table.Get(header), i - header);
}

std::int64_t numberAt(const LineStore& table, std::int64_t i, std::string_view file) {
    return withPlace([&] { return tablePlace(table, file, i); }, [&] { return numberAt(table, i); });
}

bool isNoRequirement(std::string_view number) {
    return number == "000" || number == "0";
}

} // namespace vallorn
