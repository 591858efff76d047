// SPDX-License-Identifier: GPL-2.0-or-later
// Tinfo, the editor's info dialog: the version this editor writes, the
// level's name, creation date and version, and whether it was tested.
#pragma once

#include "forms/form.h"

#include <cstdint>
#include <string>

namespace vallorn::editor {

class Tinfo : public forms::Form {
  public:
    explicit Tinfo(forms::Program& program);
    void setEditorVersion(const std::string& version);
    void setLevel(const std::string& name, const std::string& date, const std::string& version);
    // The test state's text and colour (0x00BBGGRR).
    void setTestState(const std::string& text, std::uint32_t colour);

  private:
    forms::Control* version_ = nullptr;      // lversion
    forms::Control* levelName_ = nullptr;    // llevelname
    forms::Control* date_ = nullptr;         // ldate
    forms::Control* levelVersion_ = nullptr; // llevelversion
    forms::Control* testState_ = nullptr;    // lstate
};

} // namespace vallorn::editor
