// SPDX-License-Identifier: GPL-2.0-or-later
// Procedural terrain tiles. The ground of each terrain is a texture in map
// coordinates that repeats with the hex lattice, so equal terrains join
// without a visible seam; variants of a terrain share the ground and differ
// in what stands on it. Trees and mountains may rise above the cell.
#include "tiles.h"

#include "sprite.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace artgen {
namespace {

// Paints the terrain tiles in code: paintTiles pairs a two-letter code with a picture that
// makeTile builds from a Ground and an optional decoration. groundAt colours the hex, the
// decoration draws on it through a clipped QPainter, and finishSprite turns the result into an
// opaque picture with a transparent colour. Decorations get `top`, the picture row where the hex
// starts, and add it to their cell positions, which most of them take from spots. The seeds steer
// the arrangement, so changing one changes the look of that tile.
struct Ground {
    QColor dark;
    QColor light;
    int scale; // noise cells per lattice period
    std::uint32_t seed;
    double grain; // share of fine pixel grain
};

QColor groundAt(const Ground& g, int x, int y) {
    const double coarse = latticeNoise(x, y, g.scale, g.seed);
    // Four times the scale is still a whole number of noise cells per period, so the grain joins
    // across cells just as the coarse layer does.
    const double fine = latticeNoise(x, y, g.scale * 4, g.seed + 7);
    // The weights add up to 1, so the sum stays in 0..1. For meadow with coarse 0.6 and fine 0.4
    // it is 0.39 + 0.14 = 0.53, and red becomes int(74 + 50 * 0.53) = 100.
    return mix(g.dark, g.light, coarse * (1 - g.grain) + fine * g.grain);
}

// A tile of height `height` whose hex is the bottom 30 rows; the ground fills
// the hex, `decorate` paints over it in tile coordinates (hex top at `top`).
QImage makeTile(int height, const Ground& ground, const std::function<void(QPainter&, int top)>& decorate) {
    QImage img(cellSize, height, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // Rows above the hex exist only in taller pictures: height 45 puts the hex at rows 15 to 44.
    const int top = height - cellSize;
    // The texture is sampled at the cell's own x and y, not at the picture row, so tiles of
    // different heights keep the same ground in line.
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x)
            if (insideHex(x, y)) img.setPixel(x, top + y, groundAt(ground, x, y).rgb());
    // A nullptr becomes an empty function, so a bare tile such as g1 skips the painter.
    if (decorate) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Decorations may rise above the cell but not spill into the lower
        // neighbours, which are drawn after this tile anyway.
        QPainterPath clip = hexPath(top);
        clip.addRect(QRectF(0, 0, cellSize, top + cellSize / 2.0));
        p.setClipPath(clip.simplified());
        decorate(p, top);
    }
    // Decorations must not leave holes in the hex: restore the ground under
    // any pixel that ended up less than opaque.
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x)
            if (insideHex(x, y) && qAlpha(img.pixel(x, top + y)) < 255) {
                const QColor under = groundAt(ground, x, y);
                const QColor over = QColor::fromRgba(img.pixel(x, top + y));
                // The paint is laid over the ground in proportion to its alpha, and mix returns an
                // opaque colour, which finishSprite keeps.
                img.setPixel(x, top + y, mix(under, over, over.alphaF()).rgb());
            }
    // The corner pixel that finishSprite overwrites, x = 29 in the last row, lies outside the hex,
    // which spans x = 10 to 19 there. No key is set, as tiles have no owner.
    return finishSprite(img, false);
}

