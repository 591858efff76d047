// SPDX-License-Identifier: GPL-2.0-or-later
// What the game tells the player about the free space on the drive of its
// data directory, decided once at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vallorn {

enum class DiskSpaceNotice {
    None,    // enough room
    Info,    // below 16 MB: screenshots may fail, saved games still fit
    Warning, // below 200 KB: autosave is switched off, pre-rendered maps are not saved
};

struct DiskSpaceDecision {
    DiskSpaceNotice notice = DiskSpaceNotice::None;
    std::string message; // CP1252, empty for None
};

inline constexpr std::int64_t kDiskSpaceInfoLimit = 16777216;
inline constexpr std::int64_t kDiskSpaceWarningLimit = 204800;

// freeBytes of the drive; the message names the drive by the first character
// of dataDirectory (its drive letter on Windows).
DiskSpaceDecision decideDiskSpace(std::int64_t freeBytes, std::string_view dataDirectory);

} // namespace vallorn
