// SPDX-License-Identifier: GPL-2.0-or-later
// CP1252 <-> UTF-8.
#include "text/cp1252.h"

#include <array>
#include <cstdint>

namespace vallorn::text {
namespace {

// Unicode code points of CP1252 bytes 0x80..0x9F.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80..0x9F a CP1252 byte equals its code point. The parameter is unsigned because a
// negative char, as FC can be, would miss the range test and become a huge code point.
char32_t toUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) return kHigh[c - 0x80];
    return c;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // The lead byte carries the upper bits, each following byte six more: U+00FC gives C3
        // (0xC0 | 3) and BC (0x80 | 0x3C).
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The way back from toUnicode. Code points 0x80..0x9F must go through the table: 0x81 is found
// there and keeps its value, 0x85 is not and becomes '?'.
char fromUnicode(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string cp1252ToUtf8(std::string_view cp1252) {
    std::string out;
    // A guess with room for some two-byte characters; the string grows if more are needed.
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (const char c : cp1252) appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            // extra is the number of bytes that must follow; cp starts with the bits the lead byte
            // carries.
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // Must precede the loop, which reads up to utf8[i + extra]: a lone C3 at the end has i + 1
        // == size and is kept as a byte.
        if (i + extra >= utf8.size()) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (cont & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is passed on and the next ones are tried afresh: in the CP1252
            // text "W\xE4rme" E4 announces two more bytes, r is none, so E4 stays and r is read as
            // itself.
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        out.push_back(fromUnicode(cp));
        i += extra + 1;
    }
    return out;
}

} // namespace vallorn::text
