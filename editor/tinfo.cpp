// SPDX-License-Identifier: GPL-2.0-or-later
// The info dialog's labels.
#include "editor/tinfo.h"

namespace vallorn::editor {

using forms::ControlKind;

Tinfo::Tinfo(forms::Program& program) : Form(program, "info", "Tinfo") {
    setCaption("Info");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(300, 200, 612, 220);
    // The row helper captures this by reference and moves it down 28 per call, so the order of the
    // calls below is the order on screen.
    int top = 12;
    // The value label of the row.
    const auto row = [&](const char* name, const char* caption, const char* value) {
        // The first caption is the longest: the column is as wide as it.
        add(ControlKind::Label, name).setBounds(12, top, 470, 18).setCaption(caption);
        // The caption column ends at 12 + 470 = 482, which leaves a gap of 8; the value ends at
        // 600, inside the form's 612.
        forms::Control& shown = add(ControlKind::Label, value).setBounds(490, top, 110, 18);
        top += 28;
        return &shown;
    };
    // The value labels get no text here; their pointers are kept for the setters to fill.
    version_ =
        row("Label1", "Diese Version des Konstruktors generiert Level mit der Versions-Nummer:", "lversion");
    levelName_ = row("Label2", "Level:", "llevelname");
    date_ = row("Label3", "wurde erstellt an:", "ldate");
    levelVersion_ = row("Label4", "Level Generator Versionsnummer:", "llevelversion");
    testState_ = row("Label5", "Das Level ist:", "lstate");
    // Five rows have moved top from 12 to 152, so the button spans 156 to 184 of the form's 220.
    add(ControlKind::Button, "OK").setBounds(256, top + 4, 100, 28).setCaption("OK");
    addOperation("OKClick", "closes the info dialog", [this] { close(); });
}

void Tinfo::setEditorVersion(const std::string& version) {
    version_->setCaption(version);
}

void Tinfo::setLevel(const std::string& name, const std::string& date, const std::string& version) {
    levelName_->setCaption(name);
    date_->setCaption(date);
    levelVersion_->setCaption(version);
}

// Text and colour are replaced together, so a colour never outlasts the state it belongs to.
void Tinfo::setTestState(const std::string& text, std::uint32_t colour) {
    testState_->setCaption(text).setColor(colour);
}

} // namespace vallorn::editor
