// SPDX-License-Identifier: GPL-2.0-or-later
// Drawing pieces shared by unit and building figures. All coordinates are in
// the 30 x 30 design space of a map cell; the large pictures scale them.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace artgen {

inline const QColor outlineColour{28, 22, 18};
inline const QColor skinColour{226, 184, 146};
inline const QColor steelColour{176, 182, 192};
inline const QColor woodColour{124, 84, 46};

// Fills `path` with the owner placeholder without antialiasing (so the key
// colour stays exact), then outlines it.
void ownerArea(QPainter& p, const QPainterPath& path, double outline = 0.8);
void filled(QPainter& p, const QPainterPath& path, const QColor& fill, double outline = 0.8);
QPainterPath ellipsePath(double cx, double cy, double rx, double ry);
QPainterPath polygonPath(std::initializer_list<QPointF> points);

// A standing person with an owner-coloured tunic; `footY` is the ground,
// the figure faces right. Returns the y of the shoulders.
double person(QPainter& p, double x, double footY, const QColor& legs = QColor(70, 52, 40));
void head(QPainter& p, double x, double y);
void helmet(QPainter& p, double x, double y);
void line(QPainter& p, double x1, double y1, double x2, double y2, const QColor& c, double width);
// A small flag on a pole, owner-coloured; the pole stands at (x, footY).
void pennant(QPainter& p, double x, double footY, double height, double flagWidth = 6, double flagHeight = 4);
void groundShadow(QPainter& p, double cx, double cy, double rx);

} // namespace artgen
