// SPDX-License-Identifier: GPL-2.0-or-later
// File stamps from stat(2).
#include "graphics/file_stamp.h"

#include <sys/stat.h>
#include <time.h>

namespace vallorn {

namespace {
// A change this many seconds or less before now may still share its time
// stamp with a later write: larger than the coarsest step of the file systems
// a data set lives on (two seconds on FAT).
constexpr std::int64_t kSettleSeconds = 3;

FileTime fileTime(const timespec& t) {
    return {static_cast<std::int64_t>(t.tv_sec), static_cast<std::int64_t>(t.tv_nsec)};
}
} // namespace

FileTime systemFileTime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return fileTime(now);
}

std::optional<FileStamp> fileStamp(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size), fileTime(info.st_mtim), fileTime(info.st_ctim)};
}

std::optional<FileStamp> settledFileStamp(const std::filesystem::path& path, FileTime now) {
    std::optional<FileStamp> stamp = fileStamp(path);
    // The status change time moves with every write and every change of the
    // other times, and cannot be set back; a time ahead of now (a clock set
    // back, a file from another machine) is not settled either.
    if (stamp && stamp->changed.seconds >= now.seconds - kSettleSeconds) return std::nullopt;
    return stamp;
}

} // namespace vallorn
