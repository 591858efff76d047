// SPDX-License-Identifier: GPL-2.0-or-later
// Conversion between the CP1252 bytes the core keeps and UTF-8 (the view,
// script files, the terminal).
#pragma once

#include <string>
#include <string_view>

namespace vallorn::text {

// Every CP1252 byte becomes its Unicode character; the five undefined bytes
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
std::string cp1252ToUtf8(std::string_view cp1252);

// Characters without a CP1252 byte become '?'; malformed UTF-8 bytes are taken
// as CP1252 bytes as they stand, so a CP1252 text passes through unchanged.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace vallorn::text
