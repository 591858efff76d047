// SPDX-License-Identifier: GPL-2.0-or-later
// Handler name suffixes of the events.
#include "forms/events.h"

namespace vallorn::forms {

// The spellings are half of a default handler name, so changing one would break the link to
// operations named after it. The switch has no default label, which lets compilers warn when a new
// Event lacks a case. The returned views refer to literals and never expire.
std::string_view eventSuffix(Event event) {
    switch (event) {
    case Event::Click:
        return "Click";
    case Event::DblClick:
        return "DblClick";
    case Event::Change:
        return "Change";
    case Event::MouseDown:
        return "MouseDown";
    case Event::MouseUp:
        return "MouseUp";
    case Event::MouseMove:
        return "MouseMove";
    case Event::KeyPress:
        return "KeyPress";
    case Event::Timer:
        return "Timer";
    case Event::Activate:
        return "Activate";
    case Event::Paint:
        return "Paint";
    case Event::Show:
        return "Show";
    case Event::Hide:
        return "Hide";
    case Event::CloseQuery:
        return "CloseQuery";
    case Event::Close:
        return "Close";
    case Event::Resize:
        return "Resize";
    case Event::Scroll:
        return "Scroll";
    case Event::ToggleFullScreen:
        return "ToggleFullScreen";
    }
    // Reached only by a value that matches no case.
    return "";
}

} // namespace vallorn::forms
