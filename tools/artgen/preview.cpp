// SPDX-License-Identifier: GPL-2.0-or-later
// Map previews drawn with the game's placement and colour rules.
#include "preview.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <stdexcept>

namespace artgen {
namespace {

// Draws a map in two passes, first the terrain tiles row by row and then the figures, with both
// copied pixel by pixel through drawKeyed. renderLevel takes terrain, owners and figures from a
// level file, while renderSampleSheet builds its own grid from the tile index. The data files are
// CRLF text read into line lists and picked apart by line position, so the order of their lines
// matters. An unreadable file, picture or a missing header throws std::runtime_error.
QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray bytes = f.readAll();
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

class PictureCache {
  public:
    explicit PictureCache(QString folder) : folder_(std::move(folder)) {}
    // Loads a picture at its first use and keeps it as RGB32, so pixels compare without regard to
    // alpha. The reference points into the hash, so finish with it before the next get, whose
    // insert may move entries.
    const QImage& get(const QString& name) {
        auto it = cache_.find(name);
        if (it == cache_.end()) {
            QImage img(folder_ + QLatin1Char('/') + name);
            if (img.isNull()) throw std::runtime_error("cannot load " + (folder_ + "/" + name).toStdString());
            it = cache_.insert(name, img.convertToFormat(QImage::Format_RGB32));
        }
        return *it;
    }