// Places n points inside the hex (away from its border) for decorations.
std::vector<QPointF> spots(int n, std::uint32_t seed, double margin = 4, double spacing = 5.5) {
    Random rnd(seed);
    std::vector<QPointF> out;
    // Points are drawn at random and rejected when they don't fit, so the tries are limited to
    // 1000 and the result may hold fewer than n points.
    int guard = 0;
    while (int(out.size()) < n && guard++ < 1000) {
        const QPointF pt(margin + rnd.unit() * (30 - 2 * margin), margin + rnd.unit() * (30 - 2 * margin));
        const double d = std::min(pt.y(), 30 - pt.y());
        // The slanted sides are moved inwards by margin along x: with margin 4, a point at y = 15
        // may have x from 4 to 26, and one at y = 6 only from 10 to 20.
        if (pt.x() < 10 - 2 * d / 3 + margin || pt.x() > 20 + 2 * d / 3 - margin) continue;
        bool close = false;
        for (const auto& o : out)
            if (std::hypot(o.x() - pt.x(), o.y() - pt.y()) < spacing) close = true;
        if (!close) out.push_back(pt);
    }
    // Sorted from back to front, so callers that draw in this order let nearer things overlap
    // those behind.
    std::sort(out.begin(), out.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    return out;
}

const Ground meadow{QColor(74, 124, 44), QColor(124, 172, 70), 3, 11, 0.35};
const Ground forestFloor{QColor(30, 60, 24), QColor(58, 92, 38), 3, 12, 0.4};
const Ground hills{QColor(96, 112, 52), QColor(150, 152, 88), 2, 13, 0.3};
const Ground rock{QColor(92, 86, 78), QColor(146, 138, 124), 3, 14, 0.45};
const Ground scree{QColor(70, 64, 56), QColor(110, 100, 86), 3, 21, 0.5};
const Ground sand{QColor(200, 168, 104), QColor(236, 212, 150), 2, 15, 0.35};
const Ground swamp{QColor(58, 72, 40), QColor(96, 108, 60), 3, 16, 0.45};
// Has the same scale, seed and grain as swamp, so both show one pattern in different colours.
const Ground moor{QColor(70, 60, 42), QColor(112, 98, 66), 3, 16, 0.45};
const Ground snow{QColor(196, 208, 222), QColor(246, 250, 255), 2, 17, 0.3};
const Ground shallow{QColor(54, 130, 162), QColor(92, 176, 196), 2, 18, 0.3};
const Ground deep{QColor(22, 56, 112), QColor(40, 88, 148), 2, 19, 0.3};

// The colour generator starts from the same seed as spots but is a separate object, so the number
// of rejected points doesn't change the colours.
void flowers(QPainter& p, int top, std::uint32_t seed) {
    Random rnd(seed);
    const QColor colours[] = {QColor(236, 220, 80), QColor(240, 240, 240), QColor(220, 90, 150),
                              QColor(150, 120, 230)};
    p.setPen(Qt::NoPen);
    for (const auto& s : spots(7, seed, 3)) {
        p.setBrush(colours[rnd.range(0, 3)]);
        p.drawEllipse(QPointF(s.x(), top + s.y()), 1.0, 1.0);
    }
}

void bushes(QPainter& p, int top, std::uint32_t seed) {
    for (const auto& s : spots(3, seed, 6)) {
        p.setPen(QPen(QColor(28, 56, 22), 0.8));
        p.setBrush(QColor(46, 96, 36));
        p.drawEllipse(QPointF(s.x(), top + s.y()), 3.0, 2.4);
        // The smaller, lighter ellipse is shifted up and left, which puts the light on the same
        // side as on the leaf trees and mounds.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(86, 140, 58));
        p.drawEllipse(QPointF(s.x() - 0.8, top + s.y() - 0.8), 1.3, 1.0);
    }
}

void grassBlades(QPainter& p, int top, std::uint32_t seed) {
    Random rnd(seed);
    p.setPen(QPen(QColor(48, 92, 32), 0.7));
    for (const auto& s : spots(6, seed, 3)) {
        const double x = s.x(), y = top + s.y();
        p.drawLine(QPointF(x, y), QPointF(x - 1, y - 2));
        p.drawLine(QPointF(x + 1, y), QPointF(x + 1.5, y - 2.2));
        (void)rnd;
    }
}

// The point (x, y) is the foot of the trunk, and later parts cover earlier ones: shadow, trunk,
// crown, highlight. With r = 3.4 the crown's lower edge is at about y - 1.84, so just that much of
// the trunk shows.
void leafTree(QPainter& p, double x, double y, double r, const QColor& leaf) {
    p.setPen(Qt::NoPen);
    // Alpha 60 darkens ground already painted. Where a single shadow falls on transparent pixels
    // outside the hex, it stays below finishSprite's limit of 128 and vanishes.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(x + 1, y + 1), r, r * 0.5);
    p.setPen(QPen(QColor(70, 46, 24), 1.2));
    p.drawLine(QPointF(x, y), QPointF(x, y - r));
    p.setPen(QPen(shade(leaf, 0.55), 0.8));
    p.setBrush(leaf);
    p.drawEllipse(QPointF(x, y - r - 1.5), r, r * 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(shade(leaf, 1.35));
    p.drawEllipse(QPointF(x - r * 0.35, y - r - 2.3), r * 0.45, r * 0.35);
}

void conifer(QPainter& p, double x, double y, double h, const QColor& needle, bool snowy) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(x + 1, y + 0.5), h * 0.3, h * 0.15);
    p.setPen(QPen(QColor(70, 46, 24), 1.0));
    p.drawLine(QPointF(x, y), QPointF(x, y - 2));
    // The upper tier overlaps the lower one: with h = 11, tier 0 spans y - 1.5 to y - 7.55 and
    // tier 1 spans y - 5.02 to y - 11.07, so the tree is about h tall.
    for (int tier = 0; tier < 2; ++tier) {
        const double base = y - 1.5 - tier * h * 0.32;
        const double half = h * (0.32 - tier * 0.09);
        QPolygonF tri;
        tri << QPointF(x - half, base) << QPointF(x + half, base) << QPointF(x, base - h * 0.55);
        p.setPen(QPen(shade(needle, 0.6), 0.7));
        p.setBrush(needle);
        p.drawPolygon(tri);
        if (snowy) {
            // At 0.3 h above the base the triangle's half width is 1 - 0.3 / 0.55 = 0.4545 of
            // `half`, so 0.45 keeps the snow just inside the outline.
            QPolygonF cap;
            cap << QPointF(x - half * 0.45, base - h * 0.3) << QPointF(x + half * 0.45, base - h * 0.3)
                << QPointF(x, base - h * 0.55);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(244, 248, 255));
            p.drawPolygon(cap);
        }
    }
}

