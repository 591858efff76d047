// SPDX-License-Identifier: GPL-2.0-or-later
// The look both Qt programs share: the Fusion style (the same on every
// desktop) and a default font whose sizes match the layouts of the forms.
#pragma once

class QApplication;

namespace vallorn::qtview {

void applyLook(QApplication& application);

} // namespace vallorn::qtview
