// SPDX-License-Identifier: GPL-2.0-or-later
// What the window programs do with their command line before they create
// their QApplication: --help and --version print and end the program, and a
// missing display ends it with one German line instead of Qt's abort.
#pragma once

#include <optional>
#include <string>

namespace vallorn::apps {

struct WindowProgramTexts {
    const char* program; // the program's name, as in its messages
    const char* help;    // the whole --help text, UTF-8
    const char* needs;   // the end of the missing-display line, UTF-8
};

// The environment variable whose absence keeps the platform plugin from
// finding a display ("DISPLAY", "WAYLAND_DISPLAY"), or nullopt when the
// display is there or the platform needs none (offscreen, minimal, vnc, ...).
// platform is the -platform argument or else QT_QPA_PLATFORM (empty: Qt's
// default, which on Linux is X11 or Wayland); a ';'-separated list of
// platforms needs a display for any of them.
std::optional<std::string> missingDisplay(const std::string& platform, const char* display,
                                          const char* waylandDisplay);

// The exit status when the program ends before its windows (after --help,
// --version or without a display), nullopt when it goes on.
std::optional<int> startBeforeWindows(int argc, char** argv, const WindowProgramTexts& texts);

} // namespace vallorn::apps
