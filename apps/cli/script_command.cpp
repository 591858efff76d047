// vallorn-cli script: not built yet.
#include "apps/cli/commands.h"

#include <cstdio>

namespace vallorn::cli {

int runScript(const std::vector<std::string>&) {
    std::fputs("vallorn-cli script: noch nicht verfuegbar\n", stderr);
    return 2;
}

} // namespace vallorn::cli
