// SPDX-License-Identifier: GPL-2.0-or-later
// The programs' window icon: every size found in the hicolor folders beside
// the program, the icons the build draws included; nothing when none has it.
#include "qtview/look.h"
#include "tests/support/scratch_data.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vallorn::testing {
namespace {

// Writes single-colour PNG files into temporary hicolor folders, then has qtview::programIcon look
// them up by name. The sizes, a pixel's colour and the null icon for an unknown name show what the
// lookup did. A second test puts the same question to the icons beside the built game data.
void writeIcon(const QString& folder, int size, QColor colour) {
    const QString apps = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
    ASSERT_TRUE(QDir().mkpath(apps));
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(apps + QStringLiteral("/probe.png")));
}

TEST(WindowIconTest, TakesEverySizeOfTheFirstFolderThatHoldsTheIcon) {
    QTemporaryDir empty;
    QTemporaryDir icons;
    writeIcon(icons.path(), 16, Qt::red);
    writeIcon(icons.path(), 48, Qt::blue);
    // The empty folder stands first, so the lookup has to go on to the second one.
    const QIcon icon = qtview::programIcon(QStringLiteral("probe"), {empty.path(), icons.path()});
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48)}));
    // Blue in the middle shows that the 48 file was used, not the red 16 one scaled up.
    EXPECT_EQ(icon.pixmap(48).toImage().pixelColor(24, 24), QColor(Qt::blue));
    EXPECT_TRUE(qtview::programIcon(QStringLiteral("nosuchprogram"), {icons.path()}).isNull());
}

TEST(WindowIconTest, TheBuildDrawsBothProgramsIconsInEverySize) {
    const QString built = QString::fromStdString((testsupport::builtGameData() / ".." / "icons").string());
    // Only a missing folder skips the test; one that exists must give eight sizes for both names.
    if (!QDir(built).exists()) GTEST_SKIP() << "no icons drawn in " << built.toStdString();
    for (const QString& name : {QStringLiteral("vallorn"), QStringLiteral("konstrukt")})
        EXPECT_EQ(qtview::programIcon(name, {built}).availableSizes().size(), 8) << name.toStdString();
}

} // namespace
} // namespace vallorn::testing
