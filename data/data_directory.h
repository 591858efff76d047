// SPDX-License-Identifier: GPL-2.0-or-later
// Finding the game data directory at start-up. The inputs the host provides
// (command line, folders, file existence, the input box) are passed in, so the
// search itself is a plain function.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn {

struct DataDirectorySearch {
    std::vector<std::string> arguments; // command-line parameters, program name excluded
    std::string currentDirectory;
    std::string programFolder; // the program file's folder, with its trailing separator
    std::function<bool(const std::string& path)> exists;
    // The platform's input box: title, prompt, default answer. nullopt when cancelled.
    std::function<std::optional<std::string>(std::string_view title, std::string_view prompt,
                                             std::string_view defaultAnswer)>
        askPath;
};

inline constexpr std::string_view kDataDirectoryNotFoundTitle = "Dateien wurden nicht gefunden";
inline constexpr std::string_view kDataDirectoryPrompt = "Bitte Verzeichnis der Spiel Dateien eingeben";

// The file whose presence marks a folder as a game data directory, appended to
// the candidate path as it stands.
inline constexpr std::string_view kDataDirectoryMarker = "/data/modinfo.dat";

// The host's existence check for DataDirectorySearch::exists: a path ending in
// kDataDirectoryMarker counts when the marker file is there in any letter case
// (data sets copied from Windows keep their spelling); other paths are checked
// as they stand.
bool gameDataMarkerExists(const std::string& path);

// The folder the running program file lies in, with a trailing "/" ("" when
// the system does not tell), and the current directory ("" likewise).
std::string programFolder();
std::string currentDirectory();

// Where an installed program finds the data set installed with it: the
// program lies in <prefix>/bin, the data set in <prefix>/share/vallorn. The
// path is relative to the program's folder, so an installation moved as a
// whole (or unpacked below DESTDIR) still finds its data set.
std::string installedDataDirectory(std::string_view programFolder);

// Whether dataDirectory is the data set installed with the program in
// programFolder. Such a data set lies in a system folder the player cannot
// write to, so his own files go to playerDirectory() instead.
bool isInstalledDataDirectory(const std::string& dataDirectory, std::string_view programFolder);

// The folder for a player's own files (saved games, options) while he plays
// the installed data set: $XDG_DATA_HOME/vallorn, or $HOME/.local/share/vallorn
// when XDG_DATA_HOME is unset, empty or not absolute. The values are passed
// in (nullptr for an unset variable). FileError when neither gives a folder.
std::string playerDirectory(const char* xdgDataHome, const char* home);
// The same for this process's XDG_DATA_HOME and HOME.
std::string playerDirectory();

// The folder of a player's options (options.dat) while he plays the
// installed data set: $XDG_CONFIG_HOME/vallorn, or $HOME/.config/vallorn when
// XDG_CONFIG_HOME is unset, empty or not absolute. FileError when neither
// gives a folder.
std::string configDirectory(const char* xdgConfigHome, const char* home);
// The same for this process's XDG_CONFIG_HOME and HOME.
std::string configDirectory();

// The editor's search: the current directory; then the program's folder;
// each counts when it has a subfolder "landscape". Then, with arguments,
// the first one ("*" standing for a blank) when it has that subfolder; a
// first argument ending in ".lev" instead names the data set the level lies
// in: its folder, or the one above its "levels" folder. Then
// the installed data set when it has that subfolder. Then the player's
// answer (the current directory when he cancels). One trailing separator is
// removed.
inline constexpr std::string_view kEditorDataDirectoryTitle = "Verzeichnis nicht gefunden";
inline constexpr std::string_view kEditorDataDirectoryPrompt = "Bitte Pfad der Spieldateien eingeben";
inline constexpr std::string_view kEditorDataDirectoryMarker = "/landscape";
std::string findEditorDataDirectory(const DataDirectorySearch& search);

// The current directory, or the first parameter ("*" standing for a blank);
// then the program's folder when the marker file is missing; then the
// installed data set when it has the marker; then the player's answer (the
// program's folder proposed). One trailing "\" or "/" is removed, except
// from a path that is only that separator (the file system root). Nothing
// checks the final answer: a wrong path shows when the first file is read.
std::string findGameDataDirectory(const DataDirectorySearch& search);

// What a program looks for: the game and the command-line tools a folder
// with the marker file, the editor one with a "landscape" subfolder.
enum class DataDirectoryKind { Game, Editor };

// The platform's input box, which speaks CP1252: title, prompt, proposal;
// nullopt when cancelled.
using DataDirectoryInputBox = std::function<std::optional<std::string>(
    std::string_view title, std::string_view prompt, std::string_view proposal)>;

// The search as a program runs it at start-up, in the order of
// findGameDataDirectory or findEditorDataDirectory: this process's current
// directory and program folder, the files on disk (the game's marker in any
// letter case, gameDataMarkerExists), the given command-line arguments, and
// the input box, whose CP1252 texts are turned into the file system's UTF-8
// and back. Without an input box nothing is asked.
std::string findDataDirectory(DataDirectoryKind kind, std::vector<std::string> arguments,
                              const DataDirectoryInputBox& inputBox);

} // namespace vallorn
