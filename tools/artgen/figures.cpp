// SPDX-License-Identifier: GPL-2.0-or-later
// The unit figures. Each unit is painted facing right in the 30 x 30 design
// space; the map figure (facing left) is its mirror image. Owner-coloured
// parts (tunics, caparisons, sails, banners) are large and outlined so the
// nine player colours read on every terrain.
#include "figures.h"

#include "figure_parts.h"
#include "sprite.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <functional>

namespace artgen {
namespace {

// Paints twelve unit figures and turns each into a left-facing map figure, its right-facing mirror
// image and a framed 96 x 96 picture. paintUnits walks unitPainters; mapFigure and bigPicture run
// the same painter under different transforms, and mirrored works on the finished map figure.
// Painters give heights as ground minus a distance, because y grows downward and ground is the
// line the feet stand on. Later shapes cover earlier ones, so reordering calls in a painter
// changes what lies in front.
constexpr double ground = 27.5;

void militia(QPainter& p) {
    groundShadow(p, 15, ground, 7);
    line(p, 19.5, ground - 1, 20.5, ground - 21, woodColour, 1.2);
    // The three tines start at x 19.3, 20.5 and 21.7. The crossbar below spans 19.3 to 21.7 and so
    // joins the outer two at the head of the shaft.
    for (double dx : {-1.2, 0.0, 1.2})
        line(p, 20.5 + dx, ground - 21, 20.6 + dx, ground - 24, steelColour, 0.6);
    line(p, 19.3, ground - 21, 21.7, ground - 21, steelColour, 0.7);
    // The body is painted after the fork and before the arm, so the shaft stays behind the figure
    // while the hand lies over it. shoulders is 27.5 - 12.5 = 15 here, and the arm and cap are
    // placed from it.
    const double shoulders = person(p, 14, ground);
    line(p, 16, shoulders + 1, 20, shoulders + 3, skinColour, 1.3);
    QPainterPath cap;
    cap.addEllipse(QPointF(14, shoulders - 5.3), 2.8, 1.3);
    filled(p, cap, QColor(120, 96, 60), 0.6);
}

void spearman(QPainter& p) {
    groundShadow(p, 15, ground, 7);
    const double shoulders = person(p, 13.5, ground);
    helmet(p, 13.5, shoulders - 3.2);
    line(p, 19, ground - 1, 19, ground - 24, woodColour, 1.1);
    // The tip reaches y 0.5, almost the upper edge of the cell, so the spear has no room to grow.
    filled(
        p,
        polygonPath({QPointF(19, ground - 27), QPointF(20.2, ground - 23.5), QPointF(17.8, ground - 23.5)}),
        steelColour, 0.5);
    // The arm is drawn after the shaft so that the hand closes over it, and the shield comes last
    // to lie in front of the body.
    line(p, 15.5, shoulders + 1.5, 19, shoulders + 1.5, skinColour, 1.3);
    QPainterPath shield;
    shield.addEllipse(QPointF(10.2, ground - 9.5), 3.2, 3.6);
    filled(p, shield, QColor(150, 112, 62), 0.8);
    filled(p, ellipsePath(10.2, ground - 9.5, 0.9, 0.9), steelColour, 0.4);
}

void archer(QPainter& p) {
    groundShadow(p, 15, ground, 7);
    // The quiver is painted before the person, whose tunic starts at y 14.5 and hides the lower
    // part. Only the piece from about y 11 to 14.5 shows over the shoulder.
    filled(p,
           polygonPath({QPointF(10.5, ground - 16), QPointF(12.5, ground - 16.5), QPointF(12, ground - 8),
                        QPointF(10, ground - 8.5)}),
           QColor(110, 74, 40), 0.6);
    const double shoulders = person(p, 13, ground);
    QPainterPath hood;
    hood.moveTo(10.4, shoulders - 2.6);
    hood.cubicTo(10.4, shoulders - 7.4, 15.6, shoulders - 7.4, 15.6, shoulders - 2.6);
    hood.lineTo(14.6, shoulders - 3.4);
    hood.lineTo(11.4, shoulders - 3.4);
    hood.closeSubpath();
    filled(p, hood, QColor(58, 96, 44), 0.6);
    QPainterPath bow;
    bow.moveTo(19, ground - 19);
    bow.quadTo(23.5, ground - 12.5, 19, ground - 6);
    // The bow is an open curve, so it is stroked twice instead of filled; a fill would close it
    // along the string. The wide dark stroke leaves 0.4 of edge on both sides of the brown one.
    p.strokePath(bow, QPen(outlineColour, 1.7));
    p.strokePath(bow, QPen(QColor(150, 100, 50), 0.9));
    line(p, 19, ground - 19, 19, ground - 6, QColor(230, 230, 220), 0.4);
    line(p, 15, shoulders + 1, 20.5, shoulders + 1.5, skinColour, 1.2);
}

void swordsman(QPainter& p) {
    groundShadow(p, 15, ground, 7);
    const double shoulders = person(p, 13.5, ground, QColor(120, 124, 132));
    helmet(p, 13.5, shoulders - 3.2);
    line(p, 11, shoulders - 3.2, 16, shoulders - 3.2, steelColour, 0.8);
    line(p, 15.5, shoulders + 1, 18.5, shoulders - 1.5, skinColour, 1.3);
    // The same line is drawn dark and wide, then steel and narrow, which gives the blade an
    // outline. Both calls must keep the same end points, or the edge becomes uneven.
    line(p, 18.5, shoulders - 1.5, 22, shoulders - 9, outlineColour, 1.8);
    line(p, 18.5, shoulders - 1.5, 22, shoulders - 9, steelColour, 1.0);
    line(p, 17.3, shoulders - 2.2, 19.8, shoulders - 0.8, QColor(150, 120, 40), 1.0);
    QPainterPath shield;
    shield.moveTo(8, ground - 14);
    shield.lineTo(13, ground - 14);
    shield.lineTo(12.6, ground - 9);
    shield.quadTo(10.5, ground - 5, 10.5, ground - 5);
    shield.quadTo(8.4, ground - 9, 8, ground - 14);
    shield.closeSubpath();
    filled(p, shield, QColor(190, 190, 196), 0.8);
    line(p, 10.5, ground - 13.5, 10.5, ground - 6.5, QColor(150, 120, 40), 0.8);
}

// Paints a horse facing right. Both variants carry an owner-coloured cloth: a caparison down to
// ground - 5.5 when armoured, otherwise a small saddle cloth. A rider has to be painted afterwards
// to sit in front of it.
void horse(QPainter& p, const QColor& coat, bool armoured) {
    const QColor legColour = shade(coat, 0.8);
    for (double lx : {9.5, 11.5, 18.5, 20.5}) {
        // Legs left of x 15 slant backward and the others forward, so the feet stand at 8.7, 10.7,
        // 19.3 and 21.3. They are painted before the body, which covers their upper ends.
        line(p, lx, ground - 8, lx + (lx < 15 ? -0.8 : 0.8), ground, outlineColour, 1.8);
        line(p, lx, ground - 8, lx + (lx < 15 ? -0.8 : 0.8), ground - 0.6, legColour, 1.0);
    }
    QPainterPath body = ellipsePath(15, ground - 10, 7.5, 3.8);
    filled(p, body, coat, 0.8);
    QPainterPath neck = polygonPath({QPointF(19.5, ground - 12), QPointF(23, ground - 18.5),
                                     QPointF(25.8, ground - 17), QPointF(22.5, ground - 10)});
    filled(p, neck, coat, 0.8);
    filled(p, ellipsePath(25, ground - 17.5, 2.6, 1.6), coat, 0.7);
    line(p, 7.6, ground - 11, 5.8, ground - 5.5, outlineColour, 1.4);
    if (armoured) {
        QPainterPath caparison;
        caparison.moveTo(8, ground - 13);
        caparison.lineTo(21.5, ground - 13);
        caparison.lineTo(22.5, ground - 5.5);
        caparison.lineTo(7.5, ground - 5.5);
        caparison.closeSubpath();
        ownerArea(p, caparison);
        for (double x : {11.0, 15.0, 19.0})
            line(p, x, ground - 5.8, x, ground - 6.6, outlineColour, 0.7);
    } else {
        ownerArea(p, polygonPath({QPointF(11.5, ground - 13.2), QPointF(18, ground - 13.2),
                                  QPointF(17.5, ground - 8), QPointF(12, ground - 8)}));
    }
}

// (x, seatY) is the middle of the torso's lower edge. A knight's torso is steel and shows no owner
// colour, so the mount must supply it; any other rider wears the owner's colour.
void rider(QPainter& p, double x, double seatY, bool knight) {
    QPainterPath torso = polygonPath({QPointF(x - 2.8, seatY - 7.5), QPointF(x + 2.6, seatY - 7.5),
                                      QPointF(x + 3.2, seatY), QPointF(x - 3.2, seatY)});
    if (knight)
        filled(p, torso, steelColour, 0.8);
    else
        ownerArea(p, torso);
    head(p, x, seatY - 10);
    if (knight) {
        // The helm is laid over the head already painted and leaves next to nothing of it visible.
        // The visor slit runs toward the right, the way the figure faces.
        QPainterPath helm;
        helm.addRoundedRect(QRectF(x - 2.5, seatY - 13, 5, 5.2), 1.4, 1.4);
        filled(p, helm, steelColour, 0.7);
        line(p, x + 0.2, seatY - 10.6, x + 2.4, seatY - 10.6, outlineColour, 0.6);
    }
}

void cavalry(QPainter& p) {
    groundShadow(p, 15, ground, 9);
    horse(p, QColor(136, 86, 48), false);
    // The seat at ground - 12.5 lies just below the top of the saddle cloth at ground - 13.2, so
    // torso and cloth overlap without a gap.
    rider(p, 14.5, ground - 12.5, false);
    line(p, 16.5, ground - 17, 21.5, ground - 22.5, outlineColour, 1.6);
    line(p, 16.5, ground - 17, 21.5, ground - 22.5, steelColour, 0.8);
}

void knight(QPainter& p) {
    groundShadow(p, 15, ground, 9.5);
    // The armoured horse goes with the knight rider: the caparison carries the owner's colour that
    // the steel torso lacks, and the pennon on the lance adds a second patch.
    horse(p, QColor(210, 210, 214), true);
    rider(p, 14.5, ground - 12.5, true);
    line(p, 11, ground - 13, 26, ground - 27, outlineColour, 1.6);
    line(p, 11, ground - 13, 26, ground - 27, QColor(196, 170, 110), 0.9);
    ownerArea(p,
              polygonPath(
                  {QPointF(21.5, ground - 22.8), QPointF(25.2, ground - 26.2), QPointF(25.5, ground - 21.5)}),
              0.6);
}

void catapult(QPainter& p) {
    groundShadow(p, 15, ground, 10);
    filled(p,
           polygonPath({QPointF(5, ground - 6), QPointF(24, ground - 6), QPointF(24, ground - 4),
                        QPointF(5, ground - 4)}),
           woodColour, 0.8);
    filled(p,
           polygonPath({QPointF(12, ground - 6), QPointF(14, ground - 14), QPointF(16, ground - 14),
                        QPointF(18, ground - 6)}),
           shade(woodColour, 0.85), 0.8);
    // The arm ends at (25, ground - 22). The bucket and the stone are placed from that point, so
    // moving the end means moving both ellipses too.
    line(p, 15, ground - 13, 25, ground - 22, outlineColour, 1.8);
    line(p, 15, ground - 13, 25, ground - 22, shade(woodColour, 1.2), 1.0);
    filled(p, ellipsePath(25, ground - 23, 2, 1.4), shade(woodColour, 0.7), 0.6);
    filled(p, ellipsePath(25, ground - 24.2, 1.3, 1.3), QColor(130, 126, 120), 0.5);
    // The wheels come after the frame to stand in front of it. Their lower edge is at ground - 3 +
    // 2.7, just above the ground line.
    for (double wx : {8.0, 21.0}) {
        filled(p, ellipsePath(wx, ground - 3, 2.7, 2.7), shade(woodColour, 0.7), 0.8);
        filled(p, ellipsePath(wx, ground - 3, 0.8, 0.8), steelColour, 0.3);
    }
    pennant(p, 6.5, ground - 6, 13, 7, 5);
}

void mage(QPainter& p) {
    groundShadow(p, 15, ground, 6.5);
    // The robe replaces the body that person would draw, because it hides the legs. It is the
    // mage's only owner-coloured area, so what is painted over it should stay small.
    QPainterPath robe;
    robe.moveTo(12.2, ground - 14.5);
    robe.lineTo(15.8, ground - 14.5);
    robe.lineTo(18.8, ground - 0.5);
    robe.lineTo(9.2, ground - 0.5);
    robe.closeSubpath();
    ownerArea(p, robe);
    line(p, 12.5, ground - 8, 15.8, ground - 8, QColor(210, 180, 60), 0.9);
    head(p, 14, ground - 16.5);
    filled(
        p,
        polygonPath({QPointF(12.8, ground - 15.8), QPointF(15.2, ground - 15.8), QPointF(14, ground - 11.5)}),
        QColor(236, 236, 236), 0.5);
    // The hat follows the head and beard so that its brim covers the upper part of the head.
    filled(
        p,
        polygonPath({QPointF(10.6, ground - 17.6), QPointF(17.4, ground - 17.6), QPointF(13.2, ground - 26)}),
        QColor(44, 44, 92), 0.7);
    line(p, 20, ground - 0.5, 20, ground - 19, woodColour, 1.1);
    line(p, 16, ground - 12, 20, ground - 13, skinColour, 1.2);
    QRadialGradient glow(QPointF(20, ground - 20.5), 3.2);
    glow.setColorAt(0, QColor(255, 255, 220));
    glow.setColorAt(0.5, QColor(120, 220, 255));
    // The colour is fully transparent at radius 3.2, where the ellipse ends, so the light has no
    // rim. The glow's brush and the missing pen stay set on the painter afterwards.
    glow.setColorAt(1, QColor(40, 120, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(20, ground - 20.5), 3.2, 3.2);
}

// (x, y) is the root of the wing, which spreads to the left, behind a figure facing right. The
// first curve is the upper edge out to the tip, the second the lower edge back. The tip lies at (x
// - span, y - 0.6 * lift): root (14, 15.5), span 12 and lift 13 put it at (2, 7.7). A span larger
// than x would leave the cell.
void wing(QPainter& p, double x, double y, double span, double lift, const QColor& c) {
    QPainterPath w;
    w.moveTo(x, y);
    w.cubicTo(x - span * 0.3, y - lift, x - span * 0.8, y - lift * 1.1, x - span, y - lift * 0.6);
    w.cubicTo(x - span * 0.75, y - lift * 0.35, x - span * 0.5, y - lift * 0.15, x - span * 0.2, y + 1.5);
    w.closeSubpath();
    filled(p, w, c, 0.8);
    // The ribs use fractions of span and lift, so they follow the wing when its size changes.
    for (double t : {0.35, 0.6, 0.85})
        line(p, x - span * t * 0.9, y - lift * (0.2 + t * 0.55), x - span * t * 0.6, y, shade(c, 0.7), 0.5);
}

void griffin(QPainter& p) {
    groundShadow(p, 15, ground, 8);
    const QColor fur(196, 152, 84), feathers(232, 222, 196);
    for (double lx : {10.0, 19.0})
        line(p, lx, ground - 7, lx, ground, outlineColour, 1.6);
    filled(p, ellipsePath(14.5, ground - 9, 7, 3.6), fur, 0.8);
    line(p, 7.8, ground - 10, 4.5, ground - 7, outlineColour, 1.3);
    filled(p,
           polygonPath({QPointF(19.5, ground - 11), QPointF(22.5, ground - 17), QPointF(25, ground - 15),
                        QPointF(22.5, ground - 8)}),
           feathers, 0.8);
    filled(p, ellipsePath(23.6, ground - 17, 2.4, 2.1), feathers, 0.7);
    filled(p,
           polygonPath(
               {QPointF(25.5, ground - 17.8), QPointF(27.8, ground - 16.4), QPointF(25.5, ground - 15.6)}),
           QColor(230, 170, 40), 0.5);
    wing(p, 14, ground - 12, 12, 13, feathers);
    // The rider sits in front of the wing and must come after it. His tunic is the griffin's only
    // owner-coloured area, so passing true for knight would leave the figure without the player's
    // colour.
    rider(p, 15, ground - 11.5, false);
    line(p, 17, ground - 16, 20, ground - 22, woodColour, 0.9);
}

void dragon(QPainter& p) {
    groundShadow(p, 15, ground, 11);
    const QColor scales(58, 82, 66), belly(172, 160, 108);
    QPainterPath tail;
    tail.moveTo(8, ground - 7);
    tail.cubicTo(3, ground - 6, 2, ground - 2, 4.5, ground - 1.5);
    // The tail is an open curve, stroked dark at 2.4 and then in scale colour at 1.3. The body
    // painted later covers the point where it starts.
    p.strokePath(tail, QPen(outlineColour, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.strokePath(tail, QPen(scales, 1.3, Qt::SolidLine, Qt::RoundCap));
    for (double lx : {10.0, 18.5})
        line(p, lx, ground - 6, lx, ground - 0.5, outlineColour, 2.2);
    filled(p, ellipsePath(14, ground - 8.5, 7.5, 4.2), scales, 0.9);
    filled(p, ellipsePath(14.5, ground - 6.8, 5, 1.6), belly, 0);
    filled(p,
           polygonPath({QPointF(19, ground - 11), QPointF(22, ground - 20), QPointF(24.5, ground - 19),
                        QPointF(22.5, ground - 8)}),
           scales, 0.9);
    QPainterPath headPath = polygonPath({QPointF(21.2, ground - 22), QPointF(28.5, ground - 20.2),
                                         QPointF(28.2, ground - 18.2), QPointF(22.5, ground - 18.2)});
    filled(p, headPath, scales, 0.8);
    line(p, 21.8, ground - 22, 20.2, ground - 24.6, outlineColour, 0.9);
    filled(p, ellipsePath(24.2, ground - 20.6, 0.7, 0.6), QColor(250, 210, 60), 0);
    // Root x 13 and span 13 put the wing tip at x 0, exactly on the edge of the cell.
    wing(p, 13, ground - 11, 13, 15, shade(scales, 1.15));
    // The cloth goes over the wing's root, so the owner's colour stays unbroken there.
    ownerArea(p, polygonPath({QPointF(11, ground - 12.6), QPointF(17, ground - 12.6),
                              QPointF(17.5, ground - 7), QPointF(10.5, ground - 7)}));
    pennant(p, 16, ground - 12, 13, 7, 5);
}

// The deck lies at ground - 6 and the keel depth below it, so depth 5 ends at ground - 1 and depth
// 6 on the ground line. The right end tapers by 3 and the left by 2, which makes the right one the
// bow.
void hull(QPainter& p, double left, double right, double depth, const QColor& wood) {
    QPainterPath h;
    h.moveTo(left, ground - 6);
    h.lineTo(right, ground - 6);
    h.lineTo(right - 3, ground - 6 + depth);
    h.lineTo(left + 2, ground - 6 + depth);
    h.closeSubpath();
    filled(p, h, wood, 0.8);
    line(p, left + 1, ground - 5, right - 1, ground - 5, shade(wood, 1.3), 0.6);
}

// Draws dashes 2 long every 4. From 4 to 26 they start at 4, 8 and so on up to 24, and the last
// one ends at 26; other distances can let the last dash pass right by up to 2.
void waterLine(QPainter& p, double left, double right) {
    p.setPen(QPen(QColor(230, 240, 250, 200), 0.8));
    for (double x = left; x < right; x += 4)
        p.drawLine(QPointF(x, ground - 0.5), QPointF(x + 2, ground - 0.5));
}

void galley(QPainter& p) {
    // The oars are painted before the hull, which hides them down to ground - 1, so only the
    // blades below it show.
    for (double x = 8; x <= 20; x += 3)
        line(p, x, ground - 4, x - 2, ground + 0.5, QColor(90, 64, 40), 0.7);
    hull(p, 4, 26, 5, QColor(140, 94, 52));
    filled(p, polygonPath({QPointF(26, ground - 6), QPointF(28.5, ground - 5), QPointF(26.5, ground - 3.5)}),
           steelColour, 0.5);
    line(p, 15, ground - 6, 15, ground - 23, woodColour, 1.1);
    QPainterPath sail;
    sail.moveTo(10, ground - 21);
    sail.lineTo(20, ground - 21);
    // Both side edges bend 1 toward the right at their control points, so the sail looks filled by
    // wind from behind.
    sail.quadTo(21, ground - 14.5, 20, ground - 9);
    sail.lineTo(10, ground - 9);
    sail.quadTo(11, ground - 14.5, 10, ground - 21);
    sail.closeSubpath();
    ownerArea(p, sail);
    line(p, 9.5, ground - 21, 20.5, ground - 21, woodColour, 0.9);
    waterLine(p, 4, 26);
}

void warship(QPainter& p) {
    hull(p, 2, 28, 6, QColor(110, 70, 38));
    filled(p,
           polygonPath({QPointF(2, ground - 6), QPointF(7, ground - 6), QPointF(7, ground - 9),
                        QPointF(3, ground - 9)}),
           QColor(110, 70, 38), 0.7);
    for (double x = 10; x <= 22; x += 4)
        filled(p, ellipsePath(x, ground - 3.5, 0.7, 0.7), outlineColour, 0);
    // masts and heights belong together by index, and the loop below counts to 3; a further mast
    // needs an entry in both and a new limit.
    const double masts[] = {9, 16, 23};
    const double heights[] = {17, 23, 16};
    for (int i = 0; i < 3; ++i) {
        // Heights count from the deck at ground - 6. The first mast has its top at 27.5 - 6 - 17 =
        // 4.5 and its sail from 6.5 to 16.5. The lower edge works out to ground - 11 for every
        // mast, so the sails end on one line.
        const double x = masts[i], top = ground - 6 - heights[i];
        line(p, x, ground - 6, x, top, woodColour, 1.0);
        // The middle sail is wider. Neighbouring sails overlap by 0.6, as 9 + 3.4 is 12.4 and 16 -
        // 4.2 is 11.8, and the one further right lies in front.
        const double hw = i == 1 ? 4.2 : 3.4;
        QPainterPath sail;
        sail.moveTo(x - hw, top + 2);
        sail.lineTo(x + hw, top + 2);
        sail.quadTo(x + hw + 1, top + 6, x + hw, top + heights[i] - 5);
        sail.lineTo(x - hw, top + heights[i] - 5);
        sail.quadTo(x - hw + 1, top + 6, x - hw, top + 2);
        sail.closeSubpath();
        ownerArea(p, sail);
    }
    waterLine(p, 2, 28);
}

// paint must draw the unit facing right and leave the background alone, since it runs on a
// transparent map cell as well as on a finished landscape.
struct UnitPainter {
    const char* file;
    std::function<void(QPainter&)> paint;
};

// The order here is the order of paintUnits' result. The names of the two ships are also compared
// in paintUnits, so a renamed ship would get the meadow backdrop unless the comparison changes
// too.
const UnitPainter unitPainters[] = {
    {"miliz.bmp", militia},     {"speer.bmp", spearman}, {"bogen.bmp", archer},
    {"schwert.bmp", swordsman}, {"reiter.bmp", cavalry}, {"ritter.bmp", knight},
    {"katapult.bmp", catapult}, {"magier.bmp", mage},    {"greif.bmp", griffin},
    {"drache.bmp", dragon},     {"galeere.bmp", galley}, {"kriegsschiff.bmp", warship},
};

// The map figure faces left; its right-facing variant is its exact mirror
// image, with the two marker pixels put back in the bottom-right corner.
QImage mapFigure(const UnitPainter& unit) {
    QImage img(cellSize, cellSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Together the two calls map x to cellSize - x, which turns the right-facing drawing to the
    // left. The scale alone would throw everything to negative x, outside the image.
    p.translate(cellSize, 0);
    p.scale(-1, 1);
    unit.paint(p);
    p.end();
    return finishSprite(img, true);
}

QImage mirrored(const QImage& figure) {
    // The flip also carries the corner pixels along: the one at w - 2 lands at 1 and the one at w
    // - 1 at 0. Both are therefore cleared on the left and written again on the right. The figure
    // must be at least 4 wide, or these writes would overlap.
    QImage out = figure.mirrored(true, false);
    const int w = out.width(), h = out.height();
    out.setPixel(0, h - 1, transparentColour);
    out.setPixel(1, h - 1, transparentColour);
    out.setPixel(w - 2, h - 1, keyColour);
    out.setPixel(w - 1, h - 1, transparentColour);
    return out;
}

// Backdrop of the large pictures: sky over a meadow (or the sea for ships),
// in a dark frame.
void bigBackdrop(QPainter& p, int size, bool sea) {
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(120, 160, 200));
    sky.setColorAt(0.62, QColor(214, 226, 232));
    // The stop lies just 0.01 after the previous one, which makes a sharp horizon near y 60 of 96.
    sky.setColorAt(0.63, sea ? QColor(40, 96, 150) : QColor(104, 150, 70));
    sky.setColorAt(1, sea ? QColor(24, 60, 110) : QColor(62, 108, 40));
    p.fillRect(0, 0, size, size, sky);
    p.setPen(QPen(QColor(40, 30, 20), 3));
    // drawRect also fills with the current brush, so without this a brush set earlier would cover
    // the sky.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, size - 3, size - 3));
    p.setPen(QPen(QColor(200, 164, 80), 1));
    p.drawRect(QRectF(3.5, 3.5, size - 7, size - 7));
}

// Replaces the owner placeholder with a fixed red, since a large picture is the same for every
// player. It takes the image by value and changes its own copy; only pixels that match the
// placeholder exactly are replaced.
QImage finishPicture(QImage img) {
    img = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (QRgb(img.pixel(x, y)) == ownerPlaceholder) img.setPixel(x, y, heraldicRed.rgb());
    return img;
}

QImage bigPicture(const UnitPainter& unit, bool sea) {
    constexpr int size = 96;
    QImage img(size, size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    bigBackdrop(p, size, sea);
    p.translate(3, sea ? 6 : 2);
    p.scale(3.0, 3.0);
    unit.paint(p);
    p.end();
    return finishPicture(img);
}

} // namespace

std::vector<UnitArt> paintUnits() {
    std::vector<UnitArt> out;
    for (const auto& unit : unitPainters) {
        const QString file = QString::fromLatin1(unit.file);
        const bool sea = file == QLatin1String("galeere.bmp") || file == QLatin1String("kriegsschiff.bmp");
        // The finished left figure is the source of the mirrored one, so the unit is not painted a
        // second time and both directions match pixel for pixel.
        const QImage left = mapFigure(unit);
        out.push_back({file, left, mirrored(left), bigPicture(unit, sea)});
    }
    return out;
}

// Paints an empty shield on a dark ground, in the same size and with the same gold line as the
// unit pictures. It holds no owner-coloured area, so it does not need finishPicture.
QImage paintNoUnitPicture() {
    constexpr int size = 96;
    QImage img(size, size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient bg(QPointF(48, 44), 60);
    bg.setColorAt(0, QColor(70, 54, 40));
    bg.setColorAt(1, QColor(26, 20, 16));
    p.fillRect(0, 0, size, size, bg);
    p.setPen(QPen(QColor(200, 164, 80), 1));
    p.drawRect(QRectF(3.5, 3.5, size - 7, size - 7));
    QPainterPath shield;
    shield.moveTo(28, 22);
    shield.lineTo(68, 22);
    shield.lineTo(66, 52);
    shield.quadTo(60, 68, 48, 76);
    shield.quadTo(36, 68, 30, 52);
    shield.closeSubpath();
    p.fillPath(shield, QColor(60, 48, 38));
    p.strokePath(shield, QPen(QColor(150, 122, 64), 2.5));
    // The thin dark stroke runs along the middle of the gold one and splits it into two fine
    // lines.
    p.strokePath(shield, QPen(QColor(40, 30, 22), 0.8));
    return img;
}

} // namespace artgen