// Kind 0 plants leaf trees, 1 conifers, and 2 picks one of them for each spot; snowy changes
// conifers only.
void forest(QPainter& p, int top, std::uint32_t seed, int kind, bool snowy = false) {
    Random rnd(seed);
    for (const auto& s : spots(9, seed, 3.5, 4.6)) {
        const int choice = kind == 2 ? rnd.range(0, 1) : kind;
        // Spots keep at least 3.5 from the hex top, so in a 36-row picture the highest foot is at
        // 6 + 3.5 + 2 = 11.5, enough for a conifer about 11 tall.
        const double x = s.x(), y = top + s.y() + 2;
        if (choice == 0)
            leafTree(p, x, y, 3.4, mix(QColor(52, 110, 40), QColor(84, 140, 48), rnd.unit()));
        else
            conifer(p, x, y, 11, snowy ? QColor(40, 80, 60) : QColor(30, 82, 48), snowy);
    }
}

void hillMounds(QPainter& p, int top, std::uint32_t seed, bool rocky) {
    // The upper mound is listed first so that the lower one is drawn over it.
    const QPointF centres[] = {QPointF(11, 14), QPointF(19, 21)};
    Random rnd(seed);
    for (const auto& c : centres) {
        const double x = c.x() + rnd.unit() * 2 - 1, y = top + c.y();
        QPainterPath mound;
        mound.moveTo(x - 7, y + 3);
        // The control points pull the curve only three quarters of the way up, so the crest is at
        // y - 3, not y - 5.
        mound.cubicTo(x - 5, y - 5, x + 5, y - 5, x + 7, y + 3);
        mound.closeSubpath();
        QLinearGradient g(x - 6, y - 4, x + 6, y + 3);
        const QColor base = rocky ? QColor(140, 128, 108) : QColor(134, 146, 72);
        g.setColorAt(0, shade(base, 1.25));
        g.setColorAt(1, shade(base, 0.7));
        p.setPen(QPen(shade(base, 0.5), 0.8));
        p.setBrush(g);
        p.drawPath(mound);
        if (rocky) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(96, 90, 82));
            p.drawEllipse(QPointF(x + 2, y), 1.5, 1.1);
            p.drawEllipse(QPointF(x - 3, y + 1.5), 1.2, 0.9);
        }
    }
}

