// The search order for the game data directory.
#include "data/data_directory.h"

#include <algorithm>

namespace vallorn {
namespace {
bool hasMarker(const DataDirectorySearch& search, const std::string& path) {
    return search.exists && search.exists(path + std::string(kDataDirectoryMarker));
}
} // namespace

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
