// SPDX-License-Identifier: GPL-2.0-or-later
// The GUI tests run on Qt's offscreen platform with the programs' own look;
// one QApplication serves every test.
#include "qtview/look.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Also when the test list is read at build time, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    vallorn::qtview::applyLook(application);
    return RUN_ALL_TESTS();
}
