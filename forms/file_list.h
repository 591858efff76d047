// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a folder for a file list box.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::forms {

// File names cross between the file system, whose names are UTF-8, and the
// programs' CP1252 texts only through these two.
// The name of the path's last component as a CP1252 text.
std::string fileNameText(const std::filesystem::path& path);
// A CP1252 file name (or relative name) as a path of the file system.
std::filesystem::path fileNamePath(std::string_view cp1252Name);

// Whether name matches the mask ("*.lev", "spiel?.sav"; several masks separated
// by ";"), ignoring ASCII letter case as the Windows file system did.
bool matchesFileMask(std::string_view name, std::string_view mask);

// The names (CP1252) of the regular files in directory that match mask,
// sorted without regard to case; none when the directory cannot be read.
std::vector<std::string> listMatchingFiles(const std::filesystem::path& directory, std::string_view mask);

} // namespace vallorn::forms
