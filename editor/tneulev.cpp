// SPDX-License-Identifier: GPL-2.0-or-later
// Creating a new level, with a random landscape when asked.
#include "editor/tneulev.h"

#include "editor/level_rules.h"
#include "editor/tlandscape.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "levelgen/random_landscape.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>

namespace vallorn::editor {

using forms::ControlKind;

namespace {
// Asks for a width, a length and an optional random seed and turns them into a new level document.
// The live estimates and the create button read the fields through the same checking function,
// which throws on a bad entry: the estimates catch that and show "?", while creation lets it out
// before anything is changed. Creation builds the level's text lines, paints the random landscape
// over the grid rows if asked, hands the lines to the main form and then has them read. The
// closing work runs whether that reading succeeds or throws.
constexpr std::int64_t kLargestSeed = 4294967295;

// The number typed into a field: one within its range, or the message
// naming `what` (with its article).
std::int64_t sizeOf(const forms::Control& edit, std::int64_t low, std::int64_t high, const char* what) {
    // Leading blanks are dropped, and the first blank after the digits ends the number, so " 12 "
    // gives 12. A field with nothing but blanks is empty here and counts as no number.
    const std::string typed = text::trimLeft(edit.text());
    bool digits = !typed.empty();
    for (const char c : typed)
        digits = digits && ((c >= '0' && c <= '9') || c == ' ');
    // -1 stands for "not a number". It lies below every lower limit passed in, the smallest being
    // the seed's 0, so the range check below rejects both cases with one message.
    const std::int64_t value = digits ? text::strToInt(typed.substr(0, typed.find(' '))) : -1;
    if (value < low || value > high)
        throw DataError(std::string(what) + " muss zwischen " + text::intToStr(low) + " und " +
                        text::intToStr(high) + " liegen, nicht '" + edit.text() + "'");
    return value;
}

// The grid rows of a new level's lines get the random landscape's terrain;
// every code must be one of the palette's terrains.
void paintRandomLandscape(std::vector<std::string>& lines, std::int64_t columns, std::int64_t rows,
                          std::uint32_t seed, const std::vector<std::string>& palette) {
    const levelgen::HexMap map =
        levelgen::randomLandscape(static_cast<int>(columns), static_cast<int>(rows), seed);
    // All codes are checked before the first cell is painted. A palette entry may carry more text
    // after its code, hence the comparison by prefix.
    for (const std::string& code : levelgen::randomLandscapeCodes())
        if (std::none_of(palette.begin(), palette.end(),
                         [&code](const std::string& item) { return item.starts_with(code); }))
            throw DataError("Die Zufallslandschaft braucht die Gel\xE4ndeart " + code +
                            ", die es in landscape\\index.idx nicht gibt");
    // Line 0 is "[landscape]", line 1 the dimension line, the grid rows follow.
    for (int row = 0; row < map.gridRows(); ++row)
        for (int index = 0; index < map.columns(); ++index)
            paintCell(lines[static_cast<std::size_t>(row) + 2], index, map.cell(row, index));
}
} // namespace

Tneulev::Tneulev(forms::Program& program, Tmain& main) : Form(program, "neulev", "Tneulev"), main_(main) {
    setCaption("Neues Level erstellen");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(260, 180, 330, 270);
    add(ControlKind::Label, "Label2").setBounds(12, 14, 70, 18).setCaption("Breite:");
    // The two-place mask still lets 99 be typed, so the real limits are enforced when the field is
    // read.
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
    add(ControlKind::CheckBox, "czufall").setBounds(12, 130, 150, 20).setCaption("Zufallslandschaft");
    add(ControlKind::Label, "Label13").setBounds(170, 132, 70, 18).setCaption("Startwert:");
    // Disabled to match the unticked box; the czufallClick operation keeps the two in step from
    // here on.
    add(ControlKind::Edit, "Edit3").setBounds(240, 130, 76, 22).setText("1").setEnabled(false);
    add(ControlKind::Label, "Label5").setBounds(12, 170, 300, 18);
    add(ControlKind::Button, "BitBtn1").setBounds(40, 200, 110, 30).setCaption("Erzeugen");
    add(ControlKind::Button, "BitBtn2")
        .setBounds(170, 200, 110, 30)
        .setCaption("Abbrechen")
        .setModalResult(forms::mrCancel);
    // The lookups go by name, so they come after the controls have been added and before anything
    // uses the pointers.
    edit3_ = &control("Edit3");
    czufall_ = &control("czufall");
    edit1_ = &control("Edit1");
    upDown1_ = &control("UpDown1");
    edit2_ = &control("Edit2");
    upDown2_ = &control("UpDown2");
    label7_ = &control("Label7");
    label11_ = &control("Label11");
    label5_ = &control("Label5");
    addOperation("UpDown1Click", "a new width: shown in its field, the estimates follow",
                 [this] { UpDown1Click(); });
    addOperation("UpDown2Click", "a new length: shown in its field, the estimates follow",
                 [this] { UpDown2Click(); });
    addOperation("Edit1Change", "a typed width: the estimates follow when it is one",
                 [this] { showEstimates(); });
    addOperation("Edit2Change", "a typed length: the estimates follow when it is one",
                 [this] { showEstimates(); });
    addOperation("czufallClick", "a random landscape or plain grassland: the seed field follows",
                 [this] { edit3_->setEnabled(czufall_->checked()); });
    addOperation(
        "BitBtn1Click",
        "creates the level of the typed size, with the random landscape of the seed when ticked, and "
        "shows it",
        [this] { BitBtn1Click(); });
    addOperation("BitBtn2Click", "closes the dialog without a level", [this] { close(); });
    // Label7 and Label11 were added without a caption; this first call fills them for 10 by 10. It
    // needs the cached pointers above.
    showEstimates();
}

void Tneulev::UpDown1Click() {
    edit1_->setText(text::intToStr(upDown1_->position()));
    showEstimates();
}

void Tneulev::UpDown2Click() {
    edit2_->setText(text::intToStr(upDown2_->position()));
    showEstimates();
}

// Each estimate depends on both sizes, so one bad field turns both into "?". A width of "1", for
// instance, is under the minimum of 5, and sizeOf throws before the length is looked at.
void Tneulev::showEstimates() {
    try {
        const std::int64_t columns = sizeOf(*edit1_, kMinColumns, kMaxColumns, "Die Breite");
        const std::int64_t rows = sizeOf(*edit2_, kMinRows, kMaxRows, "Die L\xE4nge");
        const RenderEstimate estimate = renderEstimate(columns, rows);
        label7_->setCaption(text::intToStr(estimate.at400));
        label11_->setCaption(text::intToStr(estimate.at1800));
    } catch (const VallornError&) {
        // Half typed: the estimates wait for a whole size.
        label7_->setCaption("?");
        label11_->setCaption("?");
    }
}

void Tneulev::BitBtn1Click() {
    // All input is checked before the first visible change; a bad entry throws from here with the
    // current level untouched.
    const std::int64_t columns = sizeOf(*edit1_, kMinColumns, kMaxColumns, "Die Breite");
    const std::int64_t rows = sizeOf(*edit2_, kMinRows, kMaxRows, "Die L\xE4nge");
    const bool random = czufall_->checked();
    // The seed is read only when the box is ticked, so leftover text in the disabled field cannot
    // stop a plain level from being made.
    const std::int64_t seed = random ? sizeOf(*edit3_, 0, kLargestSeed, "Der Startwert") : 0;
    // The caption needs an explicit repaint to be seen, because the work that follows keeps this
    // handler busy.
    label5_->setCaption("Erzeuge Level...");
    repaint();
    std::vector<std::string> lines =
        newLevelLines(columns, rows, main_.uniconf(), program().platform().today());
    // Painting works on the local lines, so a terrain missing from the palette throws before the
    // main form is given a new level. The cast loses nothing: sizeOf has limited the seed to
    // 4294967295, the largest 32-bit unsigned value.
    if (random)
        paintRandomLandscape(lines, columns, rows, static_cast<std::uint32_t>(seed), main_.palette().items());
    // The lines are moved out here and must not be used afterwards.
    main_.startNewLevel(std::move(lines));
    label5_->setCaption("Render Level...");
    repaint();
    // Shared by both ways out of the reading below. The step is committed before the document is
    // marked unchanged, so that making the level does not itself count as an edit.
    const auto finish = [this] {
        main_.document().commitStep();
        main_.document().markUnchanged();
        program().form("landscape").show();
        label5_->setCaption("");
        setModalResult(forms::mrOk);
        close();
    };
    try {
        main_.readdata();
    } catch (...) {
        // The level is made; what failed in reading it is told after the dialog.
        finish();
        // Passes on the original exception, with the dialog already closed by finish().
        throw;
    }
    finish();
}

} // namespace vallorn::editor
