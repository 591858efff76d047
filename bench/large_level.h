// SPDX-License-Identifier: GPL-2.0-or-later
// What the benchmarks on the bundled data set share: where the data set lies
// and starting its large level (64 x 42 hexes) the way a player does. The data
// set is read from $VALLORN_GAMEDATA, else from the build's gamedata folder; it
// is not written to (no autosave, no map picture saved).
#pragma once

#include "game/fmain/tfmain.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace vallorn::bench {

inline std::filesystem::path gameData() {
    if (const char* path = std::getenv("VALLORN_GAMEDATA")) return path;
    return std::filesystem::path(VALLORN_BINARY_DIR) / "gamedata";
}

// With the start-up done: no autosave and no pre-rendered map, then from the
// info panel through the setup to grosses-land.lev with nine human players,
// started. `run` runs one operation of fmain; `log` tells what the game showed
// when a step fails (std::runtime_error).
inline void startLargeLevel(game::Tfmain& fmain, const std::function<void(const char*)>& run,
                            const std::function<std::string()>& log) {
    if (!fmain.context().view.startupDone) throw std::runtime_error("start-up failed: " + log());
    fmain.control("Cautosave").setChecked(true);
    fmain.control("clvrend").setChecked(false);
    fmain.control("csvrend").setChecked(false);
    run("ok1Click"); // the player leaves the info panel for the main menu
    run("beinzelClick");
    fmain.control("FileListBox1").chooseFile("grosses-land.lev");
    run("FileListBox1Click");
    for (int n = 1; n <= 9; ++n)
        fmain.control("cplay" + std::to_string(n)).setChecked(false);
    run("bgamestart1Click");
    if (!fmain.context().view.mapInputEnabled) throw std::runtime_error("the game did not start: " + log());
}

} // namespace vallorn::bench
