// SPDX-License-Identifier: GPL-2.0-or-later
// What the harnesses that hand a file to the programs share: writing the
// input as the whole file, without a partial write passing unnoticed.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace vallorn::fuzz {

// Replaces `file` by the input's bytes; a failure ends the harness (abort),
// since an input that did not reach the program tests nothing.
inline void writeInputFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) std::abort();
}

} // namespace vallorn::fuzz