// A massif that covers its whole hex and rises above it, so a range of
// mountains reads as overlapping peaks rather than peaks on a floor.
void mountain(QPainter& p, int top, double peakHeight, bool twin) {
    const double t = top;
    auto summitPath = [&](double sx, double sy, double leftFoot, double rightFoot) {
        QPainterPath m;
        m.moveTo(0, t + 15);
        m.lineTo(leftFoot, t + 4);
        m.lineTo(sx, sy);
        m.lineTo(rightFoot, t + 4);
        m.lineTo(30, t + 15);
        m.lineTo(20, t + 30);
        m.lineTo(10, t + 30);
        m.closeSubpath();
        return m;
    };
    auto face = [&](double sx, double sy, double leftFoot, double rightFoot) {
        QPainterPath whole = summitPath(sx, sy, leftFoot, rightFoot);
        QLinearGradient darkShade(QPointF(sx, sy), QPointF(28, t + 28));
        darkShade.setColorAt(0, QColor(118, 106, 98));
        darkShade.setColorAt(1, QColor(66, 58, 54));
        p.fillPath(whole, darkShade);
        QPainterPath lit;
        lit.moveTo(0, t + 15);
        lit.lineTo(leftFoot, t + 4);
        lit.lineTo(sx, sy);
        lit.lineTo(sx - 2, t + 10);
        lit.lineTo(sx + 1, t + 30);
        lit.lineTo(10, t + 30);
        lit.closeSubpath();
        QLinearGradient litShade(QPointF(sx, sy), QPointF(2, t + 26));
        litShade.setColorAt(0, QColor(214, 204, 188));
        litShade.setColorAt(1, QColor(140, 126, 108));
        p.fillPath(lit, litShade);
        p.setPen(QPen(QColor(120, 108, 94), 0.6));
        p.drawLine(QPointF(sx - 3, sy + (t + 10 - sy) * 0.6), QPointF(sx - 6, t + 20));
        p.drawLine(QPointF(sx + 3, sy + (t + 10 - sy) * 0.7), QPointF(sx + 6, t + 22));
        QPainterPath snowCap;
        // The cap takes 40% of the summit's height over the shoulders, and its outer corners lie
        // on the ridge. For the single peak t = 15 and sy = 7, so capH = 4.8 and each corner is 11
        // / 12 * 4.8 = 4.4 pixels beside the summit.
        const double capH = (t + 4 - sy) * 0.4;
        // Both divide by the summit's height over the shoulders, so peakHeight must exceed 22, or
        // 31 for a twin, whose lower summit is 9 rows further down.
        const double slopeL = (sx - leftFoot) / (t + 4 - sy), slopeR = (rightFoot - sx) / (t + 4 - sy);
        snowCap.moveTo(sx, sy);
        snowCap.lineTo(sx + slopeR * capH, sy + capH);
        snowCap.lineTo(sx + 1, sy + capH * 0.7);
        snowCap.lineTo(sx - 1, sy + capH * 1.1);
        snowCap.lineTo(sx - slopeL * capH, sy + capH);
        snowCap.closeSubpath();
        p.fillPath(snowCap, QColor(242, 246, 252));
        // The ridge line is left open so that the lower sides of the hex get no dark border, and
        // it is drawn last, over the edges of the fills.
        QPainterPath ridge;
        ridge.moveTo(0, t + 15);
        ridge.lineTo(leftFoot, t + 4);
        ridge.lineTo(sx, sy);
        ridge.lineTo(rightFoot, t + 4);
        ridge.lineTo(30, t + 15);
        p.strokePath(ridge, QPen(QColor(40, 34, 30), 1.0));
    };
    // Height is counted from 26 rows below the hex top: 34 in a 45-row picture gives 15 + 26 - 34
    // = 7, and 40 in a 48-row picture gives 18 + 26 - 40 = 4.
    const double summitY = t + 26 - peakHeight;
    if (twin) {
        // The lower peak goes first so that the higher one stands in front of it.
        face(9, summitY + 9, 2, 17);
        face(18.5, summitY, 9, 28);
    } else {
        face(15, summitY, 4, 26);
    }
}

