// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop icons of the game and the editor: a gold-rimmed hex of the
// map with a castle tower (vallorn) or a quill over a hex grid (konstrukt),
// drawn as vector shapes so that every size of the icon theme is sharp.
#pragma once

#include <QImage>
#include <QString>

#include <array>

namespace artgen {

// The sizes of the hicolor icon theme's "apps" folders we fill.
inline constexpr std::array<int, 8> iconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// name is "vallorn" or "konstrukt"; size in pixels (square, transparent
// outside the hex).
QImage paintIcon(const QString& name, int size);

} // namespace artgen
