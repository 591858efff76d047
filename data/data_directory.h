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

// The editor's search: the current directory; then the program's folder;
// each counts when it has a subfolder "landscape". Then, without arguments,
// the player's answer (the current directory when he cancels); with
// arguments the first one ("*" standing for a blank) when it has that
// subfolder, else the player's answer. One trailing separator is removed.
inline constexpr std::string_view kEditorDataDirectoryTitle = "Verzeichnis nicht gefunden";
inline constexpr std::string_view kEditorDataDirectoryPrompt = "Bitte Pfad der Spieldateien eingeben";
inline constexpr std::string_view kEditorDataDirectoryMarker = "/landscape";
std::string findEditorDataDirectory(const DataDirectorySearch& search);

// The current directory, or the first parameter ("*" standing for a blank);
// then the program's folder when the marker file is missing; then the player's
// answer. One trailing "\" or "/" is removed, except from a path that is only
// that separator (the file system root). Nothing checks the final answer: a
// wrong path shows when the first file is read.
std::string findGameDataDirectory(const DataDirectorySearch& search);

} // namespace vallorn