void dunes(QPainter& p, int top) {
    p.setPen(QPen(QColor(176, 140, 84), 0.9));
    p.setBrush(Qt::NoBrush);
    for (double y : {9.0, 16.0, 23.0}) {
        QPainterPath wave;
        wave.moveTo(6, top + y);
        wave.cubicTo(11, top + y - 3, 15, top + y + 2, 24, top + y - 1);
        p.drawPath(wave);
    }
}

void cactus(QPainter& p, int top, std::uint32_t seed) {
    for (const auto& s : spots(2, seed, 8)) {
        p.setPen(QPen(QColor(48, 96, 48), 1.4));
        p.drawLine(QPointF(s.x(), top + s.y()), QPointF(s.x(), top + s.y() - 5));
        p.setPen(QPen(QColor(48, 96, 48), 1.0));
        p.drawLine(QPointF(s.x() - 2, top + s.y() - 3), QPointF(s.x() - 2, top + s.y() - 1.5));
        p.drawLine(QPointF(s.x() - 2, top + s.y() - 1.5), QPointF(s.x(), top + s.y() - 1.5));
    }
}

void puddles(QPainter& p, int top, std::uint32_t seed, const QColor& water) {
    for (const auto& s : spots(3, seed, 6)) {
        p.setPen(QPen(shade(water, 0.7), 0.6));
        p.setBrush(water);
        p.drawEllipse(QPointF(s.x(), top + s.y()), 3.2, 1.6);
    }
    p.setPen(QPen(QColor(96, 120, 52), 0.8));
    // The other seed gives the stalks their own spots, independent of where the puddles are.
    for (const auto& s : spots(4, seed + 3, 5)) {
        p.drawLine(QPointF(s.x(), top + s.y()), QPointF(s.x() - 0.8, top + s.y() - 3.5));
        p.drawLine(QPointF(s.x() + 1, top + s.y()), QPointF(s.x() + 1.5, top + s.y() - 3));
    }
}

void waves(QPainter& p, int top, std::uint32_t seed, const QColor& crest) {
    p.setPen(QPen(crest, 0.8));
    p.setBrush(Qt::NoBrush);
    for (const auto& s : spots(3, seed, 6)) {
        QPainterPath w;
        w.moveTo(s.x() - 3, top + s.y());
        // The middle of each arc rises 0.75 pixels, half the height of its control point.
        w.quadTo(s.x() - 1.5, top + s.y() - 1.5, s.x(), top + s.y());
        w.quadTo(s.x() + 1.5, top + s.y() - 1.5, s.x() + 3, top + s.y());
        p.drawPath(w);
    }
}

