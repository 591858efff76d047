// SPDX-License-Identifier: GPL-2.0-or-later
// Style and default font of the programs.
#include "qtview/look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace vallorn::qtview {

void applyLook(QApplication& application) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) application.setStyle(fusion);
    // The forms are laid out for a small 8 point font; DejaVu Sans (installed
    // with the project) at 8 points fits them at 96 dpi.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(8);
    application.setFont(font);
}

} // namespace vallorn::qtview
