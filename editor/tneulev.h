// SPDX-License-Identifier: GPL-2.0-or-later
// Tneulev ("Neues Level erstellen"): the size of a new level (5 to 77 hex
// columns, 5 to 50 rows) in two masked edits with up-downs, the estimated
// rendering times, and creating the level.
#pragma once

#include "forms/form.h"

namespace vallorn::editor {

class Tmain;

class Tneulev : public forms::Form {
  public:
    Tneulev(forms::Program& program, Tmain& main);

    void UpDown1Click();
    void UpDown2Click();
    void BitBtn1Click();

  private:
    void showEstimates();

    Tmain& main_;

  private:
    // The controls, looked up once when the form is built.
    forms::Control* edit3_ = nullptr;
    forms::Control* czufall_ = nullptr;
    forms::Control* edit1_ = nullptr;
    forms::Control* upDown1_ = nullptr;
    forms::Control* edit2_ = nullptr;
    forms::Control* upDown2_ = nullptr;
    forms::Control* label7_ = nullptr;
    forms::Control* label11_ = nullptr;
    forms::Control* label5_ = nullptr;
};

} // namespace vallorn::editor
