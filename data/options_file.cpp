// SPDX-License-Identifier: GPL-2.0-or-later
// Reading and writing the stored check boxes.
#include "data/options_file.h"

#include "data/data_path.h"

namespace vallorn {

std::size_t optionIndex(std::string_view name) {
    for (std::size_t i = 0; i < kOptionCount; ++i)
        if (kOptionBoxes[i].name == name) return i;
    // One past the last valid index, so a caller must test for it before indexing OptionStates.
    return kOptionCount;
}

OptionStates readOptions(const LineStore& options) {
    OptionStates states{};
    for (std::size_t i = 0; i < kOptionCount; ++i)
        states[i] = options.Get(static_cast<int>(i) + 1) == "1";
    return states;
}

void writeOptions(LineStore& options, const OptionStates& states) {
    if (options.Count() == 0) options.Add(std::string(kOptionsTitle));
    while (options.Count() < static_cast<int>(kOptionCount) + 1)
        options.Add("0");
    for (std::size_t i = 0; i < kOptionCount; ++i)
        options.Put(static_cast<int>(i) + 1, "0");
    for (std::size_t i = 0; i < kOptionCount; ++i)
        if (states[i]) options.Put(static_cast<int>(i) + 1, "1");
}

void saveOptions(LineStore& options, const OptionStates& states, const std::filesystem::path& root,
                 const WriteScope& scope) {
    // The caller's store changes before the save, so it holds the new states even when saving
    // fails.
    writeOptions(options, states);
    options.SaveToFile(resolveDataPath(root, "\\options.dat"), scope);
}

LineStore defaultOptions() {
    LineStore options;
    writeOptions(options, OptionStates{});
    return options;
}

} // namespace vallorn
