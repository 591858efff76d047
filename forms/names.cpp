// Case-blind name comparison.
#include "forms/names.h"

#include <algorithm>

namespace vallorn::forms {
namespace {
// Only ASCII letters fold; other bytes (CP1252 umlauts) compare as they are,
// so the result never depends on a locale.
unsigned char fold(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}
} // namespace

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return fold(x) == fold(y); });
}

bool NameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return fold(x) < fold(y); });
}

std::size_t NameHash::operator()(std::string_view name) const {
    // FNV-1a over the folded bytes: names that differ only by case hash alike.
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ fold(c)) * 1099511628211ull;
    return hash;
}

} // namespace vallorn::forms
