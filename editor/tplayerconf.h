// SPDX-License-Identifier: GPL-2.0-or-later
// Tplayerconf ("Spieler Einstellungen"): the number of players and, one
// player at a time, name, amounts, research points, both technology lists,
// colour and the computer player's strength and behaviour. TTecnoed picks a
// set of technologies for it; every list item keeps its table record.
#pragma once

#include "document/line_store.h"
#include "forms/form.h"

#include <optional>
#include <string>
#include <vector>

namespace vallorn::editor {

class Tmain;
struct DialogValues;

class TTecnoed : public forms::Form {
  public:
    TTecnoed(forms::Program& program, Tmain& main);
    // Shows the picker with `list` preselected; the new list after "OK",
    // nullopt after "Abbrechen".
    std::optional<std::string> pick(const std::string& list, bool forbidden);

    void ListBox1Click();
    void BitBtn1Click();

  private:
    Tmain& main_;
    LineStore tecno_;
    LineStore technodc_;
    std::vector<int> records_; // the technology record behind each list item
    std::string result_;

  private:
    // The controls, looked up once when the form is built.
    forms::Control* listBox1_ = nullptr;
    forms::Control* memo1_ = nullptr;
    forms::Control* label2_ = nullptr;
};

class Tplayerconf : public forms::Form {
  public:
    Tplayerconf(forms::Program& program, Tmain& main);
    // The picker is created after this form.
    void connect(TTecnoed& picker) { picker_ = &picker; }

    // The values readdata read, into the controls.
    void setValues(const DialogValues& values);
    // The controls into `values`; every number is checked first and a value
    // that is not one throws DataError, `values` unchanged.
    void collect(DialogValues& values) const;

    // The player whose values the dialog shows.
    int shownPlayer() const { return shown_; }

    void UpDown1Click();
    void UpDown2Click();
    void Button1Click();
    void Button4Click();
    void Button2Click();
    void Button3Click();

  private:
    // Lines +1 to +7 of the shown player's section, checked.
    std::vector<std::string> playerLines() const;
    void showPlayer(int player);

    Tmain& main_;
    TTecnoed* picker_ = nullptr;
    int shown_ = 1;

  private:
    // The controls, looked up once when the form is built.
    forms::Control* upDown1_ = nullptr;
    forms::Control* label13_ = nullptr;
    forms::Control* upDown2_ = nullptr;
    forms::Control* label14_ = nullptr;
    forms::Control* edit1_ = nullptr;
    forms::Control* label10_ = nullptr;
    forms::Control* label15_ = nullptr;
    forms::Control* panel1_ = nullptr;
    forms::Control* kis_ = nullptr;
    forms::Control* kiv_ = nullptr;
};

} // namespace vallorn::editor
