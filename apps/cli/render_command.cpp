// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn-cli render LEVEL [--data DIR] --out FILE.png [--figures] [--editor]:
// writes the map picture of a level file or saved game as a PNG file.
#include "apps/cli/commands.h"

#include "data/data_directory.h"
#include "data/startup_files.h"
#include "graphics/level_picture.h"
#include "text/cp1252.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

namespace vallorn::cli {
namespace {

namespace fs = std::filesystem;

struct RenderArguments {
    fs::path level;
    // Stays empty unless --data is given; runRender then searches for the directory itself.
    std::optional<fs::path> data;
    fs::path out;
    bool figures = false;
    bool editor = false;
};

constexpr const char* usageText =
    "Aufruf: vallorn-cli render LEVEL [--data DIR] --out DATEI.png [--figures] [--editor]\n"
    "  LEVEL      Level (.lev) oder Spielstand (.sav)\n"
    "  --data     Spieldatenverzeichnis (sonst wie das Spiel: aktuelles Verzeichnis,\n"
    "             dann der Ordner des Programms)\n"
    "  --out      die zu schreibende PNG-Datei (Name endet auf .png)\n"
    "  --figures  Geb\xC3\xA4ude und Truppen mitzeichnen\n"
    "  --editor   Hintergrund und Rahmen des Editors\n";

// Whether the name of the file to write ends in ".png", in any letter case,
// with a name in front: the command writes PNG data only, and a picture
// named "map.jpg" would be a PNG file under a false name.
bool namesPngFile(const fs::path& out) {
    const std::string name = text::lowerAscii(out.filename().string());
    return name.size() > 4 && text::endsWith(name, ".png");
}

// Returns the status so that callers can write "return fail(...)". The text must already be UTF-8,
// as it is printed unconverted.
int fail(const std::string& messageUtf8) {
    std::cerr << "vallorn-cli render: " << messageUtf8 << "\n";
    return 1;
}

// nullopt (after printing why) when the arguments are not usable.
std::optional<RenderArguments> parse(const std::vector<std::string>& args) {
    RenderArguments parsed;
    bool haveLevel = false;
    bool haveOut = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--figures") {
            parsed.figures = true;
        } else if (arg == "--editor") {
            parsed.editor = true;
        } else if (arg == "--data" && hasValue) {
            parsed.data = fs::path(args[++i]);
        } else if (arg == "--out" && hasValue) {
            parsed.out = fs::path(args[++i]);
            haveOut = true;
        } else if (!arg.empty() && arg[0] != '-' && !haveLevel) {
            parsed.level = fs::path(arg);
            haveLevel = true;
        } else {
            std::cerr << "vallorn-cli render: unbekanntes oder unvollst\xC3\xA4ndiges Argument '" << arg
                      << "' (unknown or incomplete argument)\n"
                      << usageText;
            return std::nullopt;
        }
    }
    if (!haveLevel || !haveOut) {
        std::cerr << usageText;
        return std::nullopt;
    }
    if (!namesPngFile(parsed.out)) {
        std::cerr << "vallorn-cli render: die Datei nach --out muss auf .png enden: '" << parsed.out.string()
                  << "' (the file after --out must end in .png)\n"
                  << usageText;
        return std::nullopt;
    }
    return parsed;
}

} // namespace

// The game's own search without the input box: current directory, then the
// program's folder, then the installed data set. nullopt when none holds one.
std::optional<fs::path> findDataDirectory() {
    const std::string found = vallorn::findDataDirectory(DataDirectoryKind::Game, {}, {});
    if (!gameDataMarkerExists(found + std::string(kDataDirectoryMarker))) return std::nullopt;
    return fs::path(found);
}

namespace {

// Loads the entries of kTableFiles that belong to one member of GameTables, picked by a pointer to
// member. If no entry matches, the table stays as it was, without an error.
void loadTable(GameTables& tables, const fs::path& root, LineStore GameTables::*store) {
    for (const StartupFile& file : kTableFiles)
        if (file.store == store) loadStartupFile(tables, root, file);
}

} // namespace

int runRender(const std::vector<std::string>& args) {
    if (wantsHelp(args)) {
        std::cout << usageText;
        return 0;
    }
    const std::optional<RenderArguments> parsed = parse(args);
    if (!parsed) return 2; // a usage error, as in every sub-command
    std::optional<fs::path> dataRoot = parsed->data;
    if (!dataRoot) dataRoot = findDataDirectory();
    if (!dataRoot)
        return fail("Spieldatenverzeichnis nicht gefunden, bitte --data DIR angeben "
                    "(game data directory not found, pass --data DIR)");
    std::error_code error;
    if (!fs::is_directory(*dataRoot, error))
        return fail("Spieldatenverzeichnis " + dataRoot->string() +
                    " existiert nicht (no such data directory)");
    try {
        LevelDocument level;
        level.LoadFromFile(parsed->level);
        GameTables tables;
        if (parsed->figures) {
            loadTable(tables, *dataRoot, &GameTables::uniconf);
            loadTable(tables, *dataRoot, &GameTables::figuresconfig);
        }
        LevelPictureOptions options;
        options.background = parsed->editor ? RenderBackground::editor : RenderBackground::game;
        options.figures = parsed->figures;
        const Bitmap picture =
            renderLevelPicture(level, *dataRoot, tables.uniconf, tables.figuresconfig, options);
        savePng(picture, parsed->out);
        std::cout << parsed->out.string() << ": " << picture.width() << " x " << picture.height() << "\n";
        return 0;
    } catch (const std::exception& e) {
        return fail(text::cp1252ToUtf8(e.what()));
    }
}

} // namespace vallorn::cli
