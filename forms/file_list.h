// Reading a folder for a file list box.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::forms {

// Whether name matches the mask ("*.lev", "spiel?.sav"; several masks separated
// by ";"), ignoring ASCII letter case as the Windows file system did.
bool matchesFileMask(std::string_view name, std::string_view mask);

// The names (CP1252) of the regular files in directory that match mask,
// sorted without regard to case; none when the directory cannot be read.
std::vector<std::string> listMatchingFiles(const std::filesystem::path& directory, std::string_view mask);

} // namespace vallorn::forms
