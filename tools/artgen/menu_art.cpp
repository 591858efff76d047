// SPDX-License-Identifier: GPL-2.0-or-later
// Menu pictures in one style: dark wood panels with a gold border and a
// gold serif caption. The forms size their buttons to these pictures.
#include "menu_art.h"

#include "figures.h"
#include "sprite.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace artgen {
namespace {

// Paints the menu's pictures in code: captioned buttons, the title background and three step
// marks. paintMenuPictures walks the table of buttons and has button() build each one in layers,
// from woodPanel's grain through the gold frame to a caption set in captionFont. Later layers
// cover earlier ones, so the order of the drawing calls is part of the result. Grain, stars and
// mountains take their random numbers from fixed seeds, so a changed seed or an added draw alters
// the picture. Fonts need a running QGuiApplication.
QFont captionFont(double pixelSize) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(int(pixelSize));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Wood grain from a few noise waves; the same for every button of a size.
void woodPanel(QPainter& p, const QRectF& r, std::uint32_t seed) {
    QLinearGradient base(r.topLeft(), r.bottomLeft());
    base.setColorAt(0, QColor(96, 62, 36));
    base.setColorAt(0.5, QColor(70, 44, 26));
    base.setColorAt(1, QColor(44, 28, 18));
    p.fillRect(r, base);
    // Each line of grain draws its height, swing, frequency and darkness in this order; another
    // order gives another grain from the same seed.
    Random rnd(seed);
    p.save();
    // The waves swing above and below their line and would leave the panel near its edges. The
    // restore at the end lifts the clip again for the caller's own drawing.
    p.setClipRect(r);
    // One line of grain per three pixels of height: 12 on a 36 pixel button, 17 on one of 52.
    for (int i = 0; i < int(r.height() / 3); ++i) {
        const double y = r.top() + rnd.unit() * r.height();
        const double amp = 0.6 + rnd.unit() * 1.4;
        const double freq = 0.01 + rnd.unit() * 0.03;
        QPainterPath grain;
        grain.moveTo(r.left(), y);
        // Steps of 4 pixels are fine enough for such long waves. Adding i shifts the phase from
        // line to line, so neighbours don't run in parallel.
        for (double x = r.left(); x <= r.right(); x += 4)
            grain.lineTo(x, y + amp * std::sin(x * freq + i));
        p.strokePath(grain, QPen(QColor(30, 18, 10, 40 + rnd.range(0, 40)), 0.8));
    }
    p.restore();
}

QImage button(int w, int h, const QString& caption, double textSize) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF outer(0, 0, w, h);
    // The seed depends on the size alone: 140 x 36 gives 140 * 31 + 36 = 4376.
    woodPanel(p, outer, std::uint32_t(w * 31 + h));
    // Gold frame with a dark inner line and a soft bevel.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 12, 8), 1));
    // A one pixel pen is centred on its path, so the offset of 0.5 puts the line exactly on the
    // outermost pixels instead of smearing it over two.
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    QLinearGradient gold(0, 0, 0, h);
    gold.setColorAt(0, QColor(250, 222, 130));
    gold.setColorAt(0.5, QColor(196, 150, 60));
    gold.setColorAt(1, QColor(130, 92, 32));
    p.setPen(QPen(QBrush(gold), 2));
    // Two pixels wide and centred on 2, the gold covers 1 to 3. It thus meets the dark outer line,
    // which covers 0 to 1, and the inner line from 3 to 4.
    p.drawRect(QRectF(2, 2, w - 4, h - 4));
    p.setPen(QPen(QColor(30, 18, 10), 1));
    p.drawRect(QRectF(3.5, 3.5, w - 7, h - 7));
    p.setPen(QPen(QColor(255, 255, 255, 36), 1));
    p.drawLine(QPointF(5, 4.5), QPointF(w - 5, 4.5));
    // Corner studs.
    for (const QPointF& c :
         {QPointF(6.5, 6.5), QPointF(w - 6.5, 6.5), QPointF(6.5, h - 6.5), QPointF(w - 6.5, h - 6.5)}) {
        // The bright centre sits half a pixel up and to the left of the stud, which makes it look
        // lit from there.
        QRadialGradient stud(c - QPointF(0.5, 0.5), 2);
        stud.setColorAt(0, QColor(255, 236, 160));
        stud.setColorAt(1, QColor(140, 100, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(stud);
        p.drawEllipse(c, 1.6, 1.6);
    }
    if (!caption.isEmpty()) {
        QFont font = captionFont(textSize);
        QFontMetricsF fm(font);
        // Shrinks the caption a pixel at a time until 10 pixels stay free on each side: a 120
        // pixel button leaves 100 for the text. It stops at 8 pixels, so a very long caption may
        // still be wider than that.
        while (fm.horizontalAdvance(caption) > w - 20 && font.pixelSize() > 8) {
            font.setPixelSize(font.pixelSize() - 1);
            // Metrics belong to the font they were made from and don't follow its new size;
            // without this line the loop would keep comparing the old width.
            fm = QFontMetricsF(font);
        }
        p.setFont(font);
        const QRectF textRect(0, 0, w, h);
        p.setPen(QColor(20, 10, 4));
        // The dark copy, one pixel down and right, goes first so that the gold text lies on its
        // own shadow.
        p.drawText(textRect.translated(1, 1), Qt::AlignCenter, caption);
        p.setPen(QColor(246, 220, 140));
        p.drawText(textRect, Qt::AlignCenter, caption);
    }
    return img;
}

QImage background() {
    constexpr int w = 1024, h = 768;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Ends at 70 percent of the height, about row 538; below that the last colour simply
    // continues.
    QLinearGradient sky(0, 0, 0, h * 0.7);
    sky.setColorAt(0, QColor(24, 22, 48));
    sky.setColorAt(0.55, QColor(120, 70, 80));
    sky.setColorAt(1, QColor(236, 150, 86));
    // Covers the whole picture, which is why the new image needs no fill before it.
    p.fillRect(0, 0, w, h, sky);
    // Sun low over the hills.
    QRadialGradient sun(QPointF(700, 470), 160);
    sun.setColorAt(0, QColor(255, 236, 180, 230));
    sun.setColorAt(0.2, QColor(255, 200, 120, 120));
    // Fades to full transparency at radius 160, the radius of the ellipse below, so the glow has
    // no visible edge.
    sun.setColorAt(1, QColor(255, 160, 90, 0));
    // Stays in force through stars, castle and windows, so none of them gets an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(700, 470), 160, 160);
    Random rnd(77);
    for (int i = 0; i < 90; ++i) {
        p.setBrush(QColor(255, 255, 255, 60 + rnd.range(0, 140)));
        p.drawEllipse(QPointF(rnd.unit() * w, rnd.unit() * h * 0.3), 0.9, 0.9);
    }
    // Mountain ranges, far to near, each darker.
    const QColor ranges[] = {QColor(92, 66, 92), QColor(66, 50, 70), QColor(42, 36, 48), QColor(24, 22, 28)};
    for (int layer = 0; layer < 4; ++layer) {
        // Each range has its own seed, 100 to 103, so changing how one is drawn leaves the others
        // as they are.
        Random r(100 + std::uint32_t(layer));
        QPainterPath ridge;
        // The foot lines lie at 430, 500, 570 and 640, so each nearer range leaves the tops of the
        // one behind in view.
        const double baseY = 430 + layer * 70;
        // Starting in the lower left corner and ending in the lower right one closes the ridge
        // into an area that reaches the bottom of the picture.
        ridge.moveTo(0, h);
        double x = 0;
        ridge.lineTo(0, baseY);
        // The last mountain may run past the right edge, where the picture cuts it off; stopping
        // short would leave a slope down to the corner.
        while (x < w) {
            const double step = 40 + r.unit() * 90;
            const double peak = baseY - (layer < 2 ? 60 + r.unit() * 150 : 10 + r.unit() * 60);
            ridge.lineTo(x + step * 0.5, peak);
            ridge.lineTo(x + step, baseY - r.unit() * 30);
            x += step;
        }
        ridge.lineTo(w, h);
        ridge.closeSubpath();
        p.fillPath(ridge, ranges[layer]);
    }
    // A castle on the near hill.
    const QColor castle(16, 14, 18);
    p.setBrush(castle);
    // Wall and towers all end at y = 630, for example 560 + 70 and 470 + 160, so the castle stands
    // on one line.
    p.drawRect(QRectF(120, 560, 150, 70));
    p.drawRect(QRectF(105, 500, 40, 130));
    p.drawRect(QRectF(245, 510, 36, 120));
    p.drawRect(QRectF(170, 470, 50, 160));
    // The rectangles of height 0 only give each tower's top edge. Merlons 6 wide follow every 10
    // pixels: the tower from 105 to 145 gets them at 105, 115, 125 and 135.
    for (const QRectF& t : {QRectF(105, 500, 40, 0), QRectF(245, 510, 36, 0), QRectF(170, 470, 50, 0)})
        for (double cx = t.left(); cx < t.right() - 4; cx += 10)
            p.drawRect(QRectF(cx, t.top() - 8, 6, 8));
    p.setBrush(QColor(255, 200, 110));
    for (const QPointF& win : {QPointF(190, 500), QPointF(122, 530), QPointF(260, 545), QPointF(200, 540)})
        p.drawRect(QRectF(win.x(), win.y(), 4, 7));
    // Title.
    QFont title = captionFont(120);
    // Has to be set before addText, which turns the font into outlines.
    title.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(title);
    QPainterPath text;
    text.addText(0, 0, title, QStringLiteral("Vallorn"));
    const QRectF bounds = text.boundingRect();
    // Centres the visible outline, which need not begin at x = 0, and puts the baseline at 170.
    // With left 5 and width 500 the shift is 262 - 5 = 257, so the text runs from 262 to 762.
    text.translate((w - bounds.width()) / 2 - bounds.left(), 170);
    p.fillPath(text.translated(4, 5), QColor(0, 0, 0, 150));
    // Runs in picture coordinates, not from the text's own top, so moving the title means moving
    // these two heights as well.
    QLinearGradient gold(0, 60, 0, 180);
    gold.setColorAt(0, QColor(255, 238, 170));
    gold.setColorAt(0.5, QColor(224, 170, 70));
    gold.setColorAt(1, QColor(150, 100, 40));
    p.fillPath(text, gold);
    p.strokePath(text, QPen(QColor(60, 36, 16), 2));
    return img;
}

// State 0 is a grey ball for waiting, 1 an hourglass for running; every other value gives the
// green tick.
QImage stepMark(int state) {
    constexpr int s = 24;
    QImage img(s, s, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (state == 0) {
        QRadialGradient g(QPointF(10, 10), 9);
        g.setColorAt(0, QColor(170, 170, 170));
        g.setColorAt(1, QColor(80, 80, 80));
        p.setBrush(g);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.drawEllipse(QPointF(12, 12), 7, 7);
    } else if (state == 1) {
        QPainterPath glass;
        glass.moveTo(6, 3);
        glass.lineTo(18, 3);
        glass.lineTo(12.8, 12);
        glass.lineTo(18, 21);
        glass.lineTo(6, 21);
        glass.lineTo(11.2, 12);
        glass.closeSubpath();
        p.fillPath(glass, QColor(90, 60, 20));
        // A thin amber tint over the dark glass; the sand follows in the same colour at full
        // strength and so stands out.
        p.fillPath(glass, QColor(250, 190, 60, 90));
        QPainterPath sandTop = QPainterPath();
        sandTop.moveTo(8.5, 6.5);
        sandTop.lineTo(15.5, 6.5);
        sandTop.lineTo(12, 11.5);
        sandTop.closeSubpath();
        p.fillPath(sandTop, QColor(250, 190, 60));
        QPainterPath sandBottom;
        sandBottom.moveTo(7.5, 20);
        sandBottom.lineTo(16.5, 20);
        sandBottom.lineTo(12, 16);
        sandBottom.closeSubpath();
        p.fillPath(sandBottom, QColor(250, 190, 60));
        // Drawn after the sand, so the rim stays whole where the two touch.
        p.strokePath(glass, QPen(QColor(255, 214, 120), 1.2));
        p.setPen(QPen(QColor(200, 150, 70), 2));
        p.drawLine(QPointF(4.5, 2.5), QPointF(19.5, 2.5));
        p.drawLine(QPointF(4.5, 21.5), QPointF(19.5, 21.5));
    } else {
        p.setBrush(QColor(30, 110, 40));
        p.setPen(QPen(QColor(20, 60, 24), 1));
        p.drawEllipse(QPointF(12, 12), 10, 10);
        QPainterPath tick;
        tick.moveTo(6.5, 12.5);
        tick.lineTo(10.5, 16.5);
        tick.lineTo(17.5, 7.5);
        p.strokePath(tick, QPen(QColor(200, 255, 190), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    return img;
}

// Size in pixels. The caption is given at the size chosen by height and shrinks if the width is
// too small for it.
struct ButtonSpec {
    const char* file;
    int width;
    int height;
    const char* caption; // UTF-8
};

// One picture per file name of medata.dat; files used on several lines
// (the OK and back buttons) are drawn once.
const ButtonSpec buttons[] = {
    {"ok.bmp", 120, 36, "OK"},
    {"kampagne.bmp", 300, 52, "Kampagne"},
    {"einzelspiel.bmp", 300, 52, "Einzel oder Hotseat Spiel"},
    {"optionen.bmp", 300, 52, "Optionen"},
    {"info.bmp", 300, 52, "Info"},
    {"beenden.bmp", 300, 52, "Beenden"},
    {"schliessen.bmp", 140, 36, "Schließen"},
    {"speichern.bmp", 140, 36, "Speichern"},
    {"zurueck.bmp", 140, 36, "Zurück"},
    {"spielstarten.bmp", 140, 36, "Spiel starten"},
    {"spielmenue.bmp", 140, 36, "Spielmenü"},
    {"zugbeenden.bmp", 140, 36, "Zug beenden"},
    {"stadt.bmp", 140, 36, "Stadt"},
    {"truppe.bmp", 140, 36, "Truppe"},
    {"diplomatie.bmp", 140, 36, "Diplomatie"},
    {"handel.bmp", 140, 36, "Handel"},
    {"forschung.bmp", 140, 36, "Forschung"},
    {"auftrag.bmp", 140, 36, "Auftrag"},
    {"gm-speichern.bmp", 220, 40, "Speichern"},
    {"gm-zurueck.bmp", 220, 40, "Zurück zum Spiel"},
    {"gm-optionen.bmp", 220, 40, "Optionen"},
    {"gm-hauptmenue.bmp", 220, 40, "Hauptmenü"},
    {"gm-beenden.bmp", 220, 40, "Beenden"},
    {"gold-geben.bmp", 160, 36, "Gold geben"},
    {"mana-geben.bmp", 160, 36, "Mana geben"},
    {"statistik.bmp", 140, 36, "Statistik"},
    {"erforschen.bmp", 140, 36, "Erforschen"},
    {"truppen-ausbilden.bmp", 180, 36, "Truppen ausbilden"},
    {"stadt-ausbauen.bmp", 180, 36, "Stadt ausbauen"},
    {"ausbilden.bmp", 140, 36, "Ausbilden"},
    {"bauen.bmp", 140, 36, "Bauen"},
    {"bewegen-teilen.bmp", 160, 36, "Bewegen/Teilen"},
    {"aufloesen.bmp", 140, 36, "Auflösen"},
};

} // namespace

std::vector<NamedPicture> paintMenuPictures() {
    std::vector<NamedPicture> out;
    out.push_back({QStringLiteral("hintergrund.bmp"), background(), false});
    for (const auto& b : buttons) {
        // Heights 52, 40 and 36 give text of 24, 17 and 15 pixels. These are upper limits, as
        // button() may go lower.
        const double textSize = b.height >= 52 ? 24 : b.height >= 40 ? 17 : 15;
        // File names in the table are plain ASCII, but captions hold umlauts and must be decoded
        // as UTF-8, or "Zurück" would come out garbled.
        out.push_back({QString::fromLatin1(b.file),
                       button(b.width, b.height, QString::fromUtf8(b.caption), textSize), false});
    }
    // The numbers must match the branches of stepMark: 0 waiting, 1 running, 2 finished.
    out.push_back({QStringLiteral("schritt-wartet.bmp"), stepMark(0), false});
    out.push_back({QStringLiteral("schritt-laeuft.bmp"), stepMark(1), false});
    out.push_back({QStringLiteral("schritt-fertig.bmp"), stepMark(2), false});
    out.push_back({QStringLiteral("keine-einheit.bmp"), paintNoUnitPicture(), false});
    return out;
}

} // namespace artgen
