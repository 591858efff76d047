// SPDX-License-Identifier: GPL-2.0-or-later
// Answering the next modal dialog from a test.
#include "next_dialog.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace vallorn::testing {

void answerNextDialog(std::function<void(QWidget&)> answer) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start(5);
}

} // namespace vallorn::testing
