// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the start-up files of a game data set into GameTables, in the
// order the game's start-up runs them. The steps are separate so that the
// start-up can update its screen between them; each throws FileError naming
// the file that cannot be read and leaves everything loaded before it as it is.
#pragma once

#include "data/game_tables.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace vallorn {

struct StartupFile {
    std::string_view relativeName;
    LineStore GameTables::*store;
};

// The tables' files below the data folder, as the start-up reads them.
namespace tablefile {
inline constexpr std::string_view kUniconf = "\\data\\uniconf.dat";
inline constexpr std::string_view kTecno = "\\data\\tecno.dat";
inline constexpr std::string_view kTechnodc = "\\data\\technodc.dat";
inline constexpr std::string_view kCitytec = "\\data\\citytec.dat";
inline constexpr std::string_view kMengen = "\\data\\mengen.dat";
inline constexpr std::string_view kFiguresConfig = "\\figures\\config.dat";
inline constexpr std::string_view kObjectsConfig = "\\figures\\config-objects.dat";
inline constexpr std::string_view kLandscapeConfig = "\\landscape\\config.dat";
inline constexpr std::string_view kPalette = "\\landscape\\index.idx";
inline constexpr std::string_view kOptions = "\\options.dat";
inline constexpr std::string_view kObjectSettings = "\\data\\objsettings.dat";
inline constexpr std::string_view kAdvantages = "\\figures\\army-advantages.dat";
} // namespace tablefile

// A file's name as a message shows it: without the leading "\\"
// ("figures\\config.dat").
constexpr std::string_view shownFileName(std::string_view relativeName) {
    return relativeName.substr(relativeName.starts_with('\\') ? 1 : 0);
}

// Step 1: the data set's description and the menu picture index.
inline constexpr std::array<StartupFile, 2> kInfoFiles{{
    {"\\data\\modinfo.dat", &GameTables::modinfo},
    {"\\menue\\medata.dat", &GameTables::menugraph},
}};

// Step 2: working folders, created in this order when missing.
inline constexpr std::array<std::string_view, 4> kWorkingFolders{"sounds", "savedgames", "levels",
                                                                 "campaign"};

// Step 3: the tables, in load order.
inline constexpr std::array<StartupFile, 11> kTableFiles{{
    {tablefile::kUniconf, &GameTables::uniconf},
    {tablefile::kTecno, &GameTables::tecno},
    {tablefile::kTechnodc, &GameTables::technodc},
    {tablefile::kCitytec, &GameTables::citytec},
    {tablefile::kMengen, &GameTables::mengen},
    {tablefile::kFiguresConfig, &GameTables::figuresconfig},
    {tablefile::kObjectsConfig, &GameTables::objconfig},
    {tablefile::kLandscapeConfig, &GameTables::landconfig},
    {tablefile::kPalette, &GameTables::landindex},
    {tablefile::kOptions, &GameTables::options},
    {tablefile::kObjectSettings, &GameTables::obset},
}};

// Read last, and only when present: without it no advantages apply.
inline constexpr StartupFile kAdvantagesFile{tablefile::kAdvantages, &GameTables::armad};

// Reads one file below root into its line store (FileError when unreadable).
void loadStartupFile(GameTables& tables, const std::filesystem::path& root, const StartupFile& file);

void loadInfoFiles(GameTables& tables, const std::filesystem::path& root);
// FileError when a folder cannot be created.
void createWorkingFolders(const std::filesystem::path& root);
// What loadTables found missing that the start-up makes good.
struct TablesLoaded {
    // There was no options.dat: `options` holds defaultOptions(), which the
    // start-up writes and tells the player about.
    bool defaultOptions = false;
};
// All of kTableFiles in order, then the advantage table when it exists. A
// missing options.dat (no file of that name at all) is no error: the defaults
// take its place. Any other file, or an options.dat that is there but cannot
// be read, throws FileError.
TablesLoaded loadTables(GameTables& tables, const std::filesystem::path& root);
// Returns whether the file was there (and so was read).
bool loadAdvantagesIfPresent(GameTables& tables, const std::filesystem::path& root);

// The three steps in order.
TablesLoaded loadStartupFiles(GameTables& tables, const std::filesystem::path& root);

} // namespace vallorn
