// The sub-commands of vallorn-cli; each returns the process exit status.
#pragma once

#include <string>
#include <vector>

namespace vallorn::cli {

int runScript(const std::vector<std::string>& args);
int runRender(const std::vector<std::string>& args);
int runSimulate(const std::vector<std::string>& args);

} // namespace vallorn::cli
