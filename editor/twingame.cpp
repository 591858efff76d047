// SPDX-License-Identifier: GPL-2.0-or-later
// The win-condition and description dialogs.
#include "editor/twingame.h"

#include "editor/level_rules.h"
#include "text/delphi.h"

#include <algorithm>

namespace vallorn::editor {

using forms::ControlKind;

namespace {
// Holds two dialogs that exchange their contents with the caller as plain text lines: the win
// conditions and the level description. The caller fills a dialog with setLines, and its OK button
// runs the onOk_ callback, if one is set, before closing; lines() gives the edited text back. For
// the win conditions the position in the vector is the meaning, so setLines and lines must keep
// the same order of ten entries. Flags travel as "1" and "0", and any text but "1" is read as off.
std::string flag(bool on) {
    return on ? "1" : "0";
}
// `k` counts from 1 like the document's lines. A line past the end gives the empty string, and so
// does k = 0, because the unsigned subtraction wraps to the largest value. The reference may point
// into `lines`, which has to outlive its use.
const std::string& lineOf(const std::vector<std::string>& lines, std::size_t k) {
    // Static, because a reference to a local string would dangle after the return.
    static const std::string empty;
    return k - 1 < lines.size() ? lines[k - 1] : empty;
}
} // namespace

Twingame::Twingame(forms::Program& program) : Form(program, "wingame", "Twingame") {
    setCaption("Gewinnbedingungen");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(240, 140, 420, 370);
    add(ControlKind::Label, "Label1").setBounds(12, 10, 380, 18).setCaption("UND Verkn\xFCpfung:");
    add(ControlKind::CheckBox, "CheckBox1").setBounds(12, 34, 200, 22).setCaption("Resource 1 minimum");
    add(ControlKind::MaskEdit, "MaskEdit1")
        .setBounds(230, 34, 100, 22)
        .setEditMask("99999999;1; ")
        .setText("00000000");
    add(ControlKind::CheckBox, "CheckBox2").setBounds(12, 62, 200, 22).setCaption("Resource 2 minimum");
    add(ControlKind::MaskEdit, "MaskEdit2")
        .setBounds(230, 62, 100, 22)
        .setEditMask("99999999;1; ")
        .setText("00000000");
    add(ControlKind::CheckBox, "CheckBox3").setBounds(12, 90, 200, 22).setCaption("Technologie Nr:");
    add(ControlKind::MaskEdit, "MaskEdit3").setBounds(230, 90, 50, 22).setEditMask("999;1; ").setText("000");
    // The next controls name this group as their parent, and their bounds count from its corner.
    // They are still looked up through the form by name further down.
    forms::Control& group = add(ControlKind::GroupBox, "GroupBox1")
                                .setBounds(12, 124, 390, 90)
                                .setCaption("Spieler (ODER Verkn\xFCpfung)");
    add(ControlKind::CheckBox, "CheckBox6", &group)
        .setBounds(12, 24, 200, 22)
        .setCaption("max 1 Spieler \xFC"
                    "brig");
    // The range 1 to 8 is repeated as a clamp in setLines(); position 1 matches the "max 1" in the
    // check box's first caption.
    add(ControlKind::UpDown, "UpDown1", &group).setBounds(220, 24, 16, 22).setRange(1, 8).setPosition(1);
    add(ControlKind::CheckBox, "CheckBox5", &group).setBounds(12, 54, 200, 22).setCaption("B\xFCndnisssieg");
    add(ControlKind::Label, "Label2").setBounds(12, 226, 380, 18).setCaption("Das Spiel ist zu ende, wenn:");
    add(ControlKind::RadioButton, "RadioButton1")
        .setBounds(12, 250, 200, 22)
        .setCaption("der erste Spieler")
        .setChecked(true);
    add(ControlKind::RadioButton, "RadioButton2")
        .setBounds(12, 274, 200, 22)
        .setCaption("alle noch lebenden Spieler");
    add(ControlKind::Label, "Label3")
        .setBounds(220, 262, 190, 18)
        .setCaption("die Gewinnbedingungen erf\xFCllt");
    add(ControlKind::Button, "BitBtn1").setBounds(160, 304, 100, 30).setCaption("OK");
    checkBox6_ = &control("CheckBox6");
    upDown1_ = &control("UpDown1");
    label3_ = &control("Label3");
    checkBox1_ = &control("CheckBox1");
    maskEdit1_ = &control("MaskEdit1");
    checkBox2_ = &control("CheckBox2");
    maskEdit2_ = &control("MaskEdit2");
    checkBox3_ = &control("CheckBox3");
    maskEdit3_ = &control("MaskEdit3");
    checkBox5_ = &control("CheckBox5");
    radioButton1_ = &control("RadioButton1");
    radioButton2_ = &control("RadioButton2");
    addOperation("UpDown1Click", "shows the number of players left in the check box's caption",
                 [this] { UpDown1Click(); });
    addOperation("RadioButton1Click", "the first player to meet the conditions ends the game",
                 [this] { RadioButton1Click(); });
    addOperation("RadioButton2Click", "every living player must meet the conditions",
                 [this] { RadioButton2Click(); });
    addOperation("BitBtn1Click", "writes the values into the level (one undo step) and closes the dialog",
                 [this] {
                     // The callback runs before close(), so an exception from it, such as a bad
                     // amount reported by lines(), leaves the dialog open.
                     if (onOk_) onOk_();
                     close();
                 });
}

// Builds the whole caption anew: position 3 gives "max 3" and the rest of the text. The literal is
// split after \xFC because the "b" that follows is a hex digit and would be taken into the escape.
void Twingame::UpDown1Click() {
    checkBox6_->setCaption("max " + text::intToStr(upDown1_->position()) +
                           " Spieler \xFC"
                           "brig");
}

// Label3 completes the sentence begun by the radio buttons, so its verb is singular here and
// plural for all living players.
void Twingame::RadioButton1Click() {
    label3_->setCaption("die Gewinnbedingungen erf\xFCllt");
}

void Twingame::RadioButton2Click() {
    label3_->setCaption("die Gewinnbedingungen erf\xFCllen");
}

// Reads ten lines in fixed order: three conditions as flag and amount, the player limit as flag
// and count, the alliance flag and the end-of-game choice. Missing lines count as empty, which
// unticks a box and blanks an amount.
void Twingame::setLines(const std::vector<std::string>& lines) {
    checkBox1_->setChecked(lineOf(lines, 1) == "1");
    maskEdit1_->setText(lineOf(lines, 2));
    checkBox2_->setChecked(lineOf(lines, 3) == "1");
    maskEdit2_->setText(lineOf(lines, 4));
    checkBox3_->setChecked(lineOf(lines, 5) == "1");
    maskEdit3_->setText(lineOf(lines, 6));
    checkBox6_->setChecked(lineOf(lines, 7) == "1");
    // A count the document does not hold as a number shows the lowest one.
    const std::string count = text::trim(lineOf(lines, 8));
    // At most two digits are accepted, which also keeps std::stoi from throwing. "12" passes and
    // is clamped to 8, "0" becomes 1, and "123" or "x" counts as no number and shows 1.
    const bool number = !count.empty() && count.size() <= 2 &&
                        std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; });
    upDown1_->setPosition(number ? std::clamp<int>(std::stoi(count), 1, 8) : 1);
    // Called directly so that the caption agrees with the position just set, without waiting for a
    // click.
    UpDown1Click();
    checkBox5_->setChecked(lineOf(lines, 9) == "1");
    // Any text but "1" means that the first player to succeed ends the game. Both buttons are set
    // explicitly, and the matching handler then corrects the label's verb.
    const bool all = lineOf(lines, 10) == "1";
    radioButton1_->setChecked(!all);
    radioButton2_->setChecked(all);
    if (all)
        RadioButton2Click();
    else
        RadioButton1Click();
}

