// SPDX-License-Identifier: GPL-2.0-or-later
// Names of forms, controls, operations and state values match ignoring ASCII
// case: a script or a caller may write "fmain.CDIP2" for a control added as
// "cdip2". Each name keeps the spelling it was registered with for listings,
// and two names that differ only by case cannot live side by side.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vallorn::forms {

// Whether a and b are the same name (ASCII letters compared without case).
bool sameName(std::string_view a, std::string_view b);

// Orders names ignoring ASCII case; transparent, so maps keyed by std::string
// are searched with a std::string_view.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// Hash and equality for names ignoring ASCII case, both transparent: the
// forms look names up on every event and every control access, and a hash
// table of folded names finds them with one pass over the name instead of a
// case-blind comparison per tree level.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
};
template <typename Value> using NameMap = std::unordered_map<std::string, Value, NameHash, NameEqual>;

// A look-up table beside a NameMap for the names asked for on every call of
// an operation and every control access: the map owns the entries and keeps
// the names where they are; the index finds one with a probe of a
// power-of-two table of (hash, name, item), where the map divides by its
// bucket count and follows a chain of nodes. It answers what the map's
// find() answers. Names are only ever added.
template <typename Item> class NameIndex {
  public:
    // `name` stays where it is while the index lives (a key of a NameMap).
    void add(const std::string& name, Item item) {
        if ((count_ + 1) * 2 > slots_.size()) {
            std::vector<Slot> old(slots_.size() < 16 ? 32 : slots_.size() * 2);
            old.swap(slots_);
            for (const Slot& slot : old)
                if (slot.name != nullptr) place(slot);
        }
        place({NameHash{}(name), &name, item});
        ++count_;
    }
    // The item added under this name in any case; Item{} when there is none.
    Item find(std::string_view name) const {
        if (slots_.empty()) return Item{};
        const std::size_t hash = NameHash{}(name);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.name == nullptr) return Item{};
            if (slot.hash == hash && sameName(*slot.name, name)) return slot.item;
        }
    }

  private:
    struct Slot {
        std::size_t hash = 0;
        const std::string* name = nullptr;
        Item item{};
    };
    void place(const Slot& slot) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots_[i].name != nullptr)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
    std::vector<Slot> slots_; // at most half full, so a probe ends at an empty slot
    std::size_t count_ = 0;
};

} // namespace vallorn::forms
