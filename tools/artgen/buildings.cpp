// SPDX-License-Identifier: GPL-2.0-or-later
// Building figures. One-hex buildings are 30 pixels wide and stand on the
// bottom of their cell; the city covers its own hex, the one above it and the
// upper right neighbour, so its figure is 50 x 60 with the own hex at the
// bottom left. Owner colour shows on flags and banners.
#include "buildings.h"

#include "figure_parts.h"
#include "sprite.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <functional>

namespace artgen {
namespace {

// Paints four building figures and delivers each as two pictures: a map figure at the painter's
// own size and a framed 96 x 96 panel picture. paintBuildings walks buildingPainters and sends
// each entry through mapFigure and panelPicture, which run the same painter, once unscaled on a
// transparent image and once enlarged over a landscape. The y axis points down and later shapes
// cover earlier ones, so the order of calls inside a painter is its depth order. Owner colour
// comes in through pennant as a placeholder, which panelPicture replaces with a fixed red.
const QColor stoneLight(176, 168, 150), stoneDark(112, 104, 92), roofRed(168, 70, 44), roofBrown(126, 84, 50),
    plaster(226, 210, 176), timber(92, 62, 38);

// (x, baseY) is the lower left corner of the front wall. The roof overhangs the wall by 1 on both
// sides and its ridge lies 0.6 w above the eaves: x 4, baseY 22, w 8, wallH 5 gives eaves at y 17
// and a ridge at (8, 12.2).
void house(QPainter& p, double x, double baseY, double w, double wallH, const QColor& roof) {
    filled(p,
           polygonPath({QPointF(x, baseY), QPointF(x + w, baseY), QPointF(x + w, baseY - wallH),
                        QPointF(x, baseY - wallH)}),
           plaster, 0.7);
    filled(p,
           polygonPath({QPointF(x - 1, baseY - wallH), QPointF(x + w + 1, baseY - wallH),
                        QPointF(x + w * 0.5, baseY - wallH - w * 0.6)}),
           roof, 0.7);
    filled(p,
           polygonPath({QPointF(x + w * 0.4, baseY), QPointF(x + w * 0.62, baseY),
                        QPointF(x + w * 0.62, baseY - wallH * 0.55),
                        QPointF(x + w * 0.4, baseY - wallH * 0.55)}),
           timber, 0);
}

// (x, baseY) is the lower left corner. The battlements rise 1.6 above h and a flag pole 8.5 above
// it, so a caller must leave that much room over the body.
void tower(QPainter& p, double x, double baseY, double w, double h, bool flag) {
    QLinearGradient g(x, 0, x + w, 0);
    g.setColorAt(0, stoneLight);
    g.setColorAt(1, stoneDark);
    QPainterPath body = polygonPath(
        {QPointF(x, baseY), QPointF(x + w, baseY), QPointF(x + w, baseY - h), QPointF(x, baseY - h)});
    p.fillPath(body, g);
    p.strokePath(body, QPen(outlineColour, 0.8));
    for (int i = 0; i < 3; ++i) {
        // Spreads three merlons of width w / 4 so that the last one ends flush with the right
        // edge: w 6 gives merlons 1.5 wide at x, x + 2.25 and x + 4.5.
        const double cx = x + i * (w - w / 4) / 2;
        filled(p,
               polygonPath({QPointF(cx, baseY - h), QPointF(cx + w / 4, baseY - h),
                            QPointF(cx + w / 4, baseY - h - 1.6), QPointF(cx, baseY - h - 1.6)}),
               stoneLight, 0.6);
    }
    filled(p,
           polygonPath({QPointF(x + w * 0.4, baseY - h * 0.45), QPointF(x + w * 0.6, baseY - h * 0.45),
                        QPointF(x + w * 0.6, baseY - h * 0.65), QPointF(x + w * 0.4, baseY - h * 0.65)}),
           QColor(40, 32, 28), 0);
    if (flag) pennant(p, x + w * 0.5, baseY - h - 1.5, 7, 6, 4.5);
}

void goldMine(QPainter& p) {
    groundShadow(p, 15, 27.5, 11);
    QPainterPath hill;
    hill.moveTo(3, 27);
    // The two middle points only pull the curve and do not lie on it. Halfway along, y is (27 + 3
    // * 12 + 3 * 10 + 27) / 8 = 15, so the crest is well below the control points.
    hill.cubicTo(5, 12, 24, 10, 27, 27);
    hill.closeSubpath();
    QLinearGradient g(5, 12, 25, 27);
    g.setColorAt(0, QColor(160, 148, 128));
    g.setColorAt(1, QColor(92, 84, 74));
    p.fillPath(hill, g);
    p.strokePath(hill, QPen(outlineColour, 0.9));
    QPainterPath tunnel;
    tunnel.moveTo(11, 27);
    tunnel.lineTo(11, 21);
    tunnel.quadTo(15, 16.5, 19, 21);
    tunnel.lineTo(19, 27);
    tunnel.closeSubpath();
    filled(p, tunnel, QColor(24, 18, 14), 0);
    // The posts and the beam are drawn after the tunnel so that they cover its bare edge, which
    // has no outline of its own.
    line(p, 11, 27, 11, 20.5, timber, 1.4);
    line(p, 19, 27, 19, 20.5, timber, 1.4);
    line(p, 10, 20.3, 20, 20.3, timber, 1.4);
    for (const QPointF& n : {QPointF(7, 25.5), QPointF(22.5, 25.8), QPointF(24.5, 24.2), QPointF(6, 23.5)})
        filled(p, ellipsePath(n.x(), n.y(), 1.3, 1.0), QColor(246, 204, 60), 0.5);
    pennant(p, 15, 13.5, 11, 8, 6);
}

void manaSource(QPainter& p) {
    groundShadow(p, 15, 26.5, 11);
    QRadialGradient pool(QPointF(15, 22), 9);
    pool.setColorAt(0, QColor(220, 250, 255));
    pool.setColorAt(0.45, QColor(90, 170, 250));
    pool.setColorAt(1, QColor(40, 70, 170));
    QPainterPath basin = ellipsePath(15, 22.5, 9.5, 4.2);
    p.fillPath(basin, pool);
    p.strokePath(basin, QPen(outlineColour, 0.8));
    // The stones follow the basin because they sit on its rim and hide parts of its outline.
    for (const QPointF& s : {QPointF(6, 22), QPointF(9, 25.5), QPointF(15, 26.5), QPointF(21, 25.5),
                             QPointF(24, 22), QPointF(10.5, 19), QPointF(19.5, 19)})
        filled(p, ellipsePath(s.x(), s.y(), 1.8, 1.3), stoneLight, 0.6);
    filled(p, polygonPath({QPointF(13, 21), QPointF(14.5, 9), QPointF(17, 21)}), QColor(140, 210, 255), 0.7);
    filled(p, polygonPath({QPointF(14.5, 9), QPointF(15.6, 11), QPointF(15, 20.5)}), QColor(230, 250, 255),
           0);
    QRadialGradient glow(QPointF(15, 14), 7);
    glow.setColorAt(0, QColor(200, 240, 255, 160));
    // Alpha falls to 0 at radius 7, the same radius the ellipse is drawn with, so the glow fades
    // out without a visible edge.
    glow.setColorAt(1, QColor(120, 200, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(15, 14), 7, 7);
    pennant(p, 23, 21, 13, 7, 5.5);
}

void village(QPainter& p) {
    groundShadow(p, 15, 27, 12);
    house(p, 4, 22, 8, 5, roofBrown);
    house(p, 16, 21, 9, 5.5, roofRed);
    // This house stands lowest and overlaps both others, so it has to be painted after them.
    house(p, 9, 27.5, 10, 6, roofRed);
    pennant(p, 25, 27, 16, 4, 6);
    pennant(p, 13.5, 18.5, 9, 7, 5);
}

void city(QPainter& p) {
    // Ground plate over the three hexes.
    QPainterPath plate = polygonPath({QPointF(6, 10), QPointF(22, 10), QPointF(44, 26), QPointF(44, 40),
                                      QPointF(24, 56), QPointF(6, 56), QPointF(2, 33)});
    p.fillPath(plate, QColor(112, 96, 72));
    p.strokePath(plate, QPen(QColor(70, 58, 44), 0.8));
    const QColor wallTop(150, 142, 126);
    // a and b are the foot points of a wall 6 high. The gradient runs from a to b, so the order of
    // the arguments decides which end is light. When both ends share the same x the shape has no
    // width, and only its outline and top line show.
    auto wall = [&](QPointF a, QPointF b) {
        QPainterPath w = polygonPath({a, b, QPointF(b.x(), b.y() - 6), QPointF(a.x(), a.y() - 6)});
        QLinearGradient g(a, b);
        g.setColorAt(0, stoneLight);
        g.setColorAt(1, stoneDark);
        p.fillPath(w, g);
        p.strokePath(w, QPen(outlineColour, 0.8));
        line(p, a.x(), a.y() - 6, b.x(), b.y() - 6, wallTop, 0.8);
    };
    // Back walls first, then the houses inside, then the front walls.
    wall(QPointF(7, 18), QPointF(25, 18));
    wall(QPointF(25, 18), QPointF(42, 31));
    house(p, 9, 29, 7, 5, roofRed);
    house(p, 28, 33, 7, 5, roofBrown);
    house(p, 10, 41, 6, 4.5, roofBrown);
    house(p, 31, 43, 7, 5, roofRed);
    // The keep.
    tower(p, 17, 40, 9, 20, false);
    // The pole is painted before the keep's roof, whose tip at y 13.5 then covers the pole's foot
    // at y 14. That is why tower is called without its own flag here.
    pennant(p, 21.5, 14, 10, 9, 6.5);
    filled(p, polygonPath({QPointF(16, 20), QPointF(27, 20), QPointF(21.5, 13.5)}), QColor(60, 70, 110), 0.7);
    wall(QPointF(5, 50), QPointF(25, 55));
    wall(QPointF(25, 55), QPointF(42, 44));
    wall(QPointF(5, 50), QPointF(7, 18));
    wall(QPointF(42, 44), QPointF(42, 31));
    filled(p,
           polygonPath({QPointF(22, 54.3), QPointF(27, 54.3), QPointF(27, 49.6), QPointF(24.5, 47.8),
                        QPointF(22, 49.6)}),
           QColor(40, 28, 20), 0.6);
    // The corner towers come last because each stands over a point where two walls meet and hides
    // the joint; the first covers (7, 18), for instance.
    tower(p, 3, 20, 6, 10, true);
    tower(p, 38.5, 33, 6, 10, true);
    tower(p, 2, 52, 6.5, 10, false);
    tower(p, 38.5, 46, 6.5, 10, false);
    tower(p, 22, 58, 6, 9, false);
}

// width and height are the space that paint draws in. They become the pixel size of the map figure
// and determine the scale of the panel picture, so they must match the coordinates used in the
// painter.
struct BuildingPainter {
    const char* file;
    const char* panelFile;
    int width;
    int height;
    std::function<void(QPainter&)> paint;
};

const BuildingPainter buildingPainters[] = {
    {"goldmine.bmp", "gebaeude-goldmine.bmp", 30, 30, goldMine},
    {"manaquelle.bmp", "gebaeude-manaquelle.bmp", 30, 30, manaSource},
    {"dorf.bmp", "gebaeude-dorf.bmp", 30, 30, village},
    {"stadt.bmp", "gebaeude-stadt.bmp", 50, 60, city},
};

QImage mapFigure(const BuildingPainter& b) {
    QImage img(b.width, b.height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before anything is blended onto it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    b.paint(p);
    // The painter has to let go of the image before finishSprite works on it.
    p.end();
    return finishSprite(img, true);
}

QImage panelPicture(const BuildingPainter& b) {
    constexpr int size = 96;
    QImage img(size, size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(108, 150, 196));
    // Two stops only 0.01 apart make a hard horizon instead of a blend, at about y 53 of 96.
    sky.setColorAt(0.55, QColor(212, 222, 226));
    sky.setColorAt(0.56, QColor(104, 150, 70));
    sky.setColorAt(1, QColor(62, 108, 40));
    p.fillRect(0, 0, size, size, sky);
    // The frame's strokes are centred on their rectangles: the dark one covers pixels 0 to 3 and
    // the gold one 3 to 4, so they meet without a gap.
    p.setPen(QPen(QColor(40, 30, 20), 3));
    p.drawRect(QRectF(1.5, 1.5, size - 3, size - 3));
    p.setPen(QPen(QColor(200, 164, 80), 1));
    p.drawRect(QRectF(3.5, 3.5, size - 7, size - 7));
    // The figure is fitted into 84 x 84, centred across and set 6 above the lower edge. A 30 x 30
    // building gets scale 2.8 and starts at (6, 6); the 50 x 60 city gets min(1.68, 1.4) = 1.4 and
    // starts at (13, 6).
    const double scale = std::min(84.0 / b.width, 84.0 / b.height);
    p.translate((size - b.width * scale) / 2, size - 6 - b.height * scale);
    p.scale(scale, scale);
    b.paint(p);
    p.end();
    img = img.convertToFormat(QImage::Format_RGB32);
    // The comparison is exact, which works because ownerArea fills without antialiasing. pixel()
    // reports alpha 255 for this format, so the placeholder must be opaque to match.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QRgb(img.pixel(x, y)) == ownerPlaceholder) img.setPixel(x, y, heraldicRed.rgb());
    return img;
}

} // namespace

// Each table entry yields its map figure first and its panel picture right after it, in table
// order.
std::vector<NamedPicture> paintBuildings() {
    std::vector<NamedPicture> out;
    for (const auto& b : buildingPainters) {
        out.push_back({QString::fromLatin1(b.file), mapFigure(b), true});
        out.push_back({QString::fromLatin1(b.panelFile), panelPicture(b), false});
    }
    return out;
}

} // namespace artgen
