// SPDX-License-Identifier: GPL-2.0-or-later
// Building blocks the panels of the game window share: the black group box of
// a screen, picture buttons, labels and boxes in the game's colours, centring
// on the screen and the menu pictures named by the menu picture index.
#pragma once

#include "forms/form.h"
#include "game/fmain/game_context.h"

#include <string_view>

namespace vallorn::game {

// Panels lie here at design time, outside the visible area, until the
// start-up centres them.
inline constexpr int kOffscreen = 4000;
inline constexpr std::uint32_t kPanelText = 0xE0E0E0; // light grey on the black panels
inline constexpr std::uint32_t kTitleText = 0x4CC8F0; // warm gold for titles
// Boxes and buttons that cannot be chosen: the panel text, dimmed.
inline constexpr std::uint32_t kDisabledText = 0x707070;
// Lists and memos that are chosen from or read: a shade above the panel.
inline constexpr std::uint32_t kFieldColour = 0x202020;

// A group box with a black background, hidden, outside the visible area.
forms::Control& addScreenPanel(forms::Form& form, std::string_view name, std::string_view title, int width,
                               int height, forms::Control* parent = nullptr);
forms::Control& addPictureButton(forms::Form& form, std::string_view name, forms::Control& parent, int left,
                                 int top, int width, int height, std::string_view caption = {});
forms::Control& addLabel(forms::Form& form, std::string_view name, forms::Control& parent, int left, int top,
                         int width, std::string_view caption);
forms::Control& addCheckBox(forms::Form& form, std::string_view name, forms::Control& parent, int left,
                            int top, int width, std::string_view caption);
// A hidden button whose click is an operation called by name.
forms::Control& addHiddenButton(forms::Form& form, std::string_view name);

// P.Left = screenWidth div 2 - P.Width div 2, P.Top likewise.
void centreOnScreen(forms::Control& panel, const GameContext& context);

// Shows the picture named on line `line` of the menu picture index (a file
// below "\menue\", decoded once per run) in the control; a button takes the
// picture's size.
// Throws FileError when the file cannot be read.
void loadMenuPicture(forms::Control& control, const GameContext& context, int line);
// The colour on line `line` of the menu picture index (0x00BBGGRR). A value
// outside 0..0xFFFFFF (a Windows system colour) gives the default colour;
// a line that is not a number throws ConversionError.
std::uint32_t menuColour(const GameContext& context, int line);

} // namespace vallorn::game
