// SPDX-License-Identifier: GPL-2.0-or-later
// The encoding and line ends of a data set's text files. The programs read
// every byte as one CP1252 character, so a file saved as UTF-8 shows each
// umlaut as two characters, and names compared with a level's text differ.
#include "datacheck/check_context.h"

#include <cstddef>

namespace vallorn::datacheck {
namespace {

// The length of the UTF-8 sequence that starts at `i`, 0 when the bytes there
// are no well-formed multi-byte sequence (overlong forms and surrogates
// included); 1 for an ASCII byte.
std::size_t utf8Sequence(std::string_view bytes, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// The 0-based line of the first multi-byte sequence when the whole file is
// well-formed UTF-8 with at least one; -1 otherwise (plain ASCII, or CP1252).
int firstUtf8Line(std::string_view bytes) {
    int line = 0, first = -1;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8Sequence(bytes, i);
        if (length == 0) return -1;
        if (length > 1 && first < 0) first = line;
        if (bytes[i] == '\n') ++line;
        i += length;
    }
    return first;
}

} // namespace

void checkTextFile(CheckContext& context, std::string_view file, std::string_view bytes) {
    if (const int line = firstUtf8Line(bytes); line >= 0)
        context.add(file, line, "Die Datei ist UTF-8 kodiert, erwartet wird CP1252 (Windows-1252)");
    int line = 0, bareLineEnds = 0, first = -1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        if (i == 0 || bytes[i - 1] != '\r') {
            if (first < 0) first = line;
            ++bareLineEnds;
        }
        ++line;
    }
    if (first < 0) return;
    std::string text = "Die Zeile endet nur mit LF, erwartet wird CR LF (Windows-Zeilenende)";
    if (bareLineEnds > 1) text += "; ebenso " + std::to_string(bareLineEnds - 1) + " weitere Zeilen";
    context.add(file, first, std::move(text));
}

} // namespace vallorn::datacheck
