// SPDX-License-Identifier: GPL-2.0-or-later
// The lookups every table reader shares: a record by its header line and
// reading a numeric line. Tables are line stores addressed by 0-based line
// index; a record that is absent is reported as the line count, where every
// read gives "" (findLine in document/line_store.h, which also finds a record
// by a name picked from a list).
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

// The number on line i; ConversionError when it is not one (also for a line
// outside the table, which reads as "").
std::int64_t numberAt(const LineStore& table, std::int64_t i);

// The place of line i of a table read from `file` (its name as a message
// shows it, "figures\\config.dat"), as text::placeText words it: the record
// is the last bracket line above i, the line counted below its header; in a
// table without records the line is i itself. A line outside the table (of
// a record that is not there) names the file alone.
std::string tablePlace(const LineStore& table, std::string_view file, std::int64_t i);

// numberAt whose ConversionError names the place of line i (tablePlace).
std::int64_t numberAt(const LineStore& table, std::int64_t i, std::string_view file);

// Whether a requirement or prerequisite names nothing: "000", or "0".
bool isNoRequirement(std::string_view number);

} // namespace vallorn
