// vallorn-cli render: not built yet.
#include "apps/cli/commands.h"

#include <cstdio>

namespace vallorn::cli {

int runRender(const std::vector<std::string>&) {
    std::fputs("vallorn-cli render: noch nicht verfuegbar\n", stderr);
    return 2;
}

} // namespace vallorn::cli
