// SPDX-License-Identifier: GPL-2.0-or-later
// CP1252, colour and picture conversion for the view.
#include "qtview/qt_text.h"

#include "forms/control.h"
#include "graphics/bitmap.h"
#include "text/cp1252.h"

#include <cstring>

namespace vallorn::qtview {

QString toQString(std::string_view cp1252) {
    return QString::fromStdString(text::cp1252ToUtf8(cp1252));
}

std::string toCp1252(const QString& text) {
    return text::utf8ToCp1252(text.toStdString());
}

QColor toQColor(std::uint32_t color) {
    if (color > 0xFFFFFFu) return {};
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

std::uint32_t fromQColor(const QColor& color) {
    if (!color.isValid()) return forms::kDefaultColor;
    return static_cast<std::uint32_t>(color.red()) | static_cast<std::uint32_t>(color.green()) << 8 |
           static_cast<std::uint32_t>(color.blue()) << 16;
}

QImage toQImage(const Bitmap& picture) {
    if (picture.empty()) return {};
    QImage image(picture.width(), picture.height(), QImage::Format_RGB888);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * Bitmap::bytesPerPixel;
    // QImage rows are padded to 4 bytes; the Bitmap's are not.
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(image.scanLine(y), picture.row(y), rowBytes);
    return image;
}

QImage wrapPicture(const Bitmap& picture) {
    if (picture.empty()) return {};
    // The const constructor gives an image that never writes into the picture.
    return QImage(picture.row(0), picture.width(), picture.height(),
                  static_cast<qsizetype>(picture.width()) * Bitmap::bytesPerPixel, QImage::Format_RGB888);
}

} // namespace vallorn::qtview
