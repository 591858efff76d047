// SPDX-License-Identifier: GPL-2.0-or-later
// The three bundled levels.
#pragma once

#include "levelgen/level_plan.h"
#include "levelgen/world.h"

namespace vallorn::levelgen {

// Each call builds one complete plan from fixed seeds and the given tables, with the date passed
// through.
LevelPlan makeDuel(const Rules& rules, const std::string& date);
LevelPlan makeIslandRealm(const Rules& rules, const std::string& date);
LevelPlan makeGreatLand(const Rules& rules, const std::string& date);

} // namespace vallorn::levelgen
