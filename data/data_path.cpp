// SPDX-License-Identifier: GPL-2.0-or-later
// Safe, case-insensitive mapping of data set file names to paths.
#include "data/data_path.h"

#include "text/delphi.h"
#include "text/errors.h"

#include <string>
#include <system_error>
#include <vector>

namespace vallorn {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

[[noreturn]] void refuse(std::string_view name, std::string_view why) {
    // A NUL byte would cut the message short in the dialog; show it escaped.
    std::string shown;
    for (const char c : name)
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    throw FileError("Ung\xFCltiger Dateiname \"" + shown + "\": " + std::string(why));
}

std::vector<std::string> splitComponents(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) refuse(name, "enth\xE4lt ein Nullzeichen");
    if (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1]))
        refuse(name, "Netzwerkpfade sind nicht erlaubt");

    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isSeparator(name[i])) continue;
        const std::string_view part = name.substr(start, i - start);
        start = i + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..")
            refuse(name, "verweist au\xDF"
                         "erhalb des Spielverzeichnisses");
        if (part.find(':') != std::string_view::npos) refuse(name, "Laufwerksangaben sind nicht erlaubt");
        parts.emplace_back(part);
    }
    return parts;
}

bool pathExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// The entry of folder whose name equals `name` ignoring ASCII case; the
// alphabetically first one when several do, so the result does not depend on
// the order the file system lists them in. Empty when none matches.
std::filesystem::path findIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
    const std::string wanted = text::lowerAscii(name);
    std::string best;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return {};
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string candidate = it->path().filename().string();
        if (text::lowerAscii(candidate) == wanted && (best.empty() || candidate < best)) best = candidate;
    }
    return best.empty() ? std::filesystem::path() : folder / best;
}

} // namespace

std::filesystem::path resolveDataPath(const std::filesystem::path& root, std::string_view relativeName) {
    const std::vector<std::string> parts = splitComponents(relativeName);

    std::filesystem::path exact = root;
    for (const auto& part : parts)
        exact /= part;
    if (parts.empty() || pathExists(exact)) return exact;

    std::filesystem::path current = root;
    for (const auto& part : parts) {
        std::filesystem::path next = current / part;
        if (!pathExists(next)) next = findIgnoringCase(current, part);
        if (next.empty()) return exact;
        current = std::move(next);
    }
    return current;
}

} // namespace vallorn
