// SPDX-License-Identifier: GPL-2.0-or-later
// The Qt platform's hold for the viewer: it paints what waits to be painted
// and lets no click through while it holds; the click comes after it.
#include "qtview/qt_platform.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vallorn::testing {
namespace {

class CountingButton : public QPushButton {
  public:
    using QPushButton::QPushButton;
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QPushButton::paintEvent(event);
    }
};

void postClick(QWidget& target) {
    const QPointF at(target.width() / 2.0, target.height() / 2.0);
    const QPointF global = target.mapToGlobal(at);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            &target, new QMouseEvent(type, at, global, Qt::LeftButton,
                                     type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                     Qt::NoModifier));
}

TEST(ViewerHold, PaintsWhatWaitsAndRunsNoClickWhileItHolds) {
    CountingButton button(QStringLiteral("Knopf"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QCoreApplication::processEvents();

    qtview::QtPlatform platform;
    const int paintsBefore = button.paints;
    button.setText(QStringLiteral("Neu")); // asks for a repaint
    postClick(button);
    platform.holdForViewer(30);
    EXPECT_GT(button.paints, paintsBefore);
    EXPECT_EQ(clicks, 0);

    // The click was kept for the event loop after the operation.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace vallorn::testing
