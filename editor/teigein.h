// SPDX-License-Identifier: GPL-2.0-or-later
// Teigein ("Eigenschaften"), the cell dialog: the terrain of one hex, and the
// troop and the building standing on it, written into "[army]" and
// "[objects]" on OK. Tcityed ("Stadt und Dorf Erweiterungen") picks the
// extensions a village or city has built. Every list item keeps the table
// record behind it, so items are chosen by record, not by their place.
#pragma once

#include "document/line_store.h"
#include "forms/form.h"

#include <optional>
#include <string>
#include <vector>

namespace vallorn::editor {

class Tmain;

class Tcityed : public forms::Form {
  public:
    Tcityed(forms::Program& program, Tmain& main);
    // Shows the picker with `list` ("*001;…") preselected; the new list after
    // "OK", nullopt after "Abbrechen".
    std::optional<std::string> pick(const std::string& list);
    void ListBox1Click();
    void BitBtn1Click();

  private:
    Tmain& main_;
    LineStore citytec_;
    std::vector<int> records_; // the header line behind each item
    std::string result_;

  private:
    // The controls, looked up once when the form is built.
    forms::Control* listBox1_ = nullptr;
    forms::Control* label14_ = nullptr;
    forms::Control* label15_ = nullptr;
};

class Teigein : public forms::Form {
  public:
    Teigein(forms::Program& program, Tmain& main);
    // The picker is created after this form.
    void connect(Tcityed& cityed) { cityed_ = &cityed; }

    // Fills the dialog for the hex of the main window's position labels and
    // shows it modally.
    void open();
    void ListBox1Click();
    void MaskEdit1Change();
    void UpDown1Click();
    void UpDown2Click();
    void showTownControls();
    void Button1Click();
    void BitBtn1Click();

  private:
    std::string key() const;
    void showTotals();

    Tmain& main_;
    Tcityed* cityed_ = nullptr;
    LineStore landconfig_;
    LineStore figuresconfig_;
    std::vector<int> unitRecords_; // the unit record behind each list item
    int unitRecord_ = -1;          // the chosen unit record; the table's count when unknown

  private:
    // The controls, looked up once when the form is built.
    forms::Control* label16_ = nullptr;
    forms::Control* label17_ = nullptr;
    forms::Control* label18_ = nullptr;
    forms::Control* label19_ = nullptr;
    forms::Control* label20_ = nullptr;
    forms::Control* label21_ = nullptr;
    forms::Control* label22_ = nullptr;
    forms::Control* listBox1_ = nullptr;
    forms::Control* upDown1_ = nullptr;
    forms::Control* maskEdit1_ = nullptr;
    forms::Control* maskEdit2_ = nullptr;
    forms::Control* upDown2_ = nullptr;
    forms::Control* label32_ = nullptr;
    forms::Control* maskEdit3_ = nullptr;
    forms::Control* pageControl1_ = nullptr;
    forms::Control* label24_ = nullptr;
    forms::Control* label25_ = nullptr;
    forms::Control* label26_ = nullptr;
    forms::Control* label27_ = nullptr;
    forms::Control* label23_ = nullptr;
    forms::Control* label29_ = nullptr;
    forms::Control* radioButton3_ = nullptr;
    forms::Control* radioButton4_ = nullptr;
    forms::Control* radioButton1_ = nullptr;
    forms::Control* radioButton2_ = nullptr;
};

} // namespace vallorn::editor
