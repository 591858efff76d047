// SPDX-License-Identifier: GPL-2.0-or-later
#include "apps/window_start.h"

#include "apps/standard_output.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vallorn::apps {
namespace {

bool isSet(const char* variable) {
    return variable != nullptr && *variable != '\0';
}

// The platform Qt will load: the -platform (or --platform) argument wins
// over QT_QPA_PLATFORM, as in Qt itself.
std::string chosenPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == "-platform" || arg == "--platform") return argv[i + 1];
    }
    const char* variable = std::getenv("QT_QPA_PLATFORM");
    return variable != nullptr ? variable : "";
}

} // namespace

std::optional<std::string> missingDisplay(const std::string& platform, const char* display,
                                          const char* waylandDisplay) {
    bool wantsX11 = platform.empty();
    bool wantsWayland = platform.empty();
    std::size_t start = 0;
    while (start <= platform.size() && !platform.empty()) {
        const std::size_t end = std::min(platform.find(';', start), platform.size());
        // A platform may carry its options after a colon (xcb:nograb).
        std::string name = platform.substr(start, end - start);
        name = name.substr(0, name.find(':'));
        if (name == "xcb")
            wantsX11 = true;
        else if (name.starts_with("wayland"))
            wantsWayland = true;
        else if (!name.empty())
            return std::nullopt; // a platform that draws without a display server
        start = end + 1;
    }
    if (wantsX11 && isSet(display)) return std::nullopt;
    if (wantsWayland && isSet(waylandDisplay)) return std::nullopt;
    if (!wantsX11 && !wantsWayland) return std::nullopt;
    return wantsX11 ? "DISPLAY" : "WAYLAND_DISPLAY";
}

std::optional<int> startBeforeWindows(int argc, char** argv, const WindowProgramTexts& texts) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // "-platform NAME" and Qt's other one-dash options stay whole words, so
    // their letters never read as -h; they are unknown here and left to Qt.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    (void)parser.parse(arguments); // unknown options are Qt's or the program's
    if (parser.isSet(help)) {
        std::fputs(texts.help, stdout);
        return finishStandardOutput(texts.program, 0);
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", texts.program, VALLORN_VERSION);
        return finishStandardOutput(texts.program, 0);
    }
    const std::optional<std::string> missing =
        missingDisplay(chosenPlatform(argc, argv), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
    if (missing) {
        std::fprintf(stderr, "%s: keine Anzeige gefunden (%s ist nicht gesetzt); %s\n", texts.program,
                     missing->c_str(), texts.needs);
        return 1;
    }
    return std::nullopt;
}

} // namespace vallorn::apps
