// SPDX-License-Identifier: GPL-2.0-or-later
// Telling whether a file may have changed since it was read, without reading
// it again: a prepared picture is kept from one game to the next while its
// file's stamp stays the same.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vallorn {

// A point in time as the file system gives it: seconds and nanoseconds since
// 1970, kept apart so that no date, however odd, overflows a sum.
struct FileTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    friend constexpr bool operator==(const FileTime&, const FileTime&) = default;
};

// The current time of the clock the file system stamps files with.
FileTime systemFileTime();

// Which file a path leads to and its size, modification and status change
// times. A write changes the times; a replacement by another file (a rename
// over it) changes the file's identity too.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    FileTime modified;
    FileTime changed;
    friend constexpr bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file a path leads to (following symbolic links); nothing
// when it cannot be looked at.
std::optional<FileStamp> fileStamp(const std::filesystem::path& path);

// The stamp of a file when it proves the contents: taken before the file is
// read, an equal stamp later means the same contents. Nothing when the file
// cannot be looked at or changed too recently at `now`: file times advance in
// steps of the system's clock tick (whole seconds on some file systems), so a
// second write within the tick of the first, of the same size, would leave
// the stamp as it was.
std::optional<FileStamp> settledFileStamp(const std::filesystem::path& path, FileTime now);

} // namespace vallorn
