// SPDX-License-Identifier: GPL-2.0-or-later
// The start-up files of a game data set, one line store each, as the game
// holds them for the whole run. Rules address them by 0-based line index;
// data/startup_files.h fills them, the table readers in data/ interpret them.
#pragma once

#include "document/line_store.h"

namespace vallorn {

struct GameTables {
    LineStore modinfo;          // data\modinfo.dat
    LineStore menugraph;        // menue\medata.dat
    LineStore uniconf;          // data\uniconf.dat
    LineStore tecno;            // data\tecno.dat
    LineStore technodc;         // data\technodc.dat
    LineStore citytec;          // data\citytec.dat
    LineStore mengen;           // data\mengen.dat
    LineStore figuresconfig;    // figures\config.dat
    LineStore objconfig;        // figures\config-objects.dat
    LineStore landconfig;       // landscape\config.dat
    LineStore landindex;        // landscape\index.idx
    LineStore options;          // options.dat
    LineStore obset;            // data\objsettings.dat
    LineStore armad{{"armad"}}; // figures\army-advantages.dat, when present
};

} // namespace vallorn
