// The one list of names the game's code already uses for operations and
// controls that later parts of the game bring: the city view, the computer
// player's turn and path mover, and the controls of the trade and diplomacy
// panels.
//
// Everywhere else a name that does not exist is a programming error
// (Form::call and Form::control throw). A name on this list is an explicit
// no-op until its part is built: callUnlessPending() does nothing and
// controlUnlessPending() gives nullptr, and the callers keep the game playable
// without it. When a part is built, its names leave this list; a test checks
// that no name on it exists on the game's forms and that every name the
// game's code uses exists or is on it.
#pragma once

#include "forms/form.h"

#include <span>
#include <string_view>

namespace vallorn::game {

enum class PendingKind { Operation, Control };

struct PendingName {
    std::string_view form; // "fmain", "fai"
    std::string_view name;
    PendingKind kind;
    std::string_view brings; // what the missing piece will do
};

std::span<const PendingName> pendingNames();

// Whether the name (ignoring case) of that kind on that form is on the list.
bool isPending(std::string_view form, std::string_view name, PendingKind kind);

// Runs the form's operation; does nothing when the operation is pending.
// Returns whether it ran. An unknown name that is not pending throws.
bool callUnlessPending(forms::Form& form, std::string_view operation);

// The form's control, or nullptr when the control is pending. An unknown name
// that is not pending throws.
forms::Control* controlUnlessPending(forms::Form& form, std::string_view name);

} // namespace vallorn::game
