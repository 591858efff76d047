// SPDX-License-Identifier: GPL-2.0-or-later
// The real editor on the offscreen platform with the bundled data set: a
// level opened with its shortcut key, hexes painted with the mouse in the map
// window in each render mode, and the picture shown compared with a whole
// rendering and figure layer of the painted grid.
#include "data/data_path.h"
#include "document/level_document.h"
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "editor_view.h"
#include "forms/program.h"
#include "ge2/tge2.h"
#include "graphics/figure_layer.h"
#include "graphics/landscape_renderer.h"
#include "qtview/form_window.h"
#include "qtview/program_view.h"
#include "test_platform.h"
#include "tests/support/scratch_data.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace vallorn::testing {
namespace {

namespace fs = std::filesystem;

class EditorWindowTest : public EditorViewTest {
  protected:
    QWidget* mapWidget() { return view->widget(landscape(), "mapimage"); }
    // With VALLORN_SCREENSHOTS=DIR the screen is saved as DIR/NAME.png.
    void screenshot(const char* name) {
        const QString folder = qEnvironmentVariable("VALLORN_SCREENSHOTS");
        if (folder.isEmpty()) return;
        QWidget* window = view->window(landscape());
        QImage screen(platform.screen.width, platform.screen.height, QImage::Format_RGB32);
        screen.fill(Qt::black);
        QPainter painter(&screen);
        painter.drawImage(window->pos(), window->grab().toImage());
        QWidget* mainWindow = view->window(main());
        painter.drawImage(mainWindow->pos(), mainWindow->grab().toImage());
        painter.end();
        screen.save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
    // Moves to the point of the map picture and clicks there, as a user does.
    void paintAt(QPoint at) {
        QWidget* map = mapWidget();
        ASSERT_NE(map, nullptr);
        QTest::mouseMove(map, at);
        QTest::mouseClick(map, Qt::LeftButton, {}, at);
    }
    // What a whole rendering of the grid and a whole figure layer show.
    Bitmap wholePicture() {
        const LineView grid = program->ge2().control("daten").lines().lines();
        TileCache tiles(scratch->path());
        Bitmap picture;
        LandscapeRenderer(tiles).render(grid, RenderBackground::editor, picture);
        LineStore figuresconfig;
        figuresconfig.LoadFromFile(resolveDataPath(scratch->path(), "figures\\config.dat"));
        const std::vector<std::string> list = buildDrawingList(main().daten());
        FigureCache cache;
        drawFigureLayer(picture,
                        FigureLayerInput{list, main().daten(), main().uniconf(), figuresconfig,
                                         scratch->path(), TroopPictures::plain},
                        cache);
        return picture;
    }
};

TEST_F(EditorWindowTest, PaintsThroughTheMapWindowInEveryRenderMode) {
    platform.answers.push_back((scratch->path() / "levels" / "inselreich.lev").string());
    // F3, "Öffnen", works from the main window's menu shortcut.
    QTest::keyClick(view->window(main()), Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return landscape().visible(); }, 5000));
    EXPECT_EQ(platform.dialogs, std::vector<std::string>{"open: \xC3\x96"
                                                         "ffnen"});
    QWidget* map = mapWidget();
    ASSERT_NE(map, nullptr);
    // The map picture lies in a scrolling area as large as the picture.
    const forms::Control& image = landscape().control("mapimage");
    EXPECT_EQ(map->size(), QSize(image.width(), image.height()));
    EXPECT_NE(qobject_cast<QScrollArea*>(view->window(landscape())->centralWidget()), nullptr);
    screenshot("editor-opened");

    forms::Control& list = main().control("ListBox1");
    const auto choose = [&](const std::string& code) {
        for (int i = 0; i < list.itemCount(); ++i)
            if (list.item(i).rfind(code, 0) == 0) list.setItemIndex(i);
        program->changed(list);
        ASSERT_EQ(main().curland(), code);
    };
    const auto row = [&](int y) { return program->ge2().control("daten").line(y + 1); };

