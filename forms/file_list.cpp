// SPDX-License-Identifier: GPL-2.0-or-later
// Folder listing with Windows-style masks.
#include "forms/file_list.h"

#include "text/cp1252.h"
#include "text/delphi.h"

#include <algorithm>
#include <system_error>

namespace vallorn::forms {
namespace {
// Folds A to Z only, independent of the locale. Bytes above 127, such as CP1252 umlauts, must
// match exactly.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Wildcard match with '*' and '?', iterative with one backtrack point.
bool wildcard(std::string_view name, std::string_view pattern) {
    // starP is the last '*' seen, and starN is where the text after that star is currently tried.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first matches nothing; the branch below lengthens it on a mismatch.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Gives the last star one more character and retries. For "*.sav" on "a.b.sav", the
            // dot at 1 fits but 'b' does not, so the star grows until ".sav" fits at 3.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest: "save*" accepts "save".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}
} // namespace

bool matchesFileMask(std::string_view name, std::string_view mask) {
    std::size_t start = 0;
    while (start <= mask.size()) {
        // Without a further ';' the part runs to the end, and start then passes mask.size() and
        // ends the loop.
        const std::size_t end = std::min(mask.find(';', start), mask.size());
        const std::string part = text::trim(mask.substr(start, end - start));
        // "*.*" means every file, also one without a dot.
        if (!part.empty() && (part == "*.*" || wildcard(name, part))) return true;
        start = end + 1;
    }
    return false;
}

std::string fileNameText(const std::filesystem::path& path) {
    return text::utf8ToCp1252(path.filename().string());
}

std::filesystem::path fileNamePath(std::string_view cp1252Name) {
    return std::filesystem::path(text::cp1252ToUtf8(cp1252Name));
}

std::vector<std::string> listMatchingFiles(const std::filesystem::path& directory, std::string_view mask) {
    std::vector<std::string> names;
    if (directory.empty()) return names;
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error);
    if (error) return names;
    for (const auto& entry : it) {
        // The error_code overload returns false instead of throwing, so an unreadable entry is
        // skipped, like a folder.
        std::error_code statError;
        if (!entry.is_regular_file(statError)) continue;
        const std::string name = fileNameText(entry.path());
        if (matchesFileMask(name, mask)) names.push_back(name);
    }
    // Directory order is unspecified. The raw comparison settles names that differ only in case,
    // keeping the result repeatable.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = text::lowerAscii(a), lb = text::lowerAscii(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

} // namespace vallorn::forms
