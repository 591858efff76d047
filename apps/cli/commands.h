// SPDX-License-Identifier: GPL-2.0-or-later
// The sub-commands of vallorn-cli; each returns the process exit status.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vallorn::cli {

int runScript(const std::vector<std::string>& args);
int runRender(const std::vector<std::string>& args);
int runSimulate(const std::vector<std::string>& args);
int runCheck(const std::vector<std::string>& args);
int runCheckData(const std::vector<std::string>& args);

// Whether the arguments ask for the sub-command's help (-h or --help, before
// any "--"); the sub-command then prints its usage on standard output and
// ends with status 0.
bool wantsHelp(const std::vector<std::string>& args);

// The game data directory as the game finds it without asking: the current
// directory, then the program's folder; nullopt when neither holds a data set.
std::optional<std::filesystem::path> findDataDirectory();

} // namespace vallorn::cli
