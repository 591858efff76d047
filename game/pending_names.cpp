// The names later parts of the game bring.
#include "game/pending_names.h"

#include "forms/names.h"

namespace vallorn::game {
namespace {
constexpr PendingKind op = PendingKind::Operation;
constexpr PendingKind control = PendingKind::Control;
constexpr std::string_view kObjectives = "objectives panel: goal texts filled at the game start";

constexpr PendingName kPending[] = {
    {"fmain", "eresaktClick", op, "round-end income: gold, mana and research points of every player"},
    {"fmain", "esplebtClick", op, "round end: marks the players who have been eliminated"},
    {"fmain", "chkgewbedClick", op, "round end: checks the victory conditions, may end the game"},
    {"fmain", "mauftrag", control, "objectives panel: the level description"},
    {"fmain", "lgoldwin", control, kObjectives},
    {"fmain", "lmanawin", control, kObjectives},
    {"fmain", "ltecwin2", control, kObjectives},
    {"fmain", "lsleftwin", control, kObjectives},
    {"fmain", "ldiplomatwin", control, kObjectives},
};
} // namespace

std::span<const PendingName> pendingNames() {
    return kPending;
}

bool isPending(std::string_view form, std::string_view name, PendingKind kind) {
    for (const PendingName& pending : kPending)
        if (pending.kind == kind && forms::sameName(pending.form, form) &&
            forms::sameName(pending.name, name))
            return true;
    return false;
}

bool callUnlessPending(forms::Form& form, std::string_view operation) {
    if (isPending(form.name(), operation, PendingKind::Operation)) return false;
    form.call(operation);
    return true;
}

forms::Control* controlUnlessPending(forms::Form& form, std::string_view name) {
    if (isPending(form.name(), name, PendingKind::Control)) return nullptr;
    return &form.control(name);
}

} // namespace vallorn::game
