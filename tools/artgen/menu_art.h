// SPDX-License-Identifier: GPL-2.0-or-later
// Menu pictures: the background, the captioned buttons and the step marks
// named by menue\medata.dat.
#pragma once

#include "buildings.h"

#include <vector>

namespace artgen {

std::vector<NamedPicture> paintMenuPictures();

} // namespace artgen
