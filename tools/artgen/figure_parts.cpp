// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing pieces shared by unit and building figures.
#include "figure_parts.h"

#include "sprite.h"

namespace artgen {

// Builds simple shapes and paints them through the caller's QPainter, keeping no state of its own.
// Paths from ellipsePath and polygonPath go to filled or ownerArea, and person and pennant combine
// these with line into larger parts. filled and ownerArea leave the caller's pen and brush alone,
// while line changes the pen and groundShadow changes both.
void ownerArea(QPainter& p, const QPainterPath& path, double outline) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(path, QColor::fromRgb(ownerPlaceholder));
    // Restores the caller's antialiasing before the stroke, so only the fill has hard edges.
    p.restore();
    p.strokePath(path, QPen(outlineColour, outline));
}

// An outline of 0 has to skip the stroke, since a QPen of width 0 still draws a line one pixel
// wide.
void filled(QPainter& p, const QPainterPath& path, const QColor& fill, double outline) {
    p.fillPath(path, fill);
    if (outline > 0) p.strokePath(path, QPen(outlineColour, outline));
}

QPainterPath ellipsePath(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath polygonPath(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const auto& pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// The round caps reach half the width past both ends.
void line(QPainter& p, double x1, double y1, double x2, double y2, const QColor& c, double width) {
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void groundShadow(QPainter& p, double cx, double cy, double rx) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawEllipse(QPointF(cx, cy), rx, rx * 0.32);
}

void head(QPainter& p, double x, double y) {
    filled(p, ellipsePath(x, y, 2.3, 2.4), skinColour, 0.7);
}

void helmet(QPainter& p, double x, double y) {
    QPainterPath cap;
    cap.moveTo(x - 2.7, y);
    cap.cubicTo(x - 2.7, y - 3.6, x + 2.7, y - 3.6, x + 2.7, y);
    cap.closeSubpath();
    filled(p, cap, steelColour, 0.7);
}

double person(QPainter& p, double x, double footY, const QColor& legs) {
    line(p, x - 1.3, footY - 6, x - 1.8, footY, outlineColour, 2.2);
    line(p, x + 1.3, footY - 6, x + 1.8, footY, outlineColour, 2.2);
    // The thinner leg leaves 0.5 of the dark stroke on either side and stops 0.6 short, so a dark
    // foot remains.
    line(p, x - 1.3, footY - 6, x - 1.8, footY - 0.6, legs, 1.2);
    line(p, x + 1.3, footY - 6, x + 1.8, footY - 0.6, legs, 1.2);
    QPainterPath tunic;
    tunic.moveTo(x - 3, footY - 13);
    tunic.lineTo(x + 3, footY - 13);
    tunic.lineTo(x + 3.8, footY - 5);
    tunic.lineTo(x - 3.8, footY - 5);
    tunic.closeSubpath();
    ownerArea(p, tunic);
    line(p, x - 3.5, footY - 7, x + 3.5, footY - 7, QColor(70, 48, 30), 1.0);
    head(p, x, footY - 15.6);
    // With footY 27.5 this is 15, which is 3.1 below the centre of the head.
    return footY - 12.5;
}

// The outer edge is notched to 0.7 of flagWidth. Its top is level with the pole's, so the flag
// covers x + 0.5 to x + 0.5 + flagWidth.
void pennant(QPainter& p, double x, double footY, double height, double flagWidth, double flagHeight) {
    line(p, x, footY, x, footY - height, QColor(60, 44, 30), 1.0);
    const double top = footY - height;
    ownerArea(
        p,
        polygonPath({QPointF(x + 0.5, top), QPointF(x + 0.5 + flagWidth, top),
                     QPointF(x + 0.5 + flagWidth * 0.7, top + flagHeight * 0.5),
                     QPointF(x + 0.5 + flagWidth, top + flagHeight), QPointF(x + 0.5, top + flagHeight)}),
        0.7);
}

} // namespace artgen