// The counterpart of setLines(). checkedAmount gets the mask's width, 8 or 3 digits, and the name
// of the condition.
std::vector<std::string> Twingame::lines() const {
    // The amounts are checked before any line is built, so a bad one changes nothing.
    const std::string gold = checkedAmount(maskEdit1_->text(), 8, "Resource 1 minimum");
    const std::string mana = checkedAmount(maskEdit2_->text(), 8, "Resource 2 minimum");
    const std::string technology = checkedAmount(maskEdit3_->text(), 3, "Technologie Nr");
    // The order must match the line numbers in setLines(): the count is entry 8, the alliance flag
    // entry 9, and entry 10 is "1" when all living players have to meet the conditions.
    return {flag(checkBox1_->checked()), gold,
            flag(checkBox2_->checked()), mana,
            flag(checkBox3_->checked()), technology,
            flag(checkBox6_->checked()), text::intToStr(upDown1_->position()),
            flag(checkBox5_->checked()), flag(radioButton2_->checked())};
}

Tlevdecr::Tlevdecr(forms::Program& program) : Form(program, "levdecr", "Tlevdecr") {
    setCaption("Level Beschreibung");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(220, 140, 480, 360);
    // Long description lines wrap on screen only: each stays one line of the
    // document, as the game joins them into one text anyway.
    add(ControlKind::Memo, "Memo1")
        .setBounds(8, 8, 456, 270)
        .setWordWrap(true)
        .setLines(std::vector<std::string>{
            "User defined Level, in which the desiner had forgot a description. ;-)"});
    add(ControlKind::Button, "BitBtn1").setBounds(190, 290, 100, 30).setCaption("OK");
    memo1_ = &control("Memo1");
    addOperation("BitBtn1Click", "writes the text into the level (one undo step) and closes the dialog",
                 [this] {
                     // As in the win-condition dialog, the callback comes first, while the memo
                     // still holds the text to be fetched.
                     if (onOk_) onOk_();
                     close();
                 });
}

// Replaces the whole text, including the default sentence set at construction. Nothing is checked
// in either direction, as a description may be any text.
void Tlevdecr::setLines(const std::vector<std::string>& lines) {
    memo1_->setLines(lines);
}

std::vector<std::string> Tlevdecr::lines() const {
    return memo1_->lines().lines().toVector();
}

} // namespace vallorn::editor
