// The search order for the game data directory.
#include "data/data_directory.h"

#include "data/data_path.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vallorn {
namespace {
bool hasMarker(const DataDirectorySearch& search, const std::string& path) {
    return search.exists && search.exists(path + std::string(kDataDirectoryMarker));
}
} // namespace

bool gameDataMarkerExists(const std::string& path) {
    std::error_code ec;
    if (!text::endsWith(path, kDataDirectoryMarker)) return std::filesystem::exists(path, ec);
    // The marker is appended to the candidate as text; an empty candidate
    // therefore names the marker at the file system root.
    std::string root = path.substr(0, path.size() - kDataDirectoryMarker.size());
    if (root.empty()) root = "/";
    try {
        return std::filesystem::exists(resolveDataPath(root, kDataDirectoryMarker), ec);
    } catch (const FileError&) {
        return false;
    }
}

std::string findGameDataDirectory(const DataDirectorySearch& search) {
    std::string path = search.arguments.empty() ? search.currentDirectory : search.arguments.front();
    std::replace(path.begin(), path.end(), '*', ' ');

    if (!hasMarker(search, path)) path = search.programFolder;
    if (!hasMarker(search, path) && search.askPath) {
        if (auto answer = search.askPath(kDataDirectoryNotFoundTitle, kDataDirectoryPrompt, path))
            path = std::move(*answer);
    }

    if (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

} // namespace vallorn
