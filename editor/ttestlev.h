// SPDX-License-Identifier: GPL-2.0-or-later
// Ttestlev ("Prüfe Level"), the level test's result window: one message a
// line, shown without waiting, closed by its OK button.
#pragma once

#include "forms/form.h"

#include <string>
#include <vector>

namespace vallorn::editor {

class Ttestlev : public forms::Form {
  public:
    explicit Ttestlev(forms::Program& program);
    void setMessages(const std::vector<std::string>& messages);
    void addMessage(const std::string& message);
    std::vector<std::string> messages() const;

  private:
    // The controls, looked up once when the form is built.
    forms::Control* listBox1_ = nullptr;
};

} // namespace vallorn::editor
