// SPDX-License-Identifier: GPL-2.0-or-later
// The table of adapters by kind, filled from the families once.
#include "qtview/control_adapter.h"

#include "forms/control_kinds.h"
#include "qtview/adapter_families.h"

#include <array>
#include <cstddef>

namespace vallorn::qtview {
namespace {
// Finds the adapter of a kind by asking the families in turn once, at the first lookup, and then
// answering from a table indexed by the kind's number.
constexpr std::size_t kKinds = forms::kControlKindCount;

std::array<const ControlAdapter*, kKinds> buildTable() {
    std::array<const ControlAdapter*, kKinds> table{};
    for (std::size_t i = 0; i < kKinds; ++i) {
        const auto kind = static_cast<forms::ControlKind>(i);
        for (const auto family : {boxAdapter, buttonAdapter, textAdapter, listAdapter, rangeAdapter})
            if (const ControlAdapter* adapter = family(kind)) {
                // The first family to answer wins; a kind none of them knows keeps the null of the
                // empty table.
                table[i] = adapter;
                break;
            }
    }
    return table;
}
} // namespace

const ControlAdapter* adapterFor(forms::ControlKind kind) {
    static const std::array<const ControlAdapter*, kKinds> table = buildTable();
    const auto index = static_cast<std::size_t>(kind);
    // A value past the table gives null, like a kind without a widget.
    return index < table.size() ? table[index] : nullptr;
}

PaletteRoles textBoxRoles() {
    return {QPalette::Base, QPalette::Text, false, true};
}

} // namespace vallorn::qtview
