// SPDX-License-Identifier: GPL-2.0-or-later
// Shared panel building and menu picture loading.
#include "game/fmain/panel_kit.h"

#include "graphics/bitmap.h"
#include "text/delphi.h"

#include <memory>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;

// Creates the controls that the panels have in common and fits menu pictures to them. The add
// functions return the new control, so a caller can go on chaining setters. Pictures pass through
// two caches in the game context: one maps a name from the menu picture index to a file path, the
// other maps that path to the decoded bitmap, which all controls showing it share.
Control& addScreenPanel(forms::Form& form, std::string_view name, std::string_view title, int width,
                        int height, Control* parent) {
    return form.add(ControlKind::GroupBox, std::string(name), parent)
        .setBounds(kOffscreen, 0, width, height)
        .setCaption(title)
        .setColor(forms::kBlack)
        .setFont(11, true, kTitleText)
        .hide();
}

Control& addPictureButton(forms::Form& form, std::string_view name, Control& parent, int left, int top,
                          int width, int height, std::string_view caption) {
    return form.add(ControlKind::PictureButton, std::string(name), &parent)
        .setBounds(left, top, width, height)
        .setCaption(caption);
}

Control& addLabel(forms::Form& form, std::string_view name, Control& parent, int left, int top, int width,
                  std::string_view caption) {
    return form.add(ControlKind::Label, std::string(name), &parent)
        .setBounds(left, top, width, 18)
        .setCaption(caption)
        .setFont(9, false, kPanelText)
        .setTransparent(true);
}

Control& addCheckBox(forms::Form& form, std::string_view name, Control& parent, int left, int top, int width,
                     std::string_view caption) {
    return form.add(ControlKind::CheckBox, std::string(name), &parent)
        .setBounds(left, top, width, 22)
        .setCaption(caption)
        .setFont(9, false, kPanelText);
}

Control& addHiddenButton(forms::Form& form, std::string_view name) {
    return form.add(ControlKind::Button, std::string(name)).setBounds(0, 0, 75, 25).hide();
}

// Both halves are rounded down separately: a panel 793 wide on a screen 1024 wide lies at 512 -
// 396 = 116. A panel larger than the screen gets a negative position.
void centreOnScreen(Control& panel, const GameContext& context) {
    panel.setLeft(context.view.screenWidth / 2 - panel.width() / 2);
    panel.setTop(context.view.screenHeight / 2 - panel.height() / 2);
}

void loadMenuPicture(Control& control, const GameContext& context, int line) {
    const std::string name = "\\menue\\" + context.tables.menugraph.Get(line);
    std::string key = context.dataDirectory;
    // The zero character cannot occur in a path, so directory and name cannot run together into
    // the key of another pair.
    key.append(1, '\0').append(name);
    auto known = context.caches.menuFiles.find(key);
    if (known == context.caches.menuFiles.end())
        known = context.caches.menuFiles.emplace(key, context.dataFile(name)).first;
    const std::filesystem::path& file = known->second;
    // This is a reference into the cache, so the assignment below fills the entry itself. If
    // decoding throws, the entry stays null and the next call tries again.
    std::shared_ptr<const Bitmap>& cached = (*context.caches.menuPictures)[file];
    if (!cached) cached = std::make_shared<const Bitmap>(loadBitmap(file, PictureRole::screen));
    // A copy of the pointer, since the move into the control at the end would otherwise empty the
    // cache entry.
    std::shared_ptr<const Bitmap> picture = cached;
    // A stretched or client-aligned image keeps its own size, and the picture has to adapt to it.
    const bool takesSize = control.kind() == ControlKind::PictureButton ||
                           control.kind() == ControlKind::SpeedButton ||
                           (control.kind() == ControlKind::Image && !control.stretch() &&
                            control.align() != forms::Align::Client);
    if (takesSize) {
        control.setWidth(picture->width());
        control.setHeight(picture->height());
    }
    control.setPicture(std::move(picture), file);
}

std::uint32_t menuColour(const GameContext& context, int line) {
    const std::int64_t value = text::strToInt(context.tables.menugraph.Get(line));
    // Tested on the 64-bit value, before the cast could cut it down: 16777215 is still a colour,
    // 16777216 gives the default.
    if (value < 0 || value > 0xFFFFFF) return forms::kDefaultColor;
    return static_cast<std::uint32_t>(value);
}

} // namespace vallorn::game
