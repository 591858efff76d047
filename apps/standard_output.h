// SPDX-License-Identifier: GPL-2.0-or-later
// The end of a program that wrote to standard output: a write that failed
// (a full disk, a closed pipe's reader gone, /dev/full) turns a success into
// exit status 1 with one line on standard error, so a script sees the loss.
#pragma once

#include <cstdio>
#include <iostream>

namespace vallorn::apps {

inline int finishStandardOutput(const char* program, int status) {
    std::cout.flush();
    const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (!failed) return status;
    std::fprintf(stderr, "%s: Schreibfehler auf der Standardausgabe\n", program);
    return status == 0 ? 1 : status;
}

} // namespace vallorn::apps
