// SPDX-License-Identifier: GPL-2.0-or-later
// Operating-system answers for the platform services.
#include "platform/os_platform.h"

#include "text/errors.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <thread>

namespace vallorn::platform {

// Answers disk space, date, clock and sleep through the C++ standard library. The date path turns
// the wall clock into seconds and formats them as a local day, while clockMilliseconds reads the
// steady clock, so its values only serve to measure intervals. The random source starts from the
// low 32 bits of the wall clock's tick count.
OsPlatform::OsPlatform()
    : random_(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

std::uint64_t OsPlatform::freeDiskSpace(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports failure without throwing, so callers see only FileError for
    // it.
    const std::filesystem::space_info info = std::filesystem::space(path, error);
    if (error) throw FileError("Freier Speicher von " + path.string() + " nicht lesbar: " + error.message());
    return info.available;
}

std::string germanShortDate(std::int64_t secondsSinceEpoch) {
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&time, &local);
    char buffer[48];
    // tm_mon counts from 0 and tm_year from 1900: 24, 11 and 104 give "24.12.2004".
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900);
    return buffer;
}

std::string OsPlatform::today() {
    const auto now = std::chrono::system_clock::now();
    return germanShortDate(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
}

std::int64_t OsPlatform::clockMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void OsPlatform::sleepMilliseconds(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace vallorn::platform