  private:
    QString folder_;
    QHash<QString, QImage> cache_;
};

// Copies a picture whose bottom-right pixel is transparent; with an owner
// colour, pixels of the key colour (left of the corner) take that colour.
void drawKeyed(QImage& target, const QImage& pic, int left, int top, const QRgb* owner) {
    const int w = pic.width(), h = pic.height();
    const QRgb transparent = pic.pixel(w - 1, h - 1);
    const QRgb key = pic.pixel(w - 2, h - 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = pic.pixel(x, y);
            // Transparency is tested before the key, so a picture whose two marker pixels are
            // equal gets no owner colour.
            if (c == transparent) continue;
            const int tx = left + x, ty = top + y;
            // Shifted rows start at x = -20 and tall tiles may start above row 0, so pixels off
            // the target are dropped.
            if (tx < 0 || ty < 0 || tx >= target.width() || ty >= target.height()) continue;
            target.setPixel(tx, ty, owner && c == key ? *owner : c);
        }
}

// Red sits in the lowest byte, the reverse of QRgb: 255 gives red and 16711680 (0xFF0000) gives
// blue.
QRgb fromColourValue(long long v) {
    return qRgb(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void drawLandscape(QImage& out, PictureCache& tiles, const QStringList& grid, int cols) {
    for (int j = 0; j < grid.size(); ++j)
        for (int i = 0; i < cols; ++i) {
            const QString code = grid[j].mid(5 * i, 2);
            const int x = i * 40 - (j % 2 ? 20 : 0);
            // Comes to 15 * j: row 1 gives 30 - 15 = 15 and row 2 gives 30. Rows are drawn
            // downwards, so a tall tile covers the row behind it.
            const int y = 30 * (j - j / 2) - (j % 2 ? 15 : 0);
            const QImage& tile = tiles.get(code + QStringLiteral(".bmp"));
            drawKeyed(out, tile, x, y + 30 - tile.height(), nullptr);
        }
}

// Odd rows move right by 20 here but left by 20 in drawLandscape, so figure (1, 1) starts at x =
// 60, which is tile column 2 of that row (80 - 20).
void drawFigure(QImage& out, const QImage& fig, int x, int y, QRgb owner) {
    const int left = x * 40 + (y % 2 ? 20 : 0);
    const int cellTop = 30 * y / 2;
    drawKeyed(out, fig, left, cellTop + 30 - fig.height(), &owner);
}

int find(const QStringList& lines, const QString& header) {
    const int i = lines.indexOf(header);
    if (i < 0) throw std::runtime_error("missing " + header.toStdString());
    return i;
}

} // namespace

QImage renderLevel(const QString& dataDir, const QString& levelFile, bool withFigures) {
    const QStringList level = readLines(levelFile);
    const QStringList uniconf = readLines(dataDir + QStringLiteral("/data/uniconf.dat"));
    const QStringList units = readLines(dataDir + QStringLiteral("/figures/config.dat"));
    const int land = find(level, QStringLiteral("[landscape]"));
    const QString dims = level[land + 1];
    const int width = dims.mid(0, 4).toInt(), height = dims.mid(5, 4).toInt();
    // Columns are 40 apart but counted per 30 pixels, so a width of 1200 gives 40 columns that run
    // past the right edge, where drawKeyed cuts them off.
    const int cols = width / 30, rows = height / 30;
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(Qt::black);
    PictureCache tiles(dataDir + QStringLiteral("/landscape"));
    drawLandscape(out, tiles, level.mid(land + 2, 2 * rows), cols);
    if (!withFigures) return out;
    PictureCache figures(dataDir + QStringLiteral("/figures"));
    const int colours = find(level, QStringLiteral("[player-colors]"));
    auto ownerColour = [&](const QString& owner) {
        // Owner numbers count from 1: owner 1 is the line right after the header.
        return fromColourValue(level[colours + owner.toInt()].toLongLong());
    };
    // Objects come first so that army figures are painted over them.
    for (const QString& section : {QStringLiteral("[objects]"), QStringLiteral("[army]")}) {
        for (int i = find(level, section) + 1; i < level.size() && level[i] != QLatin1String("##"); ++i) {
            const QString& key = level[i];
            if (!key.startsWith(QLatin1Char('['))) continue;
            const int x = key.mid(1, 2).toInt(), y = key.mid(4, 2).toInt();
            QString file;
            if (section == QLatin1String("[objects]")) {
                file = uniconf[level[i + 1].toInt() + 1];
            } else {
                const int rec = find(units, QLatin1Char('[') + level[i + 1] + QLatin1Char(']'));
                file = units[rec + 1];
                // The last four characters are taken as the extension, so "a.bmp" becomes
                // "a-r.bmp".
                if (level[i + 5] == QLatin1String("r"))
                    file = file.left(file.size() - 4) + QStringLiteral("-r.bmp");
            }
            drawFigure(out, figures.get(file), x, y, ownerColour(level[i + 2]));
        }
    }
    return out;
}

QImage renderSampleSheet(const QString& dataDir) {
    const QStringList index = readLines(dataDir + QStringLiteral("/landscape/index.idx"));
    const QStringList units = readLines(dataDir + QStringLiteral("/figures/config.dat"));
    const QStringList uniconf = readLines(dataDir + QStringLiteral("/data/uniconf.dat"));
    // Each terrain gets a block of 3 columns x 6 rows; figures on its middle hexes.
    constexpr int blockCols = 3, blockRows = 6;
    const int terrains = int(index.size());
    const int cols = blockCols * terrains;
    const int rows = blockRows / 2;
    QStringList grid;
    for (int j = 0; j < blockRows; ++j) {
        QString row;
        for (int t = 0; t < terrains; ++t)
            for (int c = 0; c < blockCols; ++c)
                row += index[t].left(2) + QStringLiteral("   ");
        // One more column fills the gap that odd rows leave at the right edge. This needs at least
        // one line in index.idx.
        row += index[0].left(2) + QStringLiteral("   ");
        grid << row;
    }
    QImage out(cols * 40, rows * 30 + 10, QImage::Format_RGB32);
    out.fill(Qt::black);
    PictureCache tiles(dataDir + QStringLiteral("/landscape"));
    drawLandscape(out, tiles, grid, cols + 1);
    PictureCache figures(dataDir + QStringLiteral("/figures"));
    const long long playerColours[] = {255, 16711680, 32768, 16776960, 8421504, 65535, 32896, 65280, 8388736};
    QStringList files;
    // Records are ten lines long, with the file name on the second line.
    for (int i = 0; i + 1 < units.size(); i += 10)
        files << units[i + 1];
    for (int k = 2; k <= 5; ++k)
        files << uniconf[k];
    int n = 0;
    // Figures on the middle column of each block; the outer columns show the bare terrain.
    for (int t = 0; t < terrains; ++t)
        for (int y = 1; y < blockRows; y += 2) {
            // The four uniconf names added above keep the list from being empty, so the modulo is
            // defined.
            const QString file = files[n % files.size()];
            const QRgb owner = fromColourValue(playerColours[n % 9]);
            drawFigure(out, figures.get(file), t * blockCols + 1, y, owner);
            ++n;
        }
    return out;
}

} // namespace artgen
