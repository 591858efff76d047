// Creating a new level.
#include "editor/tneulev.h"

#include "editor/level_rules.h"
#include "editor/tlandscape.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "text/delphi.h"
#include "text/errors.h"

namespace vallorn::editor {

using forms::ControlKind;

namespace {
// The size typed into a field: a number within its range, or the message.
std::int64_t sizeOf(const forms::Control& edit, std::int64_t low, std::int64_t high, const char* what) {
    const std::string typed = text::trimLeft(edit.text());
    bool digits = !typed.empty();
    for (const char c : typed)
        digits = digits && ((c >= '0' && c <= '9') || c == ' ');
    const std::int64_t value = digits ? text::strToInt(typed.substr(0, typed.find(' '))) : -1;
    if (value < low || value > high)
        throw DataError(std::string("Die ") + what + " muss zwischen " + text::intToStr(low) + " und " +
                        text::intToStr(high) + " liegen, nicht '" + edit.text() + "'");
    return value;
}
} // namespace

Tneulev::Tneulev(forms::Program& program, Tmain& main) : Form(program, "neulev", "Tneulev"), main_(main) {
    setCaption("Neues Level erstellen");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(260, 180, 330, 230);
    add(ControlKind::Label, "Label2").setBounds(12, 14, 70, 18).setCaption("Breite:");
    add(ControlKind::MaskEdit, "Edit1").setBounds(90, 12, 40, 22).setEditMask("99;0; ").setText("10");
    add(ControlKind::UpDown, "UpDown1")
        .setBounds(130, 12, 16, 22)
        .setRange(kMinColumns, kMaxColumns)
        .setPosition(10)
        .setAssociate("Edit1");
    add(ControlKind::Label, "Label3").setBounds(12, 44, 70, 18).setCaption("L\xE4nge");
    add(ControlKind::MaskEdit, "Edit2").setBounds(90, 42, 40, 22).setEditMask("99;0; ").setText("10");
    add(ControlKind::UpDown, "UpDown2")
        .setBounds(130, 42, 16, 22)
        .setRange(kMinRows, kMaxRows)
        .setPosition(10)
        .setAssociate("Edit2");
    add(ControlKind::Label, "Label6").setBounds(12, 80, 200, 18).setCaption("ca. rendering Zeit @ 400 MHZ:");
    add(ControlKind::Label, "Label7").setBounds(215, 80, 40, 18);
    add(ControlKind::Label, "Label8").setBounds(260, 80, 40, 18).setCaption("sec.");
    add(ControlKind::Label, "Label10").setBounds(12, 102, 200, 18).setCaption("@ 1800 MHZ");
    add(ControlKind::Label, "Label11").setBounds(215, 102, 40, 18);
    add(ControlKind::Label, "Label12").setBounds(260, 102, 40, 18).setCaption("sec");
    add(ControlKind::Label, "Label5").setBounds(12, 130, 300, 18);
    add(ControlKind::Button, "BitBtn1").setBounds(40, 160, 110, 30).setCaption("Erzeugen");
    add(ControlKind::Button, "BitBtn2")
        .setBounds(170, 160, 110, 30)
        .setCaption("Abbrechen")
        .setModalResult(forms::mrCancel);
    addOperation("UpDown1Click", "a new width: shown in its field, the estimates follow",
                 [this] { UpDown1Click(); });
    addOperation("UpDown2Click", "a new length: shown in its field, the estimates follow",
                 [this] { UpDown2Click(); });
    addOperation("Edit1Change", "a typed width: the estimates follow when it is one",
                 [this] { showEstimates(); });
    addOperation("Edit2Change", "a typed length: the estimates follow when it is one",
                 [this] { showEstimates(); });
    addOperation("BitBtn1Click", "creates the level of the typed size and shows it",
                 [this] { BitBtn1Click(); });
    addOperation("BitBtn2Click", "closes the dialog without a level", [this] { close(); });
    showEstimates();
}

void Tneulev::UpDown1Click() {
    control("Edit1").setText(text::intToStr(control("UpDown1").position()));
    showEstimates();
}

void Tneulev::UpDown2Click() {
    control("Edit2").setText(text::intToStr(control("UpDown2").position()));
    showEstimates();
}

void Tneulev::showEstimates() {
    try {
        const std::int64_t columns = sizeOf(control("Edit1"), kMinColumns, kMaxColumns, "Breite");
        const std::int64_t rows = sizeOf(control("Edit2"), kMinRows, kMaxRows, "L\xE4nge");
        const RenderEstimate estimate = renderEstimate(columns, rows);
        control("Label7").setCaption(text::intToStr(estimate.at400));
        control("Label11").setCaption(text::intToStr(estimate.at1800));
    } catch (const VallornError&) {
        // Half typed: the estimates wait for a whole size.
        control("Label7").setCaption("?");
        control("Label11").setCaption("?");
    }
}

void Tneulev::BitBtn1Click() {
    const std::int64_t columns = sizeOf(control("Edit1"), kMinColumns, kMaxColumns, "Breite");
    const std::int64_t rows = sizeOf(control("Edit2"), kMinRows, kMaxRows, "L\xE4nge");
    control("Label5").setCaption("Erzeuge Level...");
    repaint();
    std::vector<std::string> lines =
        newLevelLines(columns, rows, main_.uniconf(), program().platform().today());
    main_.startNewLevel(std::move(lines));
    control("Label5").setCaption("Render Level...");
    repaint();
    const auto finish = [this] {
        main_.commitStep();
        program().form("landscape").show();
        control("Label5").setCaption("");
        setModalResult(forms::mrOk);
        close();
    };
    try {
        main_.readdata();
    } catch (...) {
        // The level is made; what failed in reading it is told after the dialog.
        finish();
        throw;
    }
    finish();
}

} // namespace vallorn::editor
