// SPDX-License-Identifier: GPL-2.0-or-later
// Splitting a script line into tokens: blanks (spaces, tabs) separate tokens;
// a token that starts with a double quote runs to the closing quote and may
// hold blanks, with \" and \\ standing for a quote and a backslash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vallorn::forms {

// Throws std::invalid_argument for a quote that is not closed or a quoted
// token followed directly by other characters.
std::vector<std::string> splitScriptLine(std::string_view line);

// Whether the line is skipped: blank, or its first non-blank character is '#'.
bool isScriptCommentOrBlank(std::string_view line);

} // namespace vallorn::forms
