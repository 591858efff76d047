// SPDX-License-Identifier: GPL-2.0-or-later
// Delphi-style string and number helpers.
#include "text/delphi.h"

#include "text/errors.h"

#include <limits>

namespace vallorn::text {

std::string copy(std::string_view s, std::int64_t index, std::int64_t count) {
    return std::string(copyView(s, index, count));
}

char charAt(std::string_view s, std::int64_t pos) {
    if (pos < 1 || pos > static_cast<std::int64_t>(s.size())) return '\0';
    return s[static_cast<std::size_t>(pos - 1)];
}

bool tryStrToInt(std::string_view s, std::int64_t& value) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i >= s.size()) return false;
    // Up to 18 digits cannot leave 64 bits: the numbers of the tables and
    // levels are summed without a range check per digit.
    if (s.size() - i <= 18) {
        std::int64_t sum = 0;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            if (c < '0' || c > '9') return false;
            sum = sum * 10 + (c - '0');
        }
        value = negative ? -sum : sum;
        return true;
    }
    // Accumulate as a negative number so that the minimum value fits.
    std::int64_t acc = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        if (acc < (kMin + digit) / 10) return false;
        acc = acc * 10 - digit;
    }
    if (!negative) {
        if (acc == kMin) return false;
        acc = -acc;
    }
    value = acc;
    return true;
}

std::int64_t strToInt(std::string_view s) {
    std::int64_t value = 0;
    if (!tryStrToInt(s, value)) {
        // The message names the text; very long garbage is cut so the dialog
        // stays readable, and control bytes are shown rather than cutting it.
        std::string shown = visibleText(s.substr(0, 200));
        if (s.size() > 200) shown += "...";
        throw ConversionError("'" + shown + "' ist kein g\xFCltiger Integerwert");
    }
    return value;
}

std::string visibleText(std::string_view s) {
    std::string shown;
    shown.reserve(s.size());
    for (const char c : s) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F)
            shown += "#" + std::to_string(code);
        else
            shown += c;
    }
    return shown;
}

std::int64_t strToIntDef(std::string_view s, std::int64_t fallback) {
    std::int64_t value = 0;
    return tryStrToInt(s, value) ? value : fallback;
}

std::string intToStr(std::int64_t value) {
    return std::to_string(value);
}

namespace {
[[noreturn]] void throwDivision(std::string_view what) {
    std::string message = "Division durch Null";
    if (!what.empty()) message += " (" + std::string(what) + ")";
    throw DataError(message);
}
} // namespace

std::int64_t divide(std::int64_t a, std::int64_t b, std::string_view what) {
    if (b == 0) throwDivision(what);
    // The one quotient that does not fit 64 bits is a plainly wrong result, not a number.
    if (b == -1 && a == std::numeric_limits<std::int64_t>::min())
        throw DataError("Zahlen\xFC"
                        "berlauf bei der Division");
    return a / b;
}

std::int64_t modulo(std::int64_t a, std::int64_t b, std::string_view what) {
    if (b == 0) throwDivision(what);
    if (b == -1) return 0;
    return a % b;
}

std::string zeropad(std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    const std::size_t target = width > 0 ? static_cast<std::size_t>(width) : 0;
    if (digits.size() >= target) return digits;
    const bool negative = value < 0;
    std::string body = negative ? digits.substr(1) : digits;
    // The whole text (sign included) must reach the width; zeros go before the sign.
    std::string zeros(target - digits.size(), '0');
    return negative ? zeros + "-" + body : zeros + body;
}

std::string trimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ')
        ++i;
    return std::string(s.substr(i));
}

std::string trimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ')
        --n;
    return std::string(s.substr(0, n));
}

std::string trim(std::string_view s) {
    return trimRight(trimLeft(s));
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace vallorn::text
