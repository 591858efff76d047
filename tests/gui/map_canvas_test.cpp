// SPDX-License-Identifier: GPL-2.0-or-later
// The map canvas: the picture at its scroll offset with black margins, and
// mouse events handed to the form in its client coordinates.
#include "forms/program.h"
#include "graphics/bitmap.h"
#include "qtview/map_canvas.h"
#include "qtview/program_view.h"
#include "test_platform.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vallorn::testing {
namespace {

class CanvasProgram : public forms::Program {
  public:
    explicit CanvasProgram(platform::Platform& platform) : Program("canvas", {}, platform) {
        form = &createForm<forms::Form>("main", "Tmain");
    }
    forms::Form* form;
};

std::shared_ptr<const Bitmap> quarters() {
    // 40x30: left half red, right half blue; one green pixel at (25, 12).
    auto picture = std::make_shared<Bitmap>(40, 30, Rgb{255, 0, 0});
    picture->fillRect(20, 0, 20, 30, Rgb{0, 0, 255});
    picture->setPixel(25, 12, Rgb{0, 255, 0});
    return picture;
}

TEST(MapCanvasTest, PaintsThePictureAtTheScrollOffsetWithBlackMargins) {
    qtview::MapCanvas canvas;
    canvas.resize(60, 40);
    canvas.setPicture(quarters(), 0);
    canvas.setScrollOffset(QPoint(20, 10));
    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(0, 0, 255));   // picture (20, 10)
    EXPECT_EQ(shown.pixelColor(5, 2), QColor(0, 255, 0));   // picture (25, 12)
    EXPECT_EQ(shown.pixelColor(19, 19), QColor(0, 0, 255)); // picture (39, 29)
    EXPECT_EQ(shown.pixelColor(20, 5), QColor(Qt::black));  // right of the picture
    EXPECT_EQ(shown.pixelColor(5, 20), QColor(Qt::black));  // below it

    canvas.setScrollOffset(QPoint(0, 0));
    const QImage unscrolled = canvas.grab().toImage();
    EXPECT_EQ(unscrolled.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(unscrolled.pixelColor(25, 12), QColor(0, 255, 0));
    EXPECT_EQ(unscrolled.pixelColor(45, 35), QColor(Qt::black));
}

TEST(MapCanvasTest, ANewPictureOrRevisionIsShownAndAnEmptyOneLeavesBlack) {
    qtview::MapCanvas canvas;
    canvas.resize(10, 10);
    auto picture = std::make_shared<Bitmap>(10, 10, Rgb{1, 2, 3});
    canvas.setPicture(picture, 1);
    EXPECT_EQ(canvas.grab().toImage().pixelColor(3, 3), QColor(1, 2, 3));
    picture->fill(Rgb{9, 9, 9}); // drawn into: the owner raises the revision
    canvas.setPicture(picture, 2);
    EXPECT_EQ(canvas.grab().toImage().pixelColor(3, 3), QColor(9, 9, 9));
    canvas.setPicture(nullptr, 3);
    EXPECT_EQ(canvas.grab().toImage().pixelColor(3, 3), QColor(Qt::black));
}

TEST(MapCanvasTest, MouseEventsReachTheFormInWindowCoordinates) {
    TestPlatform platform;
    CanvasProgram program(platform);
    std::vector<std::string> calls;
    const auto record = [&](const char* what) {
        return [&calls, what](const forms::MouseArgs& m) {
            calls.push_back(std::string(what) + " " + std::to_string(m.x) + "," + std::to_string(m.y) +
                            (m.left ? " L" : "") + (m.right ? " R" : "") + (m.shift ? " S" : "") +
                            (m.doubleClick ? " D" : ""));
        };
    };
    program.form->addMouseOperation("ilandMouseDown", "test operation", record("down"));
    program.form->addMouseOperation("ilandMouseUp", "test operation", record("up"));
    program.form->addMouseOperation("ilandMouseMove", "test operation", record("move"));
    // The game binds the window's mouse to the map's handlers.
    program.form->bindEvent(nullptr, forms::Event::MouseDown, "ilandMouseDown");
    program.form->bindEvent(nullptr, forms::Event::MouseUp, "ilandMouseUp");
    program.form->bindEvent(nullptr, forms::Event::MouseMove, "ilandMouseMove");

    QWidget client;
    client.resize(300, 200);
    auto* canvas = new qtview::MapCanvas(&client);
    canvas->setGeometry(30, 40, 100, 100);
    canvas->attach(program, *program.form, client);
    client.show();

    QTest::mousePress(canvas, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
    QTest::mouseMove(canvas, QPoint(8, 9));
    QTest::mouseRelease(canvas, Qt::RightButton, Qt::ShiftModifier, QPoint(8, 9));
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "down 35,46 R S");
    EXPECT_EQ(calls.back(), "up 38,49 S");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "move 38,49 R"), calls.end());
}

} // namespace
} // namespace vallorn::testing

namespace vallorn::testing {
namespace {

TEST(MapCanvasTest, AFormsMapAreaShowsItsHiddenPictureBelowTheControlsAndTakesTheMouseOnce) {
    TestPlatform platform;
    CanvasProgram program(platform);
    forms::Form& form = *program.form;
    form.setBounds(0, 0, 300, 200);
    form.show();
    // As the game lays it out: a hidden map area below the resource bar, the
    // hidden picture inside it at its scroll offset, a bar over the map.
    forms::Control& area = form.add(forms::ControlKind::Panel, "xmap").setBounds(0, 20, 300, 180).hide();
    forms::Control& land =
        form.add(forms::ControlKind::Image, "iland", &area).setBounds(-20, -10, 40, 30).hide();
    form.add(forms::ControlKind::Panel, "xbar").setBounds(250, 0, 50, 200).setColor(0x00FFFF);
    land.setPicture(quarters());
    int downs = 0;
    forms::MouseArgs last;
    program.form->addMouseOperation("FormMouseDown", "test operation", [&](const forms::MouseArgs& m) {
        ++downs;
        last = m;
    });

    qtview::ProgramView view(program, &platform);
    view.attachMapCanvas(form, "xmap", "iland");
    view.start();
    qtview::FormWindow* window = view.window(form);
    ASSERT_NE(window, nullptr);
    qtview::MapCanvas* canvas = window->mapCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->geometry(), QRect(0, 20, 300, 180));
    EXPECT_EQ(canvas->scrollOffset(), QPoint(20, 10));
    const QImage shown = window->client().grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 22), QColor(0, 255, 0));      // picture (25, 12)
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::black));   // margin
    EXPECT_EQ(shown.pixelColor(260, 100), QColor(255, 255, 0)); // the bar lies above the map

    // The operation scrolls the picture: the canvas follows.
    land.setLeft(0).setTop(0);
    view.refresh();
    EXPECT_EQ(canvas->scrollOffset(), QPoint(0, 0));

    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(7, 8));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(last.x, 7);
    EXPECT_EQ(last.y, 28); // window coordinates: the resource bar's height included
}

} // namespace
} // namespace vallorn::testing
