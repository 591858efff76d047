// SPDX-License-Identifier: GPL-2.0-or-later
// Shared pieces of the art generator: the two reserved colours of every
// picture, the hex shape of a map cell, a tileable noise, and the step that
// turns a painted picture into a game picture with exact reserved colours.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <cstdint>

namespace artgen {

// Bottom-right pixel of tiles and figures: never drawn.
inline constexpr QRgb transparentColour = 0xFFFF00FF; // 255, 0, 255
// Pixel left of it in figures: drawn in the owner's colour.
inline constexpr QRgb keyColour = 0xFF00FF00; // 0, 255, 0
// What painters fill owner-coloured areas with (unantialiased); becomes the
// key colour when the picture is finished. An odd grey nothing else uses.
inline constexpr QRgb ownerPlaceholder = 0xFF837F81; // 131, 127, 129
// The heraldic colour of the large pictures, which show no owner.
inline const QColor heraldicRed{178, 34, 40};

// Tile cell of the data set: 30 x 30, hex rows 15 apart, columns 40 apart.
inline constexpr int cellSize = 30;

// Whether pixel (x, y) of a 30 x 30 cell belongs to its hex. Decided at the
// pixel centre; the hex (10,0) (20,0) (30,15) (20,30) (10,30) (0,15) tiles the
// plane with the map's cell offsets, and no pixel centre lies on an edge, so
// every map pixel belongs to exactly one hex.
bool insideHex(int x, int y);
QPainterPath hexPath(double offsetY = 0);

// Value noise in 0..1 that repeats with the hex lattice (20, 15) and (0, 30),
// so a texture sampled at cell pixel coordinates joins seamlessly with the
// same texture in every neighbouring cell. `scale` is the number of noise
// cells per lattice period.
double latticeNoise(double x, double y, int scale, std::uint32_t seed);

// Small deterministic random numbers (the same pictures on every machine).
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 1013904223u) {}
    std::uint32_t next();
    double unit() { return (next() >> 8) / double(1 << 24); }
    int range(int lo, int hi) { return lo + int(next() % std::uint32_t(hi - lo + 1)); }

  private:
    std::uint32_t state_;
};

QColor mix(const QColor& a, const QColor& b, double t);
QColor shade(const QColor& c, double factor);

// Turns a painted ARGB picture into a game picture: pixels less than half
// covered become the transparent colour, owner placeholder pixels the key
// colour, and any other pixel that happens to equal a reserved colour is
// moved by one step of green so it cannot be mistaken for one. The
// bottom-right pixel is set to the transparent colour and, with a key, the
// pixel left of it to the key colour.
QImage finishSprite(const QImage& painted, bool withKey);

// Checks that the reserved colours appear only where intended; returns an
// error text or an empty string.
QString checkReservedColours(const QImage& picture, bool withKey);

// Writes a 24-bit uncompressed BMP (BI_RGB, bottom-up rows). Returns false on
// a write error.
bool writeBmp24(const QImage& image, const QString& path);

} // namespace artgen
