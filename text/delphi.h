// SPDX-License-Identifier: GPL-2.0-or-later
// String and number helpers with the semantics the game's rules are written
// in: 1-based character positions, copies that come back shorter past the end
// of a text, a decimal conversion that fails loudly, integer division that
// truncates toward zero and refuses a divisor of 0.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace vallorn::text {

// Characters index .. index+count-1 of s (1-based). A start before 1 counts
// from 1; a range past the end gives what is there (possibly "").
std::string copy(std::string_view s, std::int64_t index, std::int64_t count);
// The same characters as copy, as a view into s: for readers that only
// compare or convert a field and keep nothing. Inline: the table readers
// take a few fields of every record they look at.
inline std::string_view copyView(std::string_view s, std::int64_t index, std::int64_t count) {
    if (count <= 0) return {};
    if (index < 1) {
        count += index - 1;
        index = 1;
        if (count <= 0) return {};
    }
    const auto size = static_cast<std::int64_t>(s.size());
    if (index > size) return {};
    const std::int64_t available = size - index + 1;
    const std::int64_t n = count < available ? count : available;
    return s.substr(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(n));
}

// Character at 1-based position pos, or '\0' when pos is outside the text.
char charAt(std::string_view s, std::int64_t pos);

// Decimal conversion: leading blanks are skipped, then an optional sign and at
// least one digit, nothing after them. Anything else, and a value outside
// 64 bits, throws ConversionError "'<s>' ist kein gültiger Integerwert", with
// <s> as visibleText shows it (cut after 200 characters).
std::int64_t strToInt(std::string_view s);

// A text as a message shows it: every control byte (0 to 31 and 127) written
// as "#" and its decimal code, so a NUL reads "#0" and a tab "#9" instead of
// ending or breaking the message; every other byte as it is.
std::string visibleText(std::string_view s);

// Like strToInt, but reports failure instead of throwing.
bool tryStrToInt(std::string_view s, std::int64_t& value);

// strToInt, falling back to `fallback` when the text is not a number.
std::int64_t strToIntDef(std::string_view s, std::int64_t fallback);

std::string intToStr(std::int64_t value);
// intToStr's text held in place, for a caller that compares or copies it and
// keeps no string (a label that mostly shows the same number again).
class IntText {
  public:
    explicit IntText(std::int64_t value)
        : size_(static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr -
                                         digits_)) {}
    std::string_view view() const { return {digits_, size_}; }

  private:
    char digits_[20]; // "-9223372036854775808"
    std::size_t size_;
};

// a div b, truncating toward zero. A divisor of 0 throws DataError naming
// `what` (the table line or value it came from).
std::int64_t divide(std::int64_t a, std::int64_t b, std::string_view what = {});

// a mod b with the sign of a (as the rules' "mod"); divisor 0 throws like divide.
std::int64_t modulo(std::int64_t a, std::int64_t b, std::string_view what = {});

// The decimal text of value with "0" prefixed until it is at least width long;
// a negative number gets its zeros in front of the minus sign.
std::string zeropad(std::int64_t value, int width);

std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);
std::string trim(std::string_view s);

bool startsWith(std::string_view s, std::string_view prefix);
bool endsWith(std::string_view s, std::string_view suffix);

// ASCII lower case; CP1252 letters above 0x7F are left as they are.
std::string lowerAscii(std::string_view s);

} // namespace vallorn::text
