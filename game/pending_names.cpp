// The names later parts of the game bring.
#include "game/pending_names.h"

#include "forms/names.h"

namespace vallorn::game {
namespace {
// Holds a fixed table of operation and control names and answers lookups in it. The two wrappers
// ask isPending first and reach for the form only when the name is not listed, so a listed name is
// skipped quietly while an unknown one still throws.
constexpr PendingKind op = PendingKind::Operation;
constexpr PendingKind control = PendingKind::Control;
constexpr std::string_view kDiplomacy = "diplomacy panel: alliance box captioned with a player's name";
constexpr std::string_view kTrade = "trade panel: recipient button captioned with a player's name";

constexpr PendingName kPending[] = {
    {"fmain", "estadtClick", op, "opens the city or resource view of the selected map position"},
    {"fai", "estartaiClick", op, "plays a computer player's whole turn, ends it with erbeendenClick"},
    {"fai", "earmy2Click", op, "moves troops step by step towards the targets in meigeinh"},
    {"fmain", "Cdip1", control, kDiplomacy},
    {"fmain", "cdip2", control, kDiplomacy},
    {"fmain", "Cdip3", control, kDiplomacy},
    {"fmain", "Cdip4", control, kDiplomacy},
    {"fmain", "Cdip5", control, kDiplomacy},
    {"fmain", "Cdip6", control, kDiplomacy},
    {"fmain", "Cdip7", control, kDiplomacy},
    {"fmain", "Cdip8", control, kDiplomacy},
    {"fmain", "Cdip9", control, kDiplomacy},
    {"fmain", "chan1", control, kTrade},
    {"fmain", "chan2", control, kTrade},
    {"fmain", "chan3", control, kTrade},
    {"fmain", "chan4", control, kTrade},
    {"fmain", "chan5", control, kTrade},
    {"fmain", "chan6", control, kTrade},
    {"fmain", "chan7", control, kTrade},
    {"fmain", "chan8", control, kTrade},
    {"fmain", "chan9", control, kTrade},
};
} // namespace

// The span refers to a constant table with static lifetime, so callers may keep it.
std::span<const PendingName> pendingNames() {
    return kPending;
}

// Form, name and kind must match together: "CDIP2" on "fmain" is found as a Control but not as an
// Operation.
bool isPending(std::string_view form, std::string_view name, PendingKind kind) {
    for (const PendingName& pending : kPending)
        if (pending.kind == kind && forms::sameName(pending.form, form) &&
            forms::sameName(pending.name, name))
            return true;
    return false;
}

// The list decides, not the form: an operation that exists but is still listed would not run.
bool callUnlessPending(forms::Form& form, std::string_view operation) {
    if (isPending(form.name(), operation, PendingKind::Operation)) return false;
    form.call(operation);
    return true;
}

// Callers must test for nullptr before using the result.
forms::Control* controlUnlessPending(forms::Form& form, std::string_view name) {
    if (isPending(form.name(), name, PendingKind::Control)) return nullptr;
    return &form.control(name);
}

} // namespace vallorn::game
