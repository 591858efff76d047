// SPDX-License-Identifier: GPL-2.0-or-later
// The options panel: boxes, loading and storing options.dat.
#include "game/fmain/options_panel.h"

#include "data/options_file.h"
#include "game/fmain/map_view.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/tfmain.h"

#include <string>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

namespace {
// Builds the options panel from a table of groups and moves the state of its boxes between the
// controls and the options file. The constructor files each box it creates under its optionIndex
// in boxes_, or in debugBox_ when that index is outside the stored range. Loading and storing both
// go through boxes(), which fills the entries the constructor had to leave null. Where closing
// leads depends on view.optionsFromMainMenu, which boptions2Click clears and ok2Click reads.
struct OptionGroup {
    const char* name;
    const char* title;
    const char* boxes[4];
};

// The boxes in the order the panel shows them; captions come from the
// options file table (and the debug box's own).
constexpr OptionGroup kGroups[] = {
    {"goptgrafik", "Grafik Options", {"carmymove", "cshowaimove", "carmyoptimize", "ceinhneu"}},
    {"goptsteuer", "Steuerung", {"cverschieb", "ctruppe", "cmiddle", "Caclose"}},
    {"goptsonst", "Sonstieges", {"cimppath", "csound", "Cautosave", "cdebug"}},
};

std::string_view captionOf(std::string_view box) {
    // The debug box is tested first because its caption is not in kOptionBoxes. Any other name has
    // to be in that table, as its index is used as a subscript without a range check.
    if (box == kDebugOptionBox.name) return kDebugOptionBox.caption;
    return kOptionBoxes[optionIndex(box)].caption;
}
} // namespace

OptionsPanel::OptionsPanel(Tfmain& form)
    : form_(form), panel_(addScreenPanel(form, "xoptions", "Options", 520, 500)),
      mainMenu_(form.control("xhmenu")), debugMemo_(form.control("mdebug")) {
    Control& panel = panel_;
    // Group boxes are 130 high and start every 140 pixels: at 30, 170 and 310. The last one ends
    // at 440, just above the buttons at 448, so a fourth group would need a taller panel.
    int top = 30;
    for (const OptionGroup& group : kGroups) {
        Control& box = form.add(ControlKind::GroupBox, group.name, &panel)
                           .setBounds(16, top, 488, 130)
                           .setCaption(group.title)
                           .setColor(forms::kBlack)
                           .setFont(9, true, kPanelText);
        // The 4 is the length of OptionGroup::boxes. The rows start at 26, 50, 74 and 98, and the
        // last ends at 120, inside the 130 of the group.
        for (int i = 0; i < 4; ++i) {
            Control& added =
                addCheckBox(form, group.boxes[i], box, 16, 26 + 24 * i, 460, captionOf(group.boxes[i]));
            const std::size_t stored = optionIndex(group.boxes[i]);
            if (stored < kOptionCount)
                boxes_[stored] = &added;
            else
                debugBox_ = &added;
        }
        top += 140;
    }
    addPictureButton(form, "speicheropt", panel, 108, 448, 140, 36);
    addPictureButton(form, "ok2", panel, 272, 448, 140, 36);
    addHiddenButton(form, "ladeopti");

    form.addOperation("ladeoptiClick", "sets the thirteen stored option boxes from options.dat",
                      [this] { ladeoptiClick(); });
    form.addOperation(
        "ok2Click", "closes the options panel: back to the main menu, or to the game, which is painted again",
        [this] { ok2Click(); });
    form.addOperation("speicheroptClick", "writes the stored option boxes to options.dat",
                      [this] { speicheroptClick(); });
    form.addOperation("carmymoveClick", "option Bewegte Einheiten: explains the option when it is ticked",
                      [this] { carmymoveClick(); });
    form.addOperation("cdebugClick",
                      "option Debug modus: shows the debug memo mdebug while the box is ticked",
                      [this] { cdebugClick(); });
    form.addOperation("boptions2Click",
                      "game menu: opens the options over the game menu; closing them returns to the game menu",
                      [this] { boptions2Click(); });
}

// kGroups supplies eleven stored boxes and the loop the other two, which makes thirteen, so
// callers can dereference each entry. The pointers are kept, and later calls only test them for
// null.
const std::array<Control*, kOptionCount>& OptionsPanel::boxes() {
    for (const std::size_t i : {option::kLoadPrerenderedMap, option::kSavePrerenderedMap})
        if (boxes_[i] == nullptr) boxes_[i] = &form_.control(kOptionBoxes[i].name);
    return boxes_;
}

// All states are read before the first box changes, so a read that throws leaves the panel as it
// was.
void OptionsPanel::ladeoptiClick() {
    const OptionStates states = readOptions(form_.context().tables.options);
    const std::array<Control*, kOptionCount>& stored = boxes();
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        Control& box = *stored[i];
        // Only the map option's caption rule follows a loaded state; the
        // "Bewegte Einheiten" notice is for a player who ticks the box, not
        // for every start with the option stored.
        if (i == option::kLoadPrerenderedMap)
            form_.setCheckedAndClick(box, states[i]);
        else
            box.setChecked(states[i]);
    }
}

void OptionsPanel::boptions2Click() {
    form_.context().view.optionsFromMainMenu = false;
    // Created before the game menu, the panel would lie below it.
    panel_.show().bringToFront();
}

// The early return keeps the map from being painted when the panel closes to the main menu.
void OptionsPanel::ok2Click() {
    panel_.hide();
    if (form_.context().view.optionsFromMainMenu) {
        mainMenu_.show();
        return;
    }
    // Back to the game or its menu: the map is painted again.
    form_.mapView().FormPaint();
    form_.repaint();
}

// The debug box is not part of boxes(), so its state is not written.
void OptionsPanel::speicheroptClick() {
    OptionStates states{};
    const std::array<Control*, kOptionCount>& stored = boxes();
    for (std::size_t i = 0; i < kOptionCount; ++i)
        states[i] = stored[i]->checked();
    saveOptions(form_.context().tables.options, states, form_.context().optionsRoot(),
                form_.context().writeScope());
}

// Reads boxes_ directly, without the lookup in boxes(), because this entry is filled by the
// constructor. Unticking the box shows nothing.
void OptionsPanel::carmymoveClick() {
    if (boxes_[option::kAnimateMoves]->checked())
        form_.platform().showMessage(platform::MessageKind::Information, kArmyMoveNotice);
}

void OptionsPanel::cdebugClick() {
    debugMemo_.setVisible(debugBox_->checked());
}

} // namespace vallorn::game
