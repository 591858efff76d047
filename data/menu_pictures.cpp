// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the menu picture index.
#include "data/menu_pictures.h"

#include "data/data_path.h"
#include "text/delphi.h"

#include <string>

namespace vallorn {

std::filesystem::path menuPicturePath(const std::filesystem::path& root, const LineStore& menugraph,
                                      int line) {
    // The name is built with backslashes, as the data files write paths, and resolveDataPath turns
    // it into a path below root.
    std::string name = "\\menue\\";
    name += menugraph.Get(line);
    return resolveDataPath(root, name);
}

std::int64_t menuColour(const LineStore& menugraph, int line) {
    // An empty line is not a number either and throws.
    return text::strToInt(menugraph.Get(line));
}

} // namespace vallorn
