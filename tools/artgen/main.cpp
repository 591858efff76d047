// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn-artgen: draws every picture of the bundled data set.
//
//   vallorn-artgen OUTDIR [--stamp FILE]        tiles, figures and menu pictures into OUTDIR
//   vallorn-artgen --sheet DATADIR OUT.png      sample map of all terrains and figures
//   vallorn-artgen --preview DATADIR LEVEL OUT.png [--figures]
//   vallorn-artgen --icons OUTDIR [--stamp FILE]   desktop icons as OUTDIR/hicolor/NxN/apps/*.png
#include "buildings.h"
#include "figures.h"
#include "icons.h"
#include "menu_art.h"
#include "preview.h"
#include "sprite.h"
#include "tiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>

namespace {

using namespace artgen;

// Paints the tiles, figures and menu pictures or the desktop icons, tests many of them pixel by
// pixel and writes them to disk. The arguments choose one mode per run in main, which calls
// generate, generateIcons or one of the two preview renderers. The checks return nothing: they
// report through fail, which prints the fault and raises this shared counter while the run goes
// on. Both generators read the counter at their end, where it decides the stamp and the exit code,
// so it must not be reset in between.
int failures = 0;

// Does not stop the run, so one start can list faults in several pictures.
void fail(const QString& what) {
    std::fprintf(stderr, "vallorn-artgen: %s\n", qPrintable(what));
    ++failures;
}

void save(const QImage& img, const QString& folder, const QString& name) {
    if (!writeBmp24(img, folder + QLatin1Char('/') + name))
        fail(QStringLiteral("cannot write ") + folder + "/" + name);
}

// Every pixel of the plane belongs to exactly one hex of the map lattice.
void checkHexPartition() {
    // The lattice repeats every 40 pixels across and every 30 down (two row lines of 15), so an 80
    // x 60 window holds two repeats each way and stands for the whole plane.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            int owners = 0;
            // The ranges reach beyond the window, so hexes that begin outside and extend into it
            // are counted too. For j = 1, i = 0 the corner is -20,15, and pixel 5,20 is tested as
            // 25,5 of that hex.
            for (int j = -4; j < 8; ++j)
                for (int i = -2; i < 4; ++i) {
                    // Row line j lies 15 * j down; odd row lines start 20 to the left.
                    const int cx = i * 40 - ((j & 1) != 0 ? 20 : 0);
                    const int cy = 15 * j;
                    if (insideHex(x - cx, y - cy)) ++owners;
                }
            // 0 owners is a gap, 2 or more are an overlap.
            if (owners != 1) fail(QStringLiteral("hex shape leaves a gap or overlap at %1,%2").arg(x).arg(y));
        }
}

void checkTile(const Tile& tile) {
    const QImage& img = tile.picture;
    if (img.width() != cellSize || img.height() < cellSize) fail(tile.code + QStringLiteral(": wrong size"));
    // The hex fills the bottom cellSize rows; a taller picture has its extra rows above. With 12
    // extra rows top is 12, and y = 0 here is picture row 12.
    const int top = img.height() - cellSize;
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x) {
            const bool transparent = QRgb(img.pixel(x, top + y)) == transparentColour;
            // Outside the hex the upper half is free: a pixel there may be painted or transparent.
            // Only the corners of the lower half must stay transparent.
            const bool mustBeTransparent = !insideHex(x, y) && y >= cellSize / 2;
            if ((insideHex(x, y) && transparent) || (mustBeTransparent && !transparent))
                fail(tile.code + QStringLiteral(": pixel %1,%2 breaks the hex shape").arg(x).arg(top + y));
        }
    const QString err = checkReservedColours(img, false);
    if (!err.isEmpty()) fail(tile.code + QStringLiteral(": ") + err);
}

