// SPDX-License-Identifier: GPL-2.0-or-later
// Controls of the initialisation panel and its way back.
#include "game/fmain/init_panel.h"

#include "game/fmain/panel_kit.h"
#include "forms/names.h"
#include "game/fmain/tfmain.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

// Looks up xhmenu in the initialiser list, so the main menu has to be built before this panel.
InitPanel::InitPanel(Tfmain& form)
    : form_(form), panel_(addScreenPanel(form, "xinitialgame", "Initialisiere Spiel", 420, 244)),
      mainMenu_(form.control("xhmenu")) {
    Control& panel = panel_;
    // The caption "Prüfe Datei" is split into two literals because a hex escape takes every hex
    // digit that follows: joined, the f and e after \xFC would belong to the escape.
    const struct {
        const char* mark;
        const char* caption;
    } steps[] = {{"Ipdatei", "Pr\xFC"
                             "fe Datei"},
                 {"IGDaten", "Generiere Daten"},
                 {"IRLandschaft", "Rendere Landschaft"}};
    int top = 40;
    // Index into steps_, which holds three entries; a further row in the table needs a larger
    // array as well.
    std::size_t i = 0;
    for (const auto& step : steps) {
        Control& picture = form.add(ControlKind::Image, step.mark, &panel).setBounds(40, top, 24, 24);
        // Keeping the bare pointer to the mark is enough: it points to a string literal, which
        // outlives the local table.
        steps_[i++] = {step.mark, &picture};
        addLabel(form, std::string("l") + step.mark, panel, 76, top + 3, 300, step.caption);
        top += 36;
    }
    // After three rows of 36 from 40, top is 148, so the progress label sits at 152, above the
    // button at 192.
    addLabel(form, "lprogress", panel, 76, top + 4, 300, "");
    addPictureButton(form, "bback2", panel, 140, 192, 140, 36);

    form.addOperation("bback2Click", "initialisation panel Back: shows the main menu",
                      [this] { bback2Click(); });
}

void InitPanel::bback2Click() {
    mainMenu_.show();
    panel_.hide();
}

// Finds the picture by its mark through forms::sameName, loads the new state into it and repaints
// before it returns, so a caller can start the work of the step directly afterwards.
void InitPanel::showStep(std::string_view mark, int line) {
    const auto step = std::find_if(steps_.begin(), steps_.end(),
                                   [mark](const Step& s) { return forms::sameName(s.mark, mark); });
    // A mark that names no step is a programming error, as a missing control is.
    if (step == steps_.end()) throw std::out_of_range("no step picture " + std::string(mark));
    loadMenuPicture(*step->picture, form_.context(), line);
    form_.repaint();
}

} // namespace vallorn::game