void reef(QPainter& p, int top, std::uint32_t seed) {
    p.setPen(Qt::NoPen);
    for (const auto& s : spots(3, seed, 6)) {
        p.setBrush(QColor(196, 178, 122));
        p.drawEllipse(QPointF(s.x(), top + s.y()), 2.6, 1.5);
        p.setBrush(QColor(120, 110, 96));
        p.drawEllipse(QPointF(s.x() + 0.6, top + s.y() - 0.3), 1.1, 0.8);
    }
}

void snowDrifts(QPainter& p, int top) {
    p.setPen(QPen(QColor(170, 186, 210), 0.8));
    for (double y : {10.0, 20.0}) {
        QPainterPath d;
        d.moveTo(8, top + y);
        d.quadTo(14, top + y - 2.5, 21, top + y);
        p.drawPath(d);
    }
}

} // namespace

std::vector<Tile> paintTiles() {
    std::vector<Tile> tiles;
    // preview.cpp reads two characters per tile code and adds ".bmp" to find the picture, so codes
    // need exactly that length.
    auto add = [&](const char* code, QImage img) {
        tiles.push_back({QString::fromLatin1(code), std::move(img)});
    };
    // Grassland and its meadow variants share one ground, so a painted mix of
    // them still reads as one field.
    add("ll", makeTile(30, meadow, [](QPainter& p, int t) { grassBlades(p, t, 1); }));
    add("g1", makeTile(30, meadow, nullptr));
    add("g2", makeTile(30, meadow, [](QPainter& p, int t) { flowers(p, t, 2); }));
    add("g3", makeTile(30, meadow, [](QPainter& p, int t) { bushes(p, t, 3); }));
    add("w1", makeTile(36, forestFloor, [](QPainter& p, int t) { forest(p, t, 4, 0); }));
    add("w2", makeTile(36, forestFloor, [](QPainter& p, int t) { forest(p, t, 5, 1); }));
    add("w3", makeTile(36, forestFloor, [](QPainter& p, int t) { forest(p, t, 6, 2); }));
    add("h1", makeTile(30, hills, [](QPainter& p, int t) { hillMounds(p, t, 7, false); }));
    add("h2", makeTile(30, rock, [](QPainter& p, int t) { hillMounds(p, t, 8, true); }));
    add("b1", makeTile(45, scree, [](QPainter& p, int t) { mountain(p, t, 34, false); }));
    add("b2", makeTile(48, scree, [](QPainter& p, int t) { mountain(p, t, 40, true); }));
    add("d1", makeTile(30, sand, [](QPainter& p, int t) { cactus(p, t, 9); }));
    add("d2", makeTile(30, sand, [](QPainter& p, int t) { dunes(p, t); }));
    add("s1", makeTile(30, swamp, [](QPainter& p, int t) { puddles(p, t, 10, QColor(64, 96, 88)); }));
    add("s2", makeTile(30, moor, [](QPainter& p, int t) { puddles(p, t, 11, QColor(60, 70, 66)); }));
    add("n1", makeTile(30, snow, [](QPainter& p, int t) { snowDrifts(p, t); }));
    // Shares its ground with n1 and has 6 extra rows for the trees.
    add("n2", makeTile(36, snow, [](QPainter& p, int t) { forest(p, t, 12, 1, true); }));
    add("f1", makeTile(30, shallow, [](QPainter& p, int t) { waves(p, t, 13, QColor(170, 220, 230)); }));
    add("f2", makeTile(30, shallow, [](QPainter& p, int t) { reef(p, t, 14); }));
    add("t1", makeTile(30, deep, [](QPainter& p, int t) { waves(p, t, 15, QColor(90, 140, 196)); }));
    // Two passes with different seeds lay darker crests over the brighter ones.
    add("t2", makeTile(30, deep, [](QPainter& p, int t) {
            waves(p, t, 16, QColor(150, 190, 230));
            waves(p, t, 17, QColor(90, 140, 196));
        }));
    return tiles;
}

} // namespace artgen
