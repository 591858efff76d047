// SPDX-License-Identifier: GPL-2.0-or-later
// The table of control kinds.
#include "forms/control_kinds.h"

#include <array>
#include <cstddef>
#include <stdexcept>

namespace vallorn::forms {
namespace {

using C = ClickEffect;
using V = ScriptValue;
using K = Content;
using Kind = ControlKind;

// One row per kind, in the order of ControlKind. Columns: kind, name, menu,
// timer, click, choiceFiresClick, value, content, passive, growsWithText,
// placedByParent, clickable.
// clang-format off
constexpr std::array kTraits{
    KindTraits{Kind::GroupBox,      "GroupBox",      false, false, C::None,         false, V::Text,       K::Text,  true,  false, false, false},
    KindTraits{Kind::Panel,         "Panel",         false, false, C::None,         false, V::Text,       K::Text,  true,  false, false, false},
    KindTraits{Kind::Label,         "Label",         false, false, C::None,         false, V::Text,       K::Text,  true,  true,  false, false},
    KindTraits{Kind::Button,        "Button",        false, false, C::None,         false, V::Text,       K::Text,  false, false, false, true },
    KindTraits{Kind::PictureButton, "PictureButton", false, false, C::None,         false, V::Text,       K::Text,  false, false, false, true },
    KindTraits{Kind::SpeedButton,   "SpeedButton",   false, false, C::CheckInGroup, false, V::Checked,    K::Text,  false, false, false, true },
    KindTraits{Kind::CheckBox,      "CheckBox",      false, false, C::Toggle,       false, V::Checked,    K::Text,  false, false, false, true },
    KindTraits{Kind::RadioButton,   "RadioButton",   false, false, C::Check,        false, V::Checked,    K::Text,  false, false, false, true },
    KindTraits{Kind::RadioGroup,    "RadioGroup",    false, false, C::None,         true,  V::ItemIndex,  K::Items, false, false, false, false},
    KindTraits{Kind::Edit,          "Edit",          false, false, C::None,         false, V::Text,       K::Text,  false, false, false, false},
    KindTraits{Kind::MaskEdit,      "MaskEdit",      false, false, C::None,         false, V::Text,       K::Text,  false, false, false, false},
    KindTraits{Kind::Memo,          "Memo",          false, false, C::None,         false, V::Text,       K::Lines, false, false, false, false},
    KindTraits{Kind::RichEdit,      "RichEdit",      false, false, C::None,         false, V::Text,       K::Lines, false, false, false, false},
    KindTraits{Kind::ListBox,       "ListBox",       false, false, C::None,         true,  V::ItemIndex,  K::Items, false, false, false, false},
    KindTraits{Kind::FileListBox,   "FileListBox",   false, false, C::None,         true,  V::FileName,   K::Items, false, false, false, false},
    KindTraits{Kind::ComboBox,      "ComboBox",      false, false, C::None,         false, V::ItemIndex,  K::Items, false, false, false, false},
    KindTraits{Kind::ScrollBar,     "ScrollBar",     false, false, C::None,         false, V::Position,   K::Text,  false, false, false, false},
    KindTraits{Kind::UpDown,        "UpDown",        false, false, C::None,         false, V::Position,   K::Text,  false, false, false, false},
    KindTraits{Kind::TrackBar,      "TrackBar",      false, false, C::None,         false, V::Position,   K::Text,  false, false, false, false},
    KindTraits{Kind::ProgressBar,   "ProgressBar",   false, false, C::None,         false, V::Position,   K::Text,  true,  false, false, false},
    KindTraits{Kind::StringGrid,    "StringGrid",    false, false, C::None,         false, V::Text,       K::Cells, false, false, false, false},
    KindTraits{Kind::PageControl,   "PageControl",   false, false, C::None,         false, V::ActivePage, K::Text,  false, false, false, false},
    KindTraits{Kind::TabSheet,      "TabSheet",      false, false, C::None,         false, V::Text,       K::Text,  true,  false, true,  false},
    KindTraits{Kind::Image,         "Image",         false, false, C::None,         false, V::Text,       K::Text,  true,  false, false, false},
    KindTraits{Kind::Timer,         "Timer",         false, true,  C::None,         false, V::Text,       K::Text,  false, false, false, false},
    KindTraits{Kind::MainMenu,      "MainMenu",      true,  false, C::None,         false, V::Text,       K::Text,  false, false, false, false},
    KindTraits{Kind::PopupMenu,     "PopupMenu",     true,  false, C::None,         false, V::Text,       K::Text,  false, false, false, false},
    KindTraits{Kind::MenuItem,      "MenuItem",      true,  false, C::MenuCheck,    false, V::Checked,    K::Text,  false, false, false, true },
};
// clang-format on

constexpr bool rowsInKindOrder() {
    // Row i must hold the kind whose enum value is i. As constexpr code the check can run inside
    // the static_assert below, so a misplaced row stops the build rather than a running program.
    // The first mismatch decides the result.
    for (std::size_t i = 0; i < kTraits.size(); ++i)
        if (static_cast<std::size_t>(kTraits[i].kind) != i) return false;
    // True says only that the rows present are in order. A table that ends too early also gets
    // here, because the loop is bounded by the rows and not by the enum; the separate size check
    // covers that case.
    return true;
}
// traitsOf indexes the table without searching it, so the order is what makes a lookup correct.
// With the Label and Button rows swapped, asking for Label (2) would return Button's traits and
// make labels clickable; here row 2 would hold kind 3 and the build would fail.
static_assert(rowsInKindOrder(), "one row per ControlKind, in the enum's order");
// The array takes its size from the rows written, so a forgotten row would go unnoticed without
// this check. MenuItem has the value 27, which gives a count of 28. The count follows MenuItem, so
// a new kind must go before it in the enum, or kControlKindCount must be based on the new last
// kind.
static_assert(kTraits.size() == kControlKindCount, "a row for every ControlKind");

} // namespace

// Looks the row up by position in constant time. The reference points into a constexpr table that
// lives as long as the program, so callers may keep it. The overload for a Control ends up here
// too.
const KindTraits& traitsOf(ControlKind kind) {
    // The index is unsigned, so a value below zero would wrap to a huge number and fail the same
    // single upper-bound test.
    const auto index = static_cast<std::size_t>(kind);
    // Only a value cast from outside the enum can get here, 28 being the first. As a
    // std::logic_error it counts as a programming error in errorKind, so an operation run by the
    // dispatcher reports it as an internal error, not as bad data.
    if (index >= kTraits.size()) throw std::logic_error("control kind without a row in the kind table");
    return kTraits[index];
}

// Takes the name from the table, so it shares the range check and the exception of traitsOf. The
// view refers to a string literal and stays valid for the whole run.
std::string_view kindName(ControlKind kind) {
    return traitsOf(kind).name;
}

} // namespace vallorn::forms
