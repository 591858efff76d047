// SPDX-License-Identifier: GPL-2.0-or-later
// The player dialog and the technology picker.
#include "editor/tplayerconf.h"

#include "data/data_path.h"
#include "data/economy_tables.h"
#include "document/sections.h"
#include "editor/level_rules.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "leveltest/level_preparation.h"
#include "text/delphi.h"

namespace vallorn::editor {

using forms::ControlKind;
namespace s = vallorn::sections;

namespace {
// Edits the settings of up to nine players, one at a time, and picks sets of technologies for
// them. setValues and collect move the values between the player dialog and a DialogValues, while
// choosing another player writes the shown one straight into the document and loads the next from
// it. shown_, not the up-down's position, tells whose values are in the controls. The picker runs
// modally and answers with a new list or with nothing; the player dialog keeps each list in a
// label's caption until it is written.
constexpr const char* kAmountFields[] = {"MaskEdit1", "MaskEdit2", "MaskEdit3", "MaskEdit4", "MaskEdit5"};
constexpr const char* kAmountNames[] = {"Geld/Gold Spielstart", "Geld/Gold +jede Runde", "Mana Spielstart",
                                        "Mana +jede Runde", "Erforschungspunkte"};
} // namespace

TTecnoed::TTecnoed(forms::Program& program, Tmain& main) : Form(program, "tecnoed", "TTecnoed"), main_(main) {
    setCaption("Erforschte Technologien");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(250, 120, 520, 420);
    // The multiple selection is the edited set itself; there is no second copy of it while the
    // picker is open.
    add(ControlKind::ListBox, "ListBox1").setBounds(8, 8, 240, 330).setMultiSelect(true);
    add(ControlKind::Label, "Label1").setBounds(260, 8, 240, 18).setCaption("Beschreibung:");
    add(ControlKind::Memo, "Memo1").setBounds(260, 28, 244, 240).setReadOnly(true).setWordWrap(true);
    add(ControlKind::Label, "Label2")
        .setBounds(260, 276, 244, 60)
        .setWordWrap(true)
        .setCaption("Die markierten Technologien sind bereits erforscht.");
    // This button gets no modal result here, unlike "Abbrechen": its handler has to build the list
    // first and then sets mrOk itself.
    add(ControlKind::Button, "BitBtn1").setBounds(130, 350, 110, 30).setCaption("OK");
    add(ControlKind::Button, "BitBtn2")
        .setBounds(270, 350, 110, 30)
        .setCaption("Abbrechen")
        .setModalResult(forms::mrCancel);
    listBox1_ = &control("ListBox1");
    memo1_ = &control("Memo1");
    label2_ = &control("Label2");
    addOperation("ListBox1Click", "shows the description of the clicked technology",
                 [this] { ListBox1Click(); });
    addOperation("BitBtn1Click", "the selected technologies, in table order, become the edited list",
                 [this] { BitBtn1Click(); });
    addOperation("BitBtn2Click", "closes without a change", [this] { setModalResult(forms::mrCancel); });
}

// Loads both tables, fills the list box, marks the technologies whose numbers are in `list` and
// waits for the dialog to end. `forbidden` changes only the wording; the selection works the same
// for both lists.
std::optional<std::string> TTecnoed::pick(const std::string& list, bool forbidden) {
    tecno_.LoadFromFile(resolveDataPath(main_.dataRoot(), "data\\tecno.dat"));
    technodc_.LoadFromFile(resolveDataPath(main_.dataRoot(), "data\\technodc.dat"));
    std::vector<std::string> names;
    // The form is used for many calls, so the mapping of the previous one has to go. Names and
    // records are then pushed in pairs, which keeps item i and records_[i] together; the click and
    // OK handlers rely on that.
    records_.clear();
    for (int k = 0; k < technologyCount(tecno_); ++k) {
        names.push_back(technologyAt(tecno_, k).name);
        records_.push_back(k);
    }
    forms::Control& box = *listBox1_;
    // The items must be in place before they can be selected one by one below.
    box.setItems(names);
    // Selected by record: a number without a record selects nothing and is dropped on "OK".
    for (std::size_t i = 0; i < records_.size(); ++i)
        box.setSelected(static_cast<int>(i),
                        s::technologyListContains(list, technologyAt(tecno_, records_[i]).number));
    // Clears the description left over from the last call, as no item has been clicked yet.
    memo1_->setLines(std::vector<std::string>{});
    setCaption(forbidden ? "Nicht erforschbare Technologien" : "Erforschte Technologien");
    label2_->setCaption(forbidden ? "Die markierten Technologien k\xF6nnen im Spiel nicht erforsch werden."
                                  : "Die markierten Technologien sind bereits erforscht.");
    // Any result but mrOk gives nullopt, so a result_ remaining from an earlier call is never
    // handed out.
    if (showModal() != forms::mrOk) return std::nullopt;
    return result_;
}

void TTecnoed::ListBox1Click() {
    const int item = listBox1_->itemIndex();
    // Covers a click with no current item (a negative index) as well as an index beyond the
    // records, before it is used as a subscript.
    if (item < 0 || static_cast<std::size_t>(item) >= records_.size()) return;
    memo1_->setLines(technologyDescription(
        technodc_, technologyAt(tecno_, records_[static_cast<std::size_t>(item)]).number));
}

void TTecnoed::BitBtn1Click() {
    // Walks the items from top to bottom, so the order of the clicks does not matter. With nothing
    // selected the list is empty, which pick() still returns as a value: it clears the player's
    // list, whereas nullopt leaves it alone.
    std::string list;
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (listBox1_->selected(static_cast<int>(i)))
            s::appendListEntry(list, technologyAt(tecno_, records_[i]).number);
    result_ = list;
    setModalResult(forms::mrOk);
}

Tplayerconf::Tplayerconf(forms::Program& program, Tmain& main)
    : Form(program, "playerconf", "Tplayerconf"), main_(main) {
    setCaption("Spieler Einstellungen");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(200, 60, 560, 600);
    add(ControlKind::Label, "Label11").setBounds(12, 12, 160, 18).setCaption("Spieler gesamt:");
    add(ControlKind::Label, "Label13").setBounds(175, 12, 30, 18).setCaption("9");
    add(ControlKind::UpDown, "UpDown1").setBounds(210, 10, 16, 22).setRange(1, 9).setPosition(9);
    add(ControlKind::Label, "Label12").setBounds(12, 42, 160, 18).setCaption("Einstellung f\xFCr Spieler:");
    add(ControlKind::Label, "Label14").setBounds(175, 42, 30, 18).setCaption("1");
    add(ControlKind::UpDown, "UpDown2").setBounds(210, 40, 16, 22).setRange(1, 9).setPosition(1);
    add(ControlKind::Label, "Label1").setBounds(12, 76, 160, 18).setCaption("Name des Spielers");
    add(ControlKind::Edit, "Edit1").setBounds(175, 74, 250, 22);
    add(ControlKind::Label, "Label2").setBounds(175, 104, 110, 18).setCaption("Spielstart");
    add(ControlKind::Label, "Label3").setBounds(295, 104, 110, 18).setCaption("+jede Runde");
    add(ControlKind::Label, "Label4").setBounds(12, 126, 160, 18).setCaption("Geld/Gold");
    // The masks allow eight places for the four amounts and five for the research points;
    // playerLines() checks with the same widths, so change both together.
    add(ControlKind::MaskEdit, "MaskEdit1").setBounds(175, 124, 110, 22).setEditMask("99999999;1; ");
    add(ControlKind::MaskEdit, "MaskEdit2").setBounds(295, 124, 110, 22).setEditMask("99999999;1; ");
    add(ControlKind::Label, "Label5").setBounds(12, 156, 160, 18).setCaption("Mana/Uran/Deuterium");
    add(ControlKind::MaskEdit, "MaskEdit3").setBounds(175, 154, 110, 22).setEditMask("99999999;1; ");
    add(ControlKind::MaskEdit, "MaskEdit4").setBounds(295, 154, 110, 22).setEditMask("99999999;1; ");
    add(ControlKind::Label, "Label6").setBounds(12, 186, 160, 18).setCaption("Erforschungspunkte:");
    add(ControlKind::MaskEdit, "MaskEdit5").setBounds(175, 184, 70, 22).setEditMask("99999;1; ");
    add(ControlKind::Label, "Label7").setBounds(12, 220, 200, 18).setCaption("Erforschte Technologien:");
    add(ControlKind::Label, "Label10").setBounds(12, 240, 400, 18);
    // This caption and Label15's are more than display: they hold the two technology lists that
    // collect() and UpDown2Click() write.
    add(ControlKind::Button, "Button1").setBounds(420, 234, 120, 26).setCaption("Edit Technologien");
    add(ControlKind::Label, "Label8")
        .setBounds(12, 270, 250, 18)
        .setCaption("Nicht erforschbare Technologien: ");
    add(ControlKind::Label, "Label15").setBounds(12, 290, 400, 18);
    add(ControlKind::Button, "Button4").setBounds(420, 284, 120, 26).setCaption("Edit Technologien");
    add(ControlKind::Label, "Label9").setBounds(12, 326, 120, 18).setCaption("Spieler Farbe:");
    add(ControlKind::Panel, "Panel1").setBounds(140, 320, 60, 28);
    add(ControlKind::Button, "Button2").setBounds(215, 320, 120, 28).setCaption("Farbe \xE4ndern");
    add(ControlKind::RadioGroup, "kis")
        .setBounds(12, 362, 250, 110)
        .setCaption("KI St\xE4rke")
        .setItems({"Schwach", "Mittel", "Stark"})
        .setItemIndex(1);
    add(ControlKind::RadioGroup, "kiv")
        .setBounds(280, 362, 260, 110)
        .setCaption("KI Verhalten")
        .setItems({"Defensiv", "Mitttel", "Aggressiv"})
        .setItemIndex(1);
    add(ControlKind::Button, "Button3")
        .setBounds(12, 484, 528, 28)
        .setCaption("Werte von nicht spielenden Spielern auf Null setzem");
    add(ControlKind::Button, "BitBtn1").setBounds(220, 524, 110, 30).setCaption("OK");
    upDown1_ = &control("UpDown1");
    label13_ = &control("Label13");
    upDown2_ = &control("UpDown2");
    label14_ = &control("Label14");
    edit1_ = &control("Edit1");
    label10_ = &control("Label10");
    label15_ = &control("Label15");
    panel1_ = &control("Panel1");
    kis_ = &control("kis");
    kiv_ = &control("kiv");
    addOperation("UpDown1Click", "shows the number of players; the document follows with writedata",
                 [this] { UpDown1Click(); });
    addOperation("UpDown2Click", "writes the shown player's values and shows the chosen player's",
                 [this] { UpDown2Click(); });
    addOperation("Button1Click", "edits the researched technologies in the picker",
                 [this] { Button1Click(); });
    addOperation("Button4Click", "edits the forbidden technologies in the picker",
                 [this] { Button4Click(); });
    addOperation("Button2Click", "chooses the player's colour", [this] { Button2Click(); });
    // The whole sequence runs inside one runStep, so writing, zeroing and reading again belong to
    // a single step.
    addOperation("Button3Click", "writedata, zeroes the players above the number of players, readdata",
                 [this] { main_.document().runStep([this] { Button3Click(); }); });
    addOperation("BitBtn1Click", "writes the values into the level (one undo step) and closes the dialog",
                 [this] {
                     // Closing comes after the step, so an exception leaving it keeps the dialog
                     // open with the typed values.
                     main_.document().runStep([this] { main_.writedata(); });
                     close();
                 });
}

// Fills the controls from values already read, without touching the document. `playerLines` is
// expected in section order: name, five amounts, researched technologies.
void Tplayerconf::setValues(const DialogValues& values) {
    const std::int64_t players = text::strToInt(values.playersTakingPart);
    // Clamped while still 64 bits wide, so the cast cannot wrap: "0" shows 1 and "12" shows 9.
    upDown1_->setPosition(static_cast<int>(std::clamp<std::int64_t>(players, 1, 9)));
    label13_->setCaption(text::intToStr(upDown1_->position()));
    // shown_ is set before the up-down, so an UpDown2Click for this player finds nothing to do.
    shown_ = values.shownPlayer;
    upDown2_->setPosition(shown_);
    label14_->setCaption(text::intToStr(shown_));
    // A missing line counts as empty, so a short vector blanks the remaining fields and does not
    // read past its end.
    const auto line = [&](std::size_t k) -> std::string {
        return k < values.playerLines.size() ? values.playerLines[k] : std::string();
    };
    edit1_->setText(line(0));
    for (std::size_t i = 0; i < 5; ++i)
        control(kAmountFields[i]).setText(line(i + 1));
    label10_->setCaption(line(6));
    label15_->setCaption(values.disallowed);
    // Keeps the lower 24 bits, the three colour bytes; 0x1FF0000 becomes 0xFF0000.
    panel1_->setColor(static_cast<std::uint32_t>(values.colour & 0xFFFFFF));
    kis_->setItemIndex(values.strength);
    kiv_->setItemIndex(values.behaviour);
}

// Returns seven entries in section order, so entry k is line k + 1. The amounts pass through
// checkedAmount, and a failure there leaves the controls as they are.
std::vector<std::string> Tplayerconf::playerLines() const {
    std::vector<std::string> lines{typedLine(edit1_->text())};
    // Indices 0 to 3 are the money and mana amounts with eight digits; index 4 is the research
    // points with five.
    for (std::size_t i = 0; i < 5; ++i)
        lines.push_back(checkedAmount(control(kAmountFields[i]).text(), i < 4 ? 8 : 5, kAmountNames[i]));
    lines.push_back(label10_->caption());
    return lines;
}

void Tplayerconf::collect(DialogValues& values) const {
    // Fetched first because this is the step that can throw; nothing in `values` has been assigned
    // by then.
    std::vector<std::string> lines = playerLines();
    values.playersTakingPart = text::intToStr(upDown1_->position());
    values.shownPlayer = shown_;
    values.playerLines = std::move(lines);
    // An index of -1, no button chosen, is stored as 0, so strength and behaviour stay within 0 to
    // 2.
    values.strength = std::clamp(kis_->itemIndex(), 0, 2);
    values.behaviour = std::clamp(kiv_->itemIndex(), 0, 2);
    values.disallowed = label15_->caption();
    values.colour = panel1_->color();
}

// Only the label changes here; the new count reaches the level when the dialog's values are
// written.
void Tplayerconf::UpDown1Click() {
    label13_->setCaption(text::intToStr(upDown1_->position()));
}

// Saves the player being left and then loads the chosen one. The lines are checked before the
// first write, so the document never receives half a player from a bad amount.
void Tplayerconf::UpDown2Click() {
    const int next = upDown2_->position();
    // Returning here also protects typed values: loading the same player again would overwrite
    // them with the document's.
    if (next == shown_) return;
    std::vector<std::string> lines;
    try {
        lines = playerLines();
    } catch (...) {
        // A bad amount keeps the player shown, so nothing of it is lost.
        upDown2_->setPosition(shown_);
        // Leaves before any section is written or the next player is loaded.
        throw;
    }
    LevelDocument& doc = main_.daten();
    // The values in the controls still belong to the player being left, not to `next`.
    const int n = shown_;
    // Strength and behaviour share one number, each as its index plus one: strength 2 with
    // behaviour 0 gives 10 * 3 + 1 = 31. showPlayer() takes it apart again by its first and second
    // character.
    doc.SetSectionLine(s::kAiSettings, n,
                       text::intToStr(10 * (std::clamp(kis_->itemIndex(), 0, 2) + 1) +
                                      std::clamp(kiv_->itemIndex(), 0, 2) + 1));
    doc.SetSectionLine(s::kDevelopDisallow, n, label15_->caption());
    doc.SetSectionLine(s::kPlayerColors, n, text::intToStr(panel1_->color()));
    // Section lines count from 1 and the vector from 0. playerLines() delivers seven entries, so
    // kLines must not exceed seven.
    for (int k = 1; k <= s::player::kLines; ++k)
        s::setPlayerLine(doc, n, k, lines[static_cast<std::size_t>(k - 1)]);
    // Must come last, since it replaces shown_ and the contents of the controls that were just
    // saved.
    showPlayer(next);
}

// Loads everything from the document and drops what the controls held, so values worth keeping
// have to be written before the call.
void Tplayerconf::showPlayer(int player) {
    const LevelDocument& doc = main_.daten();
    shown_ = player;
    label14_->setCaption(text::intToStr(player));
    const std::string& ai = s::playerIndexedLine(doc, s::kAiSettings, player);
    // The digits are written as index plus one, so '2' is the middle choice. An empty line uses it
    // for both groups, a one-character line for the behaviour only.
    kis_->setItemIndex(aiSettingIndex(ai.size() > 0 ? ai[0] : '2'));
    kiv_->setItemIndex(aiSettingIndex(ai.size() > 1 ? ai[1] : '2'));
    label15_->setCaption(s::playerIndexedLine(doc, s::kDevelopDisallow, player));
    edit1_->setText(s::playerLine(doc, player, 1));
    for (std::size_t i = 0; i < 5; ++i)
        control(kAmountFields[i]).setText(s::playerLine(doc, player, static_cast<int>(i) + 2));
    label10_->setCaption(s::playerLine(doc, player, 7));
    panel1_->setColor(static_cast<std::uint32_t>(
        text::strToInt(s::playerIndexedLine(doc, s::kPlayerColors, player)) & 0xFFFFFF));
}

// connect() must have been called before, because picker_ starts as null. A cancelled picker
// returns nullopt and the caption stays; an empty list is a value and clears it.
void Tplayerconf::Button1Click() {
    if (const auto list = picker_->pick(label10_->caption(), false)) label10_->setCaption(*list);
}

void Tplayerconf::Button4Click() {
    if (const auto list = picker_->pick(label15_->caption(), true)) label15_->setCaption(*list);
}

void Tplayerconf::Button2Click() {
    // The panel's colour is both the starting choice and the store for the new one; without a
    // chosen colour it stays as it is.
    if (const auto colour = program().platform().colorDialog(panel1_->color())) panel1_->setColor(*colour);
}

// Opens no step of its own; the Button3Click operation wraps the call in one.
void Tplayerconf::Button3Click() {
    main_.zeroAbsentPlayersClick();
}

} // namespace vallorn::editor
