// Names of forms, controls, operations and state values match ignoring ASCII
// case: a script or a caller may write "fmain.CDIP2" for a control added as
// "cdip2". Each name keeps the spelling it was registered with for listings,
// and two names that differ only by case cannot live side by side.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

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

} // namespace vallorn::forms
