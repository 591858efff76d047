// SPDX-License-Identifier: GPL-2.0-or-later
// When the view runs the main window's FormActivate: once when the window is
// first shown, again when the player comes back from another program, but
// not when the focus only comes back from one of the program's own dialogs.
#include "forms/program.h"
#include "qtview/program_view.h"
#include "qtview/qt_platform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace vallorn::testing {
namespace {

class ActivatedProgram : public forms::Program {
  public:
    explicit ActivatedProgram(platform::Platform& platform) : Program("activated", {}, platform) {
        forms::Form& main = createForm<forms::Form>("main", "Tmain");
        main.addOperation("FormActivate", "test operation", [this] { ++activations; });
        main.show();
    }
    int activations = 0;
};

void leaveAndReturn() {
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}

TEST(ActivationTest, ComingBackFromAnotherProgramActivatesAgainButClosingADialogDoesNot) {
    qtview::QtPlatform platform;
    ActivatedProgram program(platform);
    qtview::ProgramView view(program, &platform);
    view.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.activations == 1; }, 2000));
    emit qApp->applicationStateChanged(Qt::ApplicationActive); // the window system's own first activation

    leaveAndReturn();
    EXPECT_EQ(program.activations, 2);

    // A message box closes; the focus it hands back is no return of the player.
    QTimer::singleShot(10, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().front()->click();
    });
    platform.showMessage(platform::MessageKind::Information, "Hallo");
    leaveAndReturn();
    EXPECT_EQ(program.activations, 2);
    EXPECT_EQ(view.activations(), 2);
}

} // namespace
} // namespace vallorn::testing

namespace vallorn::testing {
namespace {

TEST(ActivationTest, ADialogShowsWhatTheRunningOperationHasChangedSoFar) {
    qtview::QtPlatform platform;
    ActivatedProgram program(platform);
    forms::Form& main = program.mainForm();
    forms::Control& label = main.add(forms::ControlKind::Label, "lmove").setBounds(4000, 0, 80, 20);
    main.addOperation("moveAndAsk", "test operation", [&] {
        label.setLeft(10).setCaption("hier");
        platform.showMessage(platform::MessageKind::Information, "Frage");
    });
    qtview::ProgramView view(program, &platform);
    view.start();
    int leftWhileAsking = -1;
    QTimer::singleShot(10, [&] {
        leftWhileAsking = view.widget(main, "lmove")->x();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().front()->click();
    });
    program.runOperation(main, "moveAndAsk");
    EXPECT_EQ(leftWhileAsking, 10);
}

} // namespace
} // namespace vallorn::testing
