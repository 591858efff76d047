// SPDX-License-Identifier: GPL-2.0-or-later
// The search order for the game data directory.
#include "data/data_directory.h"

#include "data/data_path.h"
#include "text/cp1252.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

namespace vallorn {
namespace {
// Decides at start-up which folder holds the data set, and where the player's own files go.
// findDataDirectory fills a DataDirectorySearch from the running process and hands it to one of
// two searches, which see the host only through its callbacks. Each search walks a fixed list of
// candidates, tests them by appending a marker to the path text and calling exists, and turns to
// askPath last. An unset exists callback makes a candidate count as not found. The XDG folder
// functions stand apart and look only at the two values passed in.
bool hasMarker(const DataDirectorySearch& search, const std::string& path) {
    return search.exists && search.exists(path + std::string(kDataDirectoryMarker));
}

// The build passes the installed layout; a plain compile assumes the usual one.
#ifndef VALLORN_DATA_FROM_BINDIR
#define VALLORN_DATA_FROM_BINDIR "../share/vallorn"
#endif
// The data set a level file given on the command line lies in: the level's
// own folder, or the folder above it when the level lies in its "levels"
// folder; empty when neither holds one (or the argument names no level).
std::string levelDataSet(const DataDirectorySearch& search,
                         const std::function<bool(const std::string&)>& hasLandscape) {
    // Only the first argument can name a level, and the extension may be in any letter case.
    if (search.arguments.empty() || !text::lowerAscii(search.arguments.front()).ends_with(".lev")) return {};
    std::filesystem::path level(search.arguments.front());
    // Relative names are joined to the current directory of the search, not to that of the
    // process, so the result depends on the inputs alone.
    if (level.is_relative()) level = std::filesystem::path(search.currentDirectory) / level;
    const std::filesystem::path folder = level.parent_path();
    if (hasLandscape(folder.string())) return folder.string();
    // For /games/set/Levels/mini.lev the level's own folder is tried first; its name matches in
    // any letter case, so /games/set is tried next.
    if (text::lowerAscii(folder.filename().string()) == "levels" &&
        hasLandscape(folder.parent_path().string()))
        return folder.parent_path().string();
    return {};
}
} // namespace

std::string installedDataDirectory(std::string_view programFolder) {
    if (programFolder.empty()) return {};
    std::filesystem::path path = std::filesystem::path(programFolder) / VALLORN_DATA_FROM_BINDIR;
    // The path is shortened as text, without touching the disk: /usr/bin/ gives
    // /usr/bin/../share/vallorn and then /usr/share/vallorn. The folder need not exist.
    path = path.lexically_normal();
    std::string text = path.string();
    // A build may define the relative path with a final slash, which normalising keeps. It goes
    // because the markers bring their own; a bare root stays.
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool isInstalledDataDirectory(const std::string& dataDirectory, std::string_view programFolder) {
    const std::string installed = installedDataDirectory(programFolder);
    if (installed.empty() || dataDirectory.empty()) return false;
    std::error_code error;
    // This compares the folders on disk, not their spelling, so a symbolic link to the installed
    // set counts as that set. A folder that does not exist sets the error and gives false.
    return std::filesystem::equivalent(dataDirectory, installed, error) && !error;
}

namespace {

// $XDG_..._HOME/vallorn, or $HOME/<fallback>/vallorn when the variable is
// unset, empty or relative (relative values are invalid and to be ignored,
// as the XDG base directory rules say).
std::string xdgFolder(const char* xdgHome, const char* home, const char* fallback, const char* noFolder) {
    // The first character settles all cases at once: an empty value has a NUL there and a relative
    // one something else, so both fall through to HOME.
    if (xdgHome != nullptr && xdgHome[0] == '/')
        return (std::filesystem::path(xdgHome) / "vallorn").lexically_normal().string();
    if (home != nullptr && home[0] == '/')
        return (std::filesystem::path(home) / fallback / "vallorn").lexically_normal().string();
    throw FileError(noFolder);
}

} // namespace

std::string playerDirectory(const char* xdgDataHome, const char* home) {
    return xdgFolder(xdgDataHome, home, ".local/share",
                     "Kein Ordner f\xFCr Spielst\xE4nde: weder XDG_DATA_HOME noch HOME nennen einen "
                     "absoluten Pfad");
}

std::string playerDirectory() {
    return playerDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string configDirectory(const char* xdgConfigHome, const char* home) {
    return xdgFolder(xdgConfigHome, home, ".config",
                     "Kein Ordner f\xFCr die Einstellungen: weder XDG_CONFIG_HOME noch HOME nennen einen "
                     "absoluten Pfad");
}

std::string configDirectory() {
    return configDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

bool gameDataMarkerExists(const std::string& path) {
    std::error_code ec;
    if (!text::endsWith(path, kDataDirectoryMarker)) return std::filesystem::exists(path, ec);
    // The marker is appended to the candidate as text; an empty candidate
    // therefore names the marker at the file system root.
    std::string root = path.substr(0, path.size() - kDataDirectoryMarker.size());
    // Resolving below an empty root would look relative to the current directory instead.
    if (root.empty()) root = "/";
    try {
        // Only the part below the candidate is matched in any letter case: /games/set finds
        // /games/set/DATA/ModInfo.dat, but the candidate itself must be spelled exactly.
        return std::filesystem::exists(resolveDataPath(root, kDataDirectoryMarker), ec);
    } catch (const FileError&) {
        return false;
    }
}

std::string programFolder() {
    std::error_code error;
    // On Linux this link names the running program file, however it was started.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path().string() + "/";
}

std::string currentDirectory() {
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    return error ? std::string() : cwd.string();
}

std::string findEditorDataDirectory(const DataDirectorySearch& search) {
    const auto hasLandscape = [&](const std::string& path) {
        return search.exists && search.exists(path + std::string(kEditorDataDirectoryMarker));
    };
    // Without an input box, or when the player cancels, the proposal itself is the result. An
    // answer is taken as it is, without a test for the marker.
    const auto ask = [&](const std::string& proposal) {
        if (!search.askPath) return proposal;
        std::optional<std::string> answer =
            search.askPath(kEditorDataDirectoryTitle, kEditorDataDirectoryPrompt, proposal);
        return answer ? std::move(*answer) : proposal;
    };
    std::string path = search.currentDirectory;
    if (!hasLandscape(path)) {
        std::string folder = search.programFolder;
        // The program folder arrives with its separator; it is cut before the marker is appended,
        // unless it is the root.
        if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
        std::string argument = search.arguments.empty() ? std::string() : search.arguments.front();
        std::replace(argument.begin(), argument.end(), '*', ' ');
        const std::string installed = installedDataDirectory(search.programFolder);
        const std::string levelSet = levelDataSet(search, hasLandscape);
        if (hasLandscape(folder)) {
            // The arguments are tested for emptiness first, since an empty text plus the marker
            // would ask for /landscape at the file system root.
            path = folder;
        } else if (!search.arguments.empty() && hasLandscape(argument)) {
            path = argument;
        } else if (!levelSet.empty()) {
            path = levelSet;
        } else if (!installed.empty() && hasLandscape(installed)) {
            path = installed;
        } else {
            path = ask(search.currentDirectory);
        }
    }
    if (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

std::string findGameDataDirectory(const DataDirectorySearch& search) {
    // A first argument replaces the current directory altogether; if it lacks the marker, the
    // current directory is not tried afterwards.
    std::string path = search.arguments.empty() ? search.currentDirectory : search.arguments.front();
    std::replace(path.begin(), path.end(), '*', ' ');

    // The program folder is taken over before it is tested. If the installed set fails too, it
    // remains as the proposal for the input box, or as the result when there is none.
    if (!hasMarker(search, path)) path = search.programFolder;
    if (!hasMarker(search, path)) {
        const std::string installed = installedDataDirectory(search.programFolder);
        if (!installed.empty() && hasMarker(search, installed)) path = installed;
    }
    if (!hasMarker(search, path) && search.askPath) {
        if (auto answer = search.askPath(kDataDirectoryNotFoundTitle, kDataDirectoryPrompt, path))
            path = std::move(*answer);
    }

    // This also cuts the separator that a path taken from programFolder still carries.
    if (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    return path;
}

std::string findDataDirectory(DataDirectoryKind kind, std::vector<std::string> arguments,
                              const DataDirectoryInputBox& inputBox) {
    DataDirectorySearch search;
    search.arguments = std::move(arguments);
    search.currentDirectory = currentDirectory();
    search.programFolder = programFolder();
    // askPath stays unset without an input box, which is how both searches know not to ask.
    if (inputBox) {
        // The box is captured by reference; that holds because search is used up before this
        // function returns.
        search.askPath = [&inputBox](std::string_view title, std::string_view prompt,
                                     std::string_view proposal) -> std::optional<std::string> {
            // Only the proposal is a path and needs converting; title and prompt pass through
            // unchanged.
            const std::optional<std::string> answer = inputBox(title, prompt, text::utf8ToCp1252(proposal));
            if (!answer) return std::nullopt;
            return text::cp1252ToUtf8(*answer);
        };
    }
    if (kind == DataDirectoryKind::Editor) {
        // The editor's marker must be a directory, spelled exactly; a file named landscape does
        // not count. A failed check reads as not found.
        search.exists = [](const std::string& path) {
            std::error_code error;
            return std::filesystem::is_directory(path, error);
        };
        return findEditorDataDirectory(search);
    }
    search.exists = gameDataMarkerExists;
    return findGameDataDirectory(search);
}

} // namespace vallorn
