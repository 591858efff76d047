// Names of forms, controls, operations and state values match ignoring ASCII
// case: a script or a caller may write "fmain.CDIP2" for a control added as
// "cdip2". Each name keeps the spelling it was registered with for listings,
// and two names that differ only by case cannot live side by side.
#pragma once

#include <string_view>

namespace vallorn::forms {

// Whether a and b are the same name (ASCII letters compared without case).
bool sameName(std::string_view a, std::string_view b);

// Orders names ignoring ASCII case; transparent, so maps keyed by std::string
// are searched with a std::string_view.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

} // namespace vallorn::forms
