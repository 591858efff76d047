// SPDX-License-Identifier: GPL-2.0-or-later
// Script line tokenizer.
#include "forms/script_tokens.h"

#include <stdexcept>

namespace vallorn::forms {
namespace {
// Cuts a script line into tokens in one pass with a single index, and decides which lines hold no
// command. Blanks between tokens are skipped; what follows is read either as a quoted token with
// escapes or as a bare one up to the next blank. Carriage return and line feed count as blanks, so
// a line end left on the line does not stick to a bare token.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

std::vector<std::string> splitScriptLine(std::string_view line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (blank(line[i])) {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i];
                // A backslash before any other character stays as it is: "C:\data" is kept whole,
                // but in "C:\new" the \n becomes a line break, so that path has to be written
                // "C:\\new".
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token += line[i + 1];
                    i += 2;
                } else if (c == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                    // A line break, so one token can hold the lines of a memo.
                    token += '\n';
                    i += 2;
                } else if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token += c;
                    ++i;
                }
            }
            if (!closed) throw std::invalid_argument("Anf\xC3\xBChrungszeichen nicht geschlossen");
            if (i < line.size() && !blank(line[i]))
                throw std::invalid_argument("nach dem schlie\xC3\x9F"
                                            "enden Anf\xC3\xBChrungszeichen fehlt ein Leerzeichen");
        } else {
            while (i < line.size() && !blank(line[i]))
                token += line[i++];
        }
        // An empty pair of quotes also adds a token, so a command can be given an empty value.
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool isScriptCommentOrBlank(std::string_view line) {
    for (const char c : line) {
        if (blank(c)) continue;
        return c == '#';
    }
    return true;
}

} // namespace vallorn::forms