    // "Echtes rendering": the picture equals a whole rendering after each click.
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(5, 5)); // a click somewhere first
    program->click(main().control("DirectRender1"));
    ASSERT_EQ(main().renderMode(), editor::RenderMode::full);
    choose("w1");
    paintAt(QPoint(45, 10)); // hex (1, 0)
    EXPECT_EQ(row(0).substr(5, 2), "w1");
    choose("b1");
    paintAt(QPoint(65, 50)); // hex (1, 3): cell 2 of odd row 3
    EXPECT_EQ(row(3).substr(10, 2), "b1");
    EXPECT_EQ(*main().mapPicture(), wholePicture());
    // The window shows the painted pixels.
    const QImage shown = map->grab().toImage();
    const Bitmap& picture = *main().mapPicture();
    for (const QPoint at : {QPoint(45, 10), QPoint(65, 50), QPoint(60, 40)}) {
        const Rgb pixel = picture.pixel(at.x(), at.y());
        EXPECT_EQ(shown.pixelColor(at), QColor(pixel.r, pixel.g, pixel.b)) << at.x() << "," << at.y();
    }

    // "Schelles rendering": the palette tile lies over the hex.
    program->click(main().control("Velrend1"));
    choose("w1");
    paintAt(QPoint(125, 10)); // hex (3, 0)
    EXPECT_EQ(row(0).substr(15, 2), "w1");

    // Spray mode through the F8 shortcut, in the map window.
    QTest::keyClick(view->window(landscape()), Qt::Key_F8);
    EXPECT_TRUE(main().sprayMode());
    choose("g1");
    const std::string unsprayed = row(4);
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(205, 70));
    for (int x = 205; x <= 365; x += 10) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 70), map->mapToGlobal(QPointF(x, 70)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map, &move);
    }
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(365, 70));
    for (int x = 5; x <= 9; ++x)
        EXPECT_EQ(row(4).substr(static_cast<std::size_t>(5 * x), 2), "g1") << x;
    screenshot("editor-painted");
    // The stroke is one step: Ctrl+Z takes it back whole, Ctrl+Y paints it again.
    const std::string sprayed = row(4);
    QTest::keyClick(view->window(main()), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(row(4), unsprayed);
    QTest::keyClick(view->window(main()), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(row(4), sprayed);

    // Saved into the levels folder, the painted grid is in the file.
    platform.answers.push_back((scratch->path() / "levels" / "gemalt").string());
    QTest::keyClick(view->window(main()), Qt::Key_F5);
    LevelDocument saved;
    saved.LoadFromFile(scratch->path() / "levels" / "gemalt.lev");
    EXPECT_EQ(saved.SectionBody("[landscape]"), program->ge2().control("daten").lines().lines());
}

TEST_F(EditorWindowTest, UndoInTheFastModeLeavesNoPixelOfATallTile) {
    platform.answers.push_back((scratch->path() / "levels" / "inselreich.lev").string());
    QTest::keyClick(view->window(main()), Qt::Key_F3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return landscape().visible(); }, 5000));
    ASSERT_EQ(main().renderMode(), editor::RenderMode::fast);
    QWidget* map = mapWidget();
    ASSERT_NE(map, nullptr);
    forms::Control& list = main().control("ListBox1");
    const auto row = [&](int y) { return program->ge2().control("daten").line(y + 1); };
    // High mountains (48 pixels) and forest (36) over low water (30): in the
    // fast mode the tall tile reaches into the hexes above its own.
    for (const char* code : {"b2", "w1"}) {
        SCOPED_TRACE(code);
        for (int i = 0; i < list.itemCount(); ++i)
            if (list.item(i).rfind(code, 0) == 0) list.setItemIndex(i);
        program->changed(list);
        ASSERT_EQ(main().curland(), code);
        const std::string before = row(2);
        ASSERT_EQ(before.substr(5, 2), "t1");
        const Bitmap opened = *main().mapPicture();
        paintAt(QPoint(55, 45)); // hex (1, 2): cell 1 of row 2, below the water of rows 0 and 1
        ASSERT_EQ(row(2).substr(5, 2), code);
        // The tile shows above its hex's band (which starts at y = 30).
        bool above = false;
        for (int y = 0; y < 30; ++y)
            for (int x = 40; x < 70; ++x)
                above = above || main().mapPicture()->pixel(x, y) != opened.pixel(x, y);
        EXPECT_TRUE(above);
        QTest::keyClick(view->window(main()), Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(row(2), before);
        EXPECT_EQ(*main().mapPicture(), wholePicture());
        // Redo shows the tall tile as a whole rendering would.
        QTest::keyClick(view->window(main()), Qt::Key_Y, Qt::ControlModifier);
        ASSERT_EQ(row(2).substr(5, 2), code);
        EXPECT_EQ(*main().mapPicture(), wholePicture());
        QTest::keyClick(view->window(main()), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(*main().mapPicture(), wholePicture());
    }
}

} // namespace
} // namespace vallorn::testing
