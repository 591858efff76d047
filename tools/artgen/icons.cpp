// SPDX-License-Identifier: GPL-2.0-or-later
// Both icons share the hex with its gold rim, so they read as one family in
// the desktop's menu; the inside tells the game from the editor.
#include "icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <stdexcept>

namespace artgen {
namespace {

// Everything is drawn on a 256 x 256 canvas and scaled.
constexpr double kCanvas = 256;

QPolygonF hexagon(double inset) {
    // Pointy sides left and right, as the map's cells lie.
    const double cx = kCanvas / 2, cy = kCanvas / 2;
    const double r = kCanvas / 2 - inset;
    QPolygonF hex;
    for (int i = 0; i < 6; ++i) {
        const double angle = M_PI / 3 * i;
        hex << QPointF(cx + r * std::cos(angle), cy + r * std::sin(angle) * 0.92);
    }
    return hex;
}

void goldRim(QPainter& p, double lineWidth) {
    QLinearGradient gold(0, 0, 0, kCanvas);
    gold.setColorAt(0, QColor(250, 222, 130));
    gold.setColorAt(0.5, QColor(196, 150, 60));
    gold.setColorAt(1, QColor(130, 92, 32));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(gold), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(hexagon(lineWidth / 2 + 4));
}

void landscape(QPainter& p) {
    QLinearGradient field(0, 30, 0, kCanvas - 30);
    field.setColorAt(0, QColor(122, 170, 210)); // sky
    field.setColorAt(0.55, QColor(170, 200, 220));
    field.setColorAt(0.56, QColor(96, 150, 64)); // meadow
    field.setColorAt(1, QColor(52, 96, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(field);
    p.drawPolygon(hexagon(10));
    // Hills behind the tower.
    QPainterPath hills;
    hills.moveTo(20, 150);
    hills.cubicTo(60, 110, 100, 120, 130, 146);
    hills.cubicTo(170, 112, 210, 118, 236, 150);
    hills.lineTo(236, 170);
    hills.lineTo(20, 170);
    hills.closeSubpath();
    p.setBrush(QColor(74, 124, 54));
    p.drawPath(hills);
}

void tower(QPainter& p) {
    p.save();
    // Drawn on a 256 grid from the banner's top at 28 to the gate at 212;
    // scaled so that the banner clears the rim.
    p.translate(128, 218);
    p.scale(0.86, 0.86);
    p.translate(-128, -212);
    QLinearGradient stone(80, 0, 176, 0);
    stone.setColorAt(0, QColor(206, 200, 186));
    stone.setColorAt(1, QColor(128, 120, 110));
    QPainterPath body;
    body.moveTo(92, 212);
    body.lineTo(98, 96);
    // Battlements: three merlons.
    body.lineTo(92, 96);
    body.lineTo(92, 70);
    body.lineTo(110, 70);
    body.lineTo(110, 84);
    body.lineTo(120, 84);
    body.lineTo(120, 70);
    body.lineTo(136, 70);
    body.lineTo(136, 84);
    body.lineTo(146, 84);
    body.lineTo(146, 70);
    body.lineTo(164, 70);
    body.lineTo(164, 96);
    body.lineTo(158, 96);
    body.lineTo(164, 212);
    body.closeSubpath();
    p.setBrush(stone);
    p.setPen(QPen(QColor(40, 32, 26), 5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(body);
    // Gate.
    QPainterPath gate;
    gate.moveTo(114, 212);
    gate.lineTo(114, 176);
    gate.arcTo(QRectF(114, 162, 28, 28), 180, -180);
    gate.lineTo(142, 212);
    gate.closeSubpath();
    p.setBrush(QColor(48, 30, 20));
    p.setPen(Qt::NoPen);
    p.drawPath(gate);
    // Window.
    p.drawRect(QRectF(122, 112, 12, 24));
    // Banner on its pole.
    p.setPen(QPen(QColor(40, 32, 26), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(128, 70), QPointF(128, 28));
    QPainterPath flag;
    flag.moveTo(130, 30);
    flag.cubicTo(150, 22, 160, 40, 182, 32);
    flag.lineTo(182, 58);
    flag.cubicTo(160, 66, 150, 48, 130, 56);
    flag.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(178, 34, 40));
    p.drawPath(flag);
    p.restore();
}

void parchmentGrid(QPainter& p) {
    QRadialGradient parchment(QPointF(110, 100), 170);
    parchment.setColorAt(0, QColor(246, 232, 196));
    parchment.setColorAt(1, QColor(200, 170, 118));
    p.setPen(Qt::NoPen);
    p.setBrush(parchment);
    p.drawPolygon(hexagon(10));
    // A few cells of the map, as the editor paints them.
    p.save();
    p.setClipRegion(QRegion(hexagon(14).toPolygon()));
    p.setPen(QPen(QColor(120, 92, 56), 4));
    p.setBrush(Qt::NoBrush);
    const double r = 34;
    for (int row = -1; row < 6; ++row)
        for (int col = -1; col < 5; ++col) {
            const double cx = col * r * 3 + ((row & 1) != 0 ? r * 1.5 : 0);
            const double cy = row * r * 0.87 + 20;
            QPolygonF cell;
            for (int i = 0; i < 6; ++i)
                cell << QPointF(cx + r * std::cos(M_PI / 3 * i), cy + r * 0.87 * std::sin(M_PI / 3 * i));
            p.drawPolygon(cell);
        }
    // Two painted cells: water and forest.
    const QPointF painted[] = {{2 * r * 1.5, 2 * r * 0.87 + 20}, {r * 1.5 * 3, 4 * r * 0.87 + 20}};
    const QColor colours[] = {QColor(70, 130, 190), QColor(60, 120, 56)};
    for (int k = 0; k < 2; ++k) {
        QPolygonF cell;
        for (int i = 0; i < 6; ++i)
            cell << QPointF(painted[k].x() + r * std::cos(M_PI / 3 * i),
                            painted[k].y() + r * 0.87 * std::sin(M_PI / 3 * i));
        p.setBrush(colours[k]);
        p.drawPolygon(cell);
    }
    p.restore();
}

void quill(QPainter& p) {
    p.save();
    p.translate(124, 124);
    p.rotate(-40);
    p.scale(0.8, 0.8);
    // The feather.
    QPainterPath vane;
    vane.moveTo(0, -110);
    vane.cubicTo(34, -80, 30, 10, 4, 60);
    vane.lineTo(-4, 60);
    vane.cubicTo(-30, 10, -34, -80, 0, -110);
    QLinearGradient feather(-30, 0, 30, 0);
    feather.setColorAt(0, QColor(255, 255, 255));
    feather.setColorAt(1, QColor(196, 196, 210));
    p.setBrush(feather);
    p.setPen(QPen(QColor(40, 32, 26), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(vane);
    p.drawLine(QPointF(0, -96), QPointF(0, 60));
    // The gold nib.
    QPainterPath nib;
    nib.moveTo(-9, 58);
    nib.lineTo(9, 58);
    nib.lineTo(0, 100);
    nib.closeSubpath();
    p.setBrush(QColor(220, 176, 70));
    p.drawPath(nib);
    p.restore();
}

} // namespace

QImage paintIcon(const QString& name, int size) {
    if (name != QLatin1String("vallorn") && name != QLatin1String("konstrukt"))
        throw std::invalid_argument("no icon named " + name.toStdString());
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kCanvas, size / kCanvas);
    // Small icons get a heavier rim, or it fades into the background.
    const double rim = size <= 24 ? 22 : size <= 48 ? 16 : 12;
    // The picture stays inside the rim, so the icon's outline is the hex alone.
    QPainterPath inside;
    inside.addPolygon(hexagon(rim / 2 + 4));
    p.save();
    p.setClipPath(inside);
    if (name == QLatin1String("vallorn")) {
        landscape(p);
        tower(p);
    } else {
        parchmentGrid(p);
        quill(p);
    }
    p.restore();
    goldRim(p, rim);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace artgen