int generate(const QString& outDir, const QString& stamp) {
    checkHexPartition();
    const QString landscape = outDir + QStringLiteral("/landscape");
    const QString figures = outDir + QStringLiteral("/figures");
    const QString menue = outDir + QStringLiteral("/menue");
    // mkpath also creates missing parents and succeeds if the folder exists, so a repeated run
    // into the same place works.
    for (const QString& d : {landscape, figures, menue})
        if (!QDir().mkpath(d)) fail(QStringLiteral("cannot create ") + d);
    for (const Tile& tile : paintTiles()) {
        // A tile that breaks a rule is still saved and can be looked at, but the run then ends
        // with exit code 1.
        checkTile(tile);
        save(tile.picture, landscape, tile.code + QStringLiteral(".bmp"));
    }
    for (const UnitArt& unit : paintUnits()) {
        for (const QImage* fig : {&unit.left, &unit.right}) {
            const QString err = checkReservedColours(*fig, true);
            if (!err.isEmpty()) fail(unit.file + QStringLiteral(": ") + err);
        }
        save(unit.left, figures, unit.file);
        // Cuts the four characters of the extension: "a.bmp" becomes "a-r.bmp". The file name must
        // therefore end in ".bmp".
        save(unit.right, figures, unit.file.left(unit.file.size() - 4) + QStringLiteral("-r.bmp"));
        save(unit.big, figures, QStringLiteral("big-") + unit.file);
    }
    for (const NamedPicture& b : paintBuildings()) {
        if (b.withKey) {
            const QString err = checkReservedColours(b.picture, true);
            if (!err.isEmpty()) fail(b.file + QStringLiteral(": ") + err);
        }
        save(b.picture, figures, b.file);
    }
    for (const NamedPicture& m : paintMenuPictures())
        save(m.picture, menue, m.file);
    // Opening for writing is enough to leave an empty file. It comes last and only without
    // failures, so a stamp never marks a run in which a check or a write failed.
    if (failures == 0 && !stamp.isEmpty()) {
        QFile f(stamp);
        if (!f.open(QIODevice::WriteOnly)) fail(QStringLiteral("cannot write ") + stamp);
    }
    return failures == 0 ? 0 : 1;
}

// Icons as the hicolor theme lays them out. Each must be see-through in its
// corners (the desktop's background shows there) and solid in its middle.
int generateIcons(const QString& outDir, const QString& stamp) {
    for (const int size : iconSizes) {
        // arg replaces both %1 at once: size 16 gives "/hicolor/16x16/apps".
        const QString folder = outDir + QStringLiteral("/hicolor/%1x%1/apps").arg(size);
        if (!QDir().mkpath(folder)) fail(QStringLiteral("cannot create ") + folder);
        for (const QString& name : {QStringLiteral("vallorn"), QStringLiteral("konstrukt")}) {
            const QImage icon = paintIcon(name, size);
            if (qAlpha(icon.pixel(0, 0)) != 0 || qAlpha(icon.pixel(size - 1, size - 1)) != 0)
                fail(name + QStringLiteral(": corners of the %1 pixel icon are not transparent").arg(size));
            if (qAlpha(icon.pixel(size / 2, size / 2)) != 255)
                fail(name + QStringLiteral(": middle of the %1 pixel icon is not opaque").arg(size));
            const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
            if (!icon.save(file, "PNG")) fail(QStringLiteral("cannot write ") + file);
        }
    }
    if (failures == 0 && !stamp.isEmpty()) {
        QFile f(stamp);
        if (!f.open(QIODevice::WriteOnly)) fail(QStringLiteral("cannot write ") + stamp);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The generator draws into pictures only and never opens a window, so it
    // needs no display: a build machine or a terminal without one runs it too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable above has to be set first.
    // Painting text needs the application object, so it must also exist before any picture is
    // made.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    static const char* const usage = "usage: vallorn-artgen OUTDIR [--stamp FILE]\n"
                                     "       vallorn-artgen --sheet DATADIR OUT.png\n"
                                     "       vallorn-artgen --preview DATADIR LEVEL OUT.png [--figures]\n"
                                     "       vallorn-artgen --icons OUTDIR [--stamp FILE]\n";
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        std::fputs(usage, stdout);
        // Flushing here brings a write error to light, such as a full disk, while the exit code
        // can still report it.
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    try {
        if (args.size() >= 3 && args[0] == QLatin1String("--sheet")) {
            return artgen::renderSampleSheet(args[1]).save(args[2]) ? 0 : 1;
        }
        if (args.size() >= 4 && args[0] == QLatin1String("--preview")) {
            const bool figures = args.contains(QStringLiteral("--figures"));
            return artgen::renderLevel(args[1], args[2], figures).save(args[3]) ? 0 : 1;
        }
        if (!args.isEmpty() && args[0] == QLatin1String("--icons") &&
            (args.size() == 2 || (args.size() == 4 && args[2] == QLatin1String("--stamp"))))
            return generateIcons(args[1], args.size() == 4 ? args[3] : QString());
        // Tested after the options because a lone argument of any other form is taken as OUTDIR.
        if (args.size() == 1 || (args.size() == 3 && args[1] == QLatin1String("--stamp")))
            return generate(args[0], args.size() == 3 ? args[2] : QString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vallorn-artgen: %s\n", e.what());
        return 1;
    }
    // Reached when no form fits. Exit code 2 means wrong usage, 1 a run that failed.
    std::fputs(usage, stderr);
    return 2;
}
