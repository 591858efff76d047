// SPDX-License-Identifier: GPL-2.0-or-later
// Reserved colours, hex shape, noise and the 24-bit BMP writer of the art generator.
#include "sprite.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace artgen {

// Supplies the geometry, noise and colour arithmetic for painting, and the steps that take a
// painted picture to disk. finishSprite makes each pixel opaque and sets the reserved colours, and
// writeBmp24 then stores three bytes per pixel without alpha. insideHex and hexPath describe the
// same hex, one as a decision per pixel and the other as an outline for QPainter. The noise keeps
// no state, so equal arguments give equal values.
bool insideHex(int x, int y) {
    const double cx = x + 0.5;
    const double cy = y + 0.5;
    if (cy < 0 || cy > cellSize) return false;
    const double d = std::min(cy, cellSize - cy);
    // Each row away from the flat edge widens the hex by 2/3 pixel per side: row 0 has d = 0.5 and
    // keeps x = 10 to 19, row 14 has d = 14.5 and keeps 0 to 29.
    return cx >= 10.0 - 2.0 * d / 3.0 && cx <= 20.0 + 2.0 * d / 3.0;
}

QPainterPath hexPath(double offsetY) {
    QPainterPath path;
    path.moveTo(10, offsetY);
    path.lineTo(20, offsetY);
    path.lineTo(30, offsetY + 15);
    path.lineTo(20, offsetY + 30);
    path.lineTo(10, offsetY + 30);
    path.lineTo(0, offsetY + 15);
    path.closeSubpath();
    return path;
}

namespace {

double hashToUnit(int i, int j, std::uint32_t seed) {
    std::uint32_t h = std::uint32_t(i) * 374761393u + std::uint32_t(j) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// The slope is zero at 0 and 1, so no crease shows where noise cells meet.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

// The remainder of a negative number is negative or zero in C++, so wrap(-1, 3) is (-1 + 3) % 3 =
// 2.
int wrap(int i, int n) {
    return ((i % n) + n) % n;
}

} // namespace

double latticeNoise(double x, double y, int scale, std::uint32_t seed) {
    // Lattice coordinates: (20, 15) -> (1, 0), (0, 30) -> (0, 1).
    const double u = x / 20.0 * scale;
    const double v = (y - 0.75 * x) / 30.0 * scale;
    const int i = int(std::floor(u));
    const int j = int(std::floor(v));
    const double fu = smooth(u - i);
    const double fv = smooth(v - j);
    // Wrapping the corner indices makes the noise repeat: with scale 3, the point (20, 15) has u =
    // 3 and v = 0, and corner 3 reads the same value as corner 0.
    auto at = [&](int a, int b) { return hashToUnit(wrap(a, scale), wrap(b, scale), seed); };
    const double top = at(i, j) * (1 - fu) + at(i + 1, j) * fu;
    const double bottom = at(i, j + 1) * (1 - fu) + at(i + 1, j + 1) * fu;
    return top * (1 - fv) + bottom * fv;
}

// A xorshift step: a zero state would stay zero, and a non-zero state never becomes zero.
std::uint32_t Random::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                  int(a.blue() + (b.blue() - a.blue()) * t));
}

// Clamping matters for factors above 1, as QColor turns invalid when a component exceeds 255.
QColor shade(const QColor& c, double factor) {
    return QColor(std::clamp(int(c.red() * factor), 0, 255), std::clamp(int(c.green() * factor), 0, 255),
                  std::clamp(int(c.blue() * factor), 0, 255));
}

QImage finishSprite(const QImage& painted, bool withKey) {
    const QImage argb = painted.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    const int w = argb.width();
    const int h = argb.height();
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = src[x];
            QRgb c = qRgb(qRed(p), qGreen(p), qBlue(p));
            if (qAlpha(p) < 128) {
                c = transparentColour;
            } else if (c == ownerPlaceholder) {
                c = withKey ? keyColour : heraldicRed.rgb();
            } else if (c == keyColour || c == transparentColour) {
                // So 255, 0, 255 becomes 255, 1, 255, and 0, 255, 0 becomes 0, 254, 0.
                c = qRgb(qRed(c), qGreen(c) == 255 ? 254 : qGreen(c) + 1, qBlue(c));
            }
            dst[x] = c;
        }
    }
    // The markers are written last so that they replace whatever was painted there; a key needs a
    // width of at least 2.
    out.setPixel(w - 1, h - 1, transparentColour);
    if (withKey) out.setPixel(w - 2, h - 1, keyColour);
    return out;
}

QString checkReservedColours(const QImage& picture, bool withKey) {
    const int w = picture.width();
    const int h = picture.height();
    if (QRgb(picture.pixel(w - 1, h - 1)) != transparentColour)
        return QStringLiteral("bottom-right pixel is not the transparent colour");
    if (withKey && QRgb(picture.pixel(w - 2, h - 1)) != keyColour)
        return QStringLiteral("key pixel is not the key colour");
    if (!withKey && QRgb(picture.pixel(w - 2, h - 1)) == keyColour)
        return QStringLiteral("a picture without owner colour holds the key colour");
    return {};
}

bool writeBmp24(const QImage& image, const QString& path) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width();
    const int h = rgb.height();
    // BMP rows are padded to a multiple of four bytes: 30 pixels take 90 bytes and are stored as
    // 92.
    const int rowBytes = (w * 3 + 3) & ~3;
    const std::uint32_t imageBytes = std::uint32_t(rowBytes) * std::uint32_t(h);
    QByteArray data;
    data.reserve(54 + int(imageBytes));
    // Bytes are appended singly, low byte first, so the file doesn't depend on the host's byte
    // order.
    auto put16 = [&](std::uint32_t v) {
        data.append(char(v & 0xFF));
        data.append(char((v >> 8) & 0xFF));
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    data.append("BM", 2);
    put32(54 + imageBytes);
    put32(0);
    put32(54);
    put32(40); // BITMAPINFOHEADER
    put32(std::uint32_t(w));
    put32(std::uint32_t(h));
    put16(1);
    put16(24);
    put32(0); // BI_RGB
    put32(imageBytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            data.append(char(qBlue(line[x])));
            data.append(char(qGreen(line[x])));
            data.append(char(qRed(line[x])));
        }
        for (int pad = w * 3; pad < rowBytes; ++pad)
            data.append('\0');
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(data);
    // An earlier write error makes commit return false, and the target file is replaced only on
    // success.
    return file.commit();
}

} // namespace artgen
