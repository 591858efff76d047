// The lookups every table reader shares: a record by its header line, a record
// by a name shown in a list, and reading a numeric line. Tables are line stores
// addressed by 0-based line index; a record that is absent is reported as the
// line count, where every read gives "".
#pragma once

#include "document/line_store.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vallorn {

// "[" + key + "]".
std::string recordHeader(std::string_view key);

// The first line equal to "[" + key + "]"; Count() when there is none.
int findRecord(const LineStore& table, std::string_view key);

// The first line of the whole table equal to text (the name picked from a list
// finds its record this way); Count() when there is none.
int findLine(const LineStore& table, std::string_view text);

// The number on line i; ConversionError when it is not one (also for a line
// past the end, which reads as "").
std::int64_t numberAt(const LineStore& table, int i);

// Whether a requirement or prerequisite names nothing: "000", or "0".
bool isNoRequirement(std::string_view number);

} // namespace vallorn
