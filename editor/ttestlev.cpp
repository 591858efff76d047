// SPDX-License-Identifier: GPL-2.0-or-later
// The level test's result list.
#include "editor/ttestlev.h"

namespace vallorn::editor {

using forms::ControlKind;

// Shows the level test's messages in a list box, which is also their only store: setting replaces
// the list, and adding reads it back.
Ttestlev::Ttestlev(forms::Program& program) : Form(program, "testlev", "Ttestlev") {
    // The literal is split because "f" and "e" are hex digits and would otherwise be read as part
    // of \xFC.
    setCaption("Pr\xFC"
               "fe Level");
    setBorderStyle(forms::BorderStyle::Dialog);
    setBounds(160, 120, 640, 420);
    add(ControlKind::ListBox, "ListBox1").setBounds(8, 8, 618, 330);
    add(ControlKind::Button, "BitBtn1").setBounds(270, 348, 100, 30).setCaption("OK");
    listBox1_ = &control("ListBox1");
    addOperation("BitBtn1Click", "closes the result window", [this] { close(); });
}

void Ttestlev::setMessages(const std::vector<std::string>& messages) {
    listBox1_->setItems(messages);
}

void Ttestlev::addMessage(const std::string& message) {
    // Copies the whole list, appends and sets it again, so earlier messages keep their order.
    std::vector<std::string> items = messages();
    items.push_back(message);
    setMessages(items);
}

std::vector<std::string> Ttestlev::messages() const {
    return listBox1_->items();
}

} // namespace vallorn::editor
