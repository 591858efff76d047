// SPDX-License-Identifier: GPL-2.0-or-later
// Menu shortcut texts as the forms write them ("F2", "Ctrl+S", also the
// German "Strg+S", "Umsch+Entf") as Qt key sequences.
#pragma once

#include <QKeySequence>

#include <string_view>

namespace vallorn::qtview {

// An empty sequence for an empty or unknown text.
QKeySequence toKeySequence(std::string_view shortcut);

} // namespace vallorn::qtview
