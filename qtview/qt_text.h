// SPDX-License-Identifier: GPL-2.0-or-later
// Where the core's values become Qt's: CP1252 texts become Unicode only here,
// 0x00BBGGRR colours become QColor, a Bitmap becomes a QImage.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace vallorn {
class Bitmap;
}

namespace vallorn::qtview {

QString toQString(std::string_view cp1252);
// Characters without a CP1252 byte become '?'.
std::string toCp1252(const QString& text);

// An invalid QColor for the platform's usual colour (forms::kDefaultColor).
QColor toQColor(std::uint32_t color);
std::uint32_t fromQColor(const QColor& color);

// A copy of the picture (24-bit RGB); a null image for an empty picture.
QImage toQImage(const Bitmap& picture);
// The picture's own pixels seen as a read-only image, no copy: valid only
// while the picture is neither changed in size nor destroyed, so it is made
// anew for every paint. A null image for an empty picture.
QImage wrapPicture(const Bitmap& picture);

} // namespace vallorn::qtview
