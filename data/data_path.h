// SPDX-License-Identifier: GPL-2.0-or-later
// Turning a file name from a table, a level or the game's own code into a path
// inside the game data directory. Data sets are written on Windows: names use
// "\" (or "/") and any letter case, so they are mapped and looked up here.
#pragma once

#include <filesystem>
#include <string_view>

namespace vallorn {

// Maps a relative name such as "\data\uniconf.dat", "figures\knight.bmp" or
// "menue/back.bmp" to a path below root. One leading separator is the game's
// usual way to write "below the data directory" and is allowed.
//
// Throws FileError when the name could reach outside root: a ".." component,
// a name starting with two separators (a network path), a drive letter or any
// ":" in a component, or a NUL byte.
//
// When the exact path does not exist, each component is looked up in its folder
// ignoring ASCII letter case and the real name is used. When nothing matches,
// the exact-case path is returned, so the caller's open reports the missing file.
std::filesystem::path resolveDataPath(const std::filesystem::path& root, std::string_view relativeName);

} // namespace vallorn
