// SPDX-License-Identifier: GPL-2.0-or-later
// Twingame ("Gewinnbedingungen") and Tlevdecr ("Level Beschreibung"): the
// level's win conditions and its description. Both keep their values in
// their controls; Tmain's readdata fills them and writedata reads them back,
// and their OK writes them into the level as one undo step.
#pragma once

#include "forms/form.h"

#include <functional>
#include <string>
#include <vector>

namespace vallorn::editor {

class Twingame : public forms::Form {
  public:
    explicit Twingame(forms::Program& program);

    // Lines +1 to +10 of "[winlevel]" into the controls.
    void setLines(const std::vector<std::string>& lines);
    // The controls as lines +1 to +10; every number is checked first, and a
    // value that is not one throws DataError.
    std::vector<std::string> lines() const;

    void UpDown1Click();
    void RadioButton1Click();
    void RadioButton2Click();
    // What OK does before the dialog closes (Tmain writes the values into the level).
    void setOnOk(std::function<void()> onOk) { onOk_ = std::move(onOk); }

  private:
    std::function<void()> onOk_;

  private:
    // The controls, looked up once when the form is built.
    forms::Control* checkBox6_ = nullptr;
    forms::Control* upDown1_ = nullptr;
    forms::Control* label3_ = nullptr;
    forms::Control* checkBox1_ = nullptr;
    forms::Control* maskEdit1_ = nullptr;
    forms::Control* checkBox2_ = nullptr;
    forms::Control* maskEdit2_ = nullptr;
    forms::Control* checkBox3_ = nullptr;
    forms::Control* maskEdit3_ = nullptr;
    forms::Control* checkBox5_ = nullptr;
    forms::Control* radioButton1_ = nullptr;
    forms::Control* radioButton2_ = nullptr;
};

class Tlevdecr : public forms::Form {
  public:
    explicit Tlevdecr(forms::Program& program);
    void setLines(const std::vector<std::string>& lines);
    std::vector<std::string> lines() const;
    void setOnOk(std::function<void()> onOk) { onOk_ = std::move(onOk); }

  private:
    std::function<void()> onOk_;

  private:
    // The controls, looked up once when the form is built.
    forms::Control* memo1_ = nullptr;
};

} // namespace vallorn::editor
