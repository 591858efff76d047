// SPDX-License-Identifier: GPL-2.0-or-later
// What the view brings up to date and how little it repaints: the adapter
// table, a panel brought to the front, the map area's changed parts painted
// at once from the picture's own memory, an image whose picture grows.
#include "forms/control_kinds.h"
#include "forms/program.h"
#include "graphics/bitmap.h"
#include "qtview/control_adapter.h"
#include "qtview/control_widgets.h"
#include "qtview/map_canvas.h"
#include "qtview/program_view.h"
#include "test_platform.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vallorn::testing {
namespace {

using forms::Control;
using forms::ControlKind;

// A program with a single shown form of 200x150. Tests add their controls to it first and then
// build a view, whose start() brings up the window.
class ViewProgram : public forms::Program {
  public:
    explicit ViewProgram(platform::Platform& platform) : Program("view", {}, platform) {
        form = &createForm<forms::Form>("main", "Tmain");
        form->setBounds(0, 0, 200, 150);
        form->show();
    }
    forms::Form* form;
};

// What the window's backing store holds: on the offscreen platform a window
// grab reads it, without painting anything anew.
QImage backingStore(QWidget& window) {
    // QWidget::grab() would render the widget afresh and so hide a missing repaint; reading the
    // screen shows what has really been painted so far.
    return window.screen()->grabWindow(window.winId()).toImage();
}

TEST(ViewUpdateTest, EveryKindWithAWidgetHasAnAdapterAndMenusAndTimersHaveNone) {
    // Walks through the kinds by number, so a kind added later without an adapter fails here under
    // its own name.
    for (std::size_t i = 0; i < forms::kControlKindCount; ++i) {
        const auto kind = static_cast<ControlKind>(i);
        const forms::KindTraits& traits = forms::traitsOf(kind);
        const bool widget = !traits.menu && !traits.timer;
        EXPECT_EQ(qtview::adapterFor(kind) != nullptr, widget) << forms::kindName(kind);
    }
}

// Checks the stacking order through the widget found at a point, not through the order of the
// child list.
TEST(ViewUpdateTest, APanelBroughtToTheFrontLiesOverTheOneCreatedAfterIt) {
    TestPlatform platform;
    ViewProgram program(platform);
    forms::Form& form = *program.form;
    Control& first = form.add(ControlKind::Panel, "first").setBounds(10, 10, 100, 80);
    Control& second = form.add(ControlKind::Panel, "second").setBounds(50, 40, 100, 80);
    form.add(ControlKind::Label, "inside", &first).setBounds(5, 5, 50, 20);
    qtview::ProgramView view(program, &platform);
    view.start();
    QWidget& client = view.window(form)->client();
    // childAt() gives the innermost widget, which may be a label on a panel. Climbing until the
    // parent is the client area yields the top-level control at that point, or nullptr where there
    // is none.
    const auto under = [&](QPoint at) {
        QWidget* w = client.childAt(at);
        while (w != nullptr && w->parentWidget() != &client)
            w = w->parentWidget();
        return w;
    };
    // The first panel covers x 10 to 109 and y 10 to 89, the second x 50 to 149 and y 40 to 119,
    // so (80, 60) lies in both. The label inside the first ends at x 64 and is not under this
    // point.
    const QPoint overlap(80, 60);
    EXPECT_EQ(under(overlap), view.widget(form, "second"));
    first.bringToFront();
    view.refresh();
    EXPECT_EQ(under(overlap), view.widget(form, "first"));
    second.bringToFront();
    first.bringToFront(); // both moved in one refresh: the later call wins
    view.refresh();
    EXPECT_EQ(under(overlap), view.widget(form, "first"));
}

TEST(ViewUpdateTest, AFormRepaintShowsTheChangedAreaOfTheMapAtOnceAndOnlyThatArea) {
    TestPlatform platform;
    ViewProgram program(platform);
    forms::Form& form = *program.form;
    // The area and its picture are hidden as controls; the canvas attached below is what shows
    // them.
    form.add(ControlKind::Panel, "xmap").setBounds(0, 0, 200, 150).hide();
    Control& land =
        form.add(ControlKind::Image, "iland", &form.control("xmap")).setBounds(0, 0, 200, 150).hide();
    auto picture = std::make_shared<Bitmap>(200, 150, Rgb{10, 20, 30});
    land.setPicture(picture);
    qtview::ProgramView view(program, &platform);
    view.attachMapCanvas(form, "xmap", "iland");
    view.start();
    QWidget& window = *view.window(form);
    // The first full paint has to be over before the picture is changed. Otherwise it could come
    // later and show both changes, whatever was reported.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    ASSERT_EQ(backingStore(window).pixelColor(100, 100), QColor(10, 20, 30));

    // Two places change, only one is reported: the report is all the view repaints.
    picture->fillRect(20, 30, 10, 10, Rgb{200, 0, 0});
    picture->fillRect(150, 100, 10, 10, Rgb{0, 200, 0});
    // Only the first rectangle is reported. (25, 35) lies inside it and must turn red, while (155,
    // 105) lies in the unreported one and must keep the old colour, although the picture's memory
    // already holds green there.
    land.invalidateArea({20, 30, 10, 10});
    // The backing store is read right after this call with no event processing in between, so an
    // update that was merely queued would not be seen.
    form.repaint();
    const QImage shown = backingStore(window);
    EXPECT_EQ(shown.pixelColor(25, 35), QColor(200, 0, 0));
    EXPECT_EQ(shown.pixelColor(155, 105), QColor(10, 20, 30));

    // A change of anything else shows the whole picture again.
    land.invalidate();
    form.repaint();
    EXPECT_EQ(backingStore(window).pixelColor(155, 105), QColor(0, 200, 0));
}

// The same check as for the map area, but for an ordinary visible image control, which has no map
// canvas attached.
TEST(ViewUpdateTest, AnImageControlRepaintsOnlyTheAreasDrawnInto) {
    TestPlatform platform;
    ViewProgram program(platform);
    forms::Form& form = *program.form;
    Control& image = form.add(ControlKind::Image, "mapimage").setBounds(0, 0, 200, 150);
    auto picture = std::make_shared<Bitmap>(200, 150, Rgb{10, 20, 30});
    image.setPicture(picture);
    qtview::ProgramView view(program, &platform);
    view.start();
    QWidget& window = *view.window(form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    ASSERT_EQ(backingStore(window).pixelColor(100, 100), QColor(10, 20, 30));

    picture->fillRect(20, 30, 10, 10, Rgb{200, 0, 0});
    picture->fillRect(150, 100, 10, 10, Rgb{0, 200, 0});
    // The second rectangle is left out on purpose: its old colour at (155, 105) is the proof that
    // the repaint was limited to the reported area.
    image.invalidateArea({20, 30, 10, 10});
    form.repaint();
    const QImage shown = backingStore(window);
    EXPECT_EQ(shown.pixelColor(25, 35), QColor(200, 0, 0));
    EXPECT_EQ(shown.pixelColor(155, 105), QColor(10, 20, 30));

    // Without an area the whole control counts as changed, so the green rectangle left out before
    // now appears.
    image.invalidate();
    form.repaint();
    EXPECT_EQ(backingStore(window).pixelColor(155, 105), QColor(0, 200, 0));
}

// Works on the widget alone, without a program or a view, so the test itself passes a higher
// revision after each change to the picture.
TEST(ViewUpdateTest, AnImageShowsItsPictureAfterThePictureIsMadeLarger) {
    qtview::ImageView image;
    image.resize(60, 40);
    auto picture = std::make_shared<Bitmap>(10, 10, Rgb{1, 2, 3});
    image.setPicture(picture, 1);
    EXPECT_EQ(image.grab().toImage().pixelColor(5, 5), QColor(1, 2, 3));
    // The widget must not go on reading the pixels at their former address or with the former size
    // once the bitmap has been reset.
    picture->reset(50, 30, Rgb{7, 8, 9}); // new memory for the pixels
    image.setPicture(picture, 2);
    const QImage shown = image.grab().toImage();
    // (45, 25) is outside the old 10x10 picture but inside the new 50x30 one, so the colour can
    // only come from the enlarged picture.
    EXPECT_EQ(shown.pixelColor(45, 25), QColor(7, 8, 9));
    // Unstretched, the picture ends at 50x30 within the 60x40 widget. The corner (59, 39) takes
    // its colour only when the picture is scaled to fill the widget.
    image.setStretch(true);
    EXPECT_EQ(image.grab().toImage().pixelColor(59, 39), QColor(7, 8, 9));
}

} // namespace
} // namespace vallorn::testing
