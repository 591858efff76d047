// SPDX-License-Identifier: GPL-2.0-or-later
#include "apps/window_start.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vallorn::apps {
namespace {

// Runs missingDisplay over a table of platform names and display variables and compares the
// variable it reports as missing, nullopt for none. A null pointer stands for an unset variable,
// and an empty one counts as missing too.
struct DisplayCase {
    const char* platform;
    const char* display;
    const char* wayland;
    std::optional<std::string> missing;
};

TEST(WindowStart, NamesTheMissingDisplayOnlyWhereThePlatformNeedsOne) {
    // Without a platform name either variable will do, but a named "xcb" is not content with a
    // Wayland display. In a list one usable entry is enough: "xcb;offscreen" passes with nothing
    // set.
    const DisplayCase cases[] = {
        {"", nullptr, nullptr, "DISPLAY"},
        {"", "", "", "DISPLAY"},
        {"", ":0", nullptr, std::nullopt},
        {"", nullptr, "wayland-0", std::nullopt},
        {"xcb", nullptr, nullptr, "DISPLAY"},
        {"xcb", nullptr, "wayland-0", "DISPLAY"},
        {"xcb:nograb", ":1", nullptr, std::nullopt},
        {"wayland", ":0", nullptr, "WAYLAND_DISPLAY"},
        {"wayland-egl", nullptr, "wayland-0", std::nullopt},
        {"wayland;xcb", ":0", nullptr, std::nullopt},
        {"wayland;xcb", nullptr, nullptr, "DISPLAY"},
        {"offscreen", nullptr, nullptr, std::nullopt},
        {"minimal", nullptr, nullptr, std::nullopt},
        {"xcb;offscreen", nullptr, nullptr, std::nullopt},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(missingDisplay(c.platform, c.display, c.wayland), c.missing)
            << "platform '" << c.platform << "', DISPLAY " << (c.display ? c.display : "unset")
            << ", WAYLAND_DISPLAY " << (c.wayland ? c.wayland : "unset");
}

} // namespace
} // namespace vallorn::apps
