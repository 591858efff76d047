// SPDX-License-Identifier: GPL-2.0-or-later
// Answering a real modal dialog from a test: a short timer waits until one
// opens and hands it to the test, as a player's hand would.
#pragma once

#include <functional>

class QWidget;

namespace vallorn::testing {

// Runs `answer` on the first modal dialog that opens.
void answerNextDialog(std::function<void(QWidget&)> answer);

} // namespace vallorn::testing
