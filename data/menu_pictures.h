// SPDX-License-Identifier: GPL-2.0-or-later
// menue\medata.dat, the menu picture index: line n names the bitmap (in the
// menue folder) shown at one place of the game's screens; lines 90 and 91 hold
// colours. Also the notice the info panel shows until modinfo.dat is read.
#pragma once

#include "document/line_store.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace vallorn {

namespace menugraph {
inline constexpr int kBackground = 0;
inline constexpr int kInfoOk = 1;
inline constexpr int kCampaign = 10;
inline constexpr int kSingleGame = 11;
inline constexpr int kOptions = 12;
inline constexpr int kInfo = 13;
inline constexpr int kQuit = 14;
inline constexpr int kOptionsClose = 20;
inline constexpr int kOptionsSave = 21;
inline constexpr int kSetupBack = 30;
inline constexpr int kSetupStart = 31;
inline constexpr int kInitialisationBack = 40;
inline constexpr int kStepWaiting = 41;
inline constexpr int kStepRunning = 42;
inline constexpr int kStepDone = 43;
inline constexpr int kSideBarFirst = 50; // 50 to 57: game menu, end turn, city, troop,
                                         // diplomacy, trade, research, level description
inline constexpr int kNoTroopSelected = 59;
inline constexpr int kGameMenuFirst = 60; // 60 to 64: save, back, options, main menu, quit
inline constexpr int kDiplomacyTradeOk = 70;
inline constexpr int kGiveGold = 71;
inline constexpr int kGiveMana = 72;
inline constexpr int kDescriptionOk = 80;
inline constexpr int kStatistics = 81;
inline constexpr int kStatisticsOk = 82;
inline constexpr int kSideBarColour = 90;
inline constexpr int kResourceBarColour = 91;
inline constexpr int kResearchOk = 100;
inline constexpr int kResearch = 101;
inline constexpr int kResourcesOk = 110;
inline constexpr int kCityTrain = 120;
inline constexpr int kCityExtend = 121;
inline constexpr int kCityOk = 122;
inline constexpr int kTrainingTrain = 123;
inline constexpr int kTrainingOk = 124;
inline constexpr int kExtensionBuild = 125;
inline constexpr int kExtensionOk = 126;
inline constexpr int kTroopOk = 130;
inline constexpr int kTroopMove = 131;
inline constexpr int kTroopDisband = 133;
} // namespace menugraph

// The file named on line `line`, below root's menue folder (FileError when the
// name would leave root). An empty line gives the menue folder itself, which
// no picture loader opens.
std::filesystem::path menuPicturePath(const std::filesystem::path& root, const LineStore& menugraph,
                                      int line);

// Line 90 or 91 as a colour reference; ConversionError when it is not a number.
std::int64_t menuColour(const LineStore& menugraph, int line);

// What the info panel shows while no modinfo.dat has been read: the data files
// were not found. The fifth line carries the address where data sets are offered.
inline constexpr std::array<std::string_view, 6> kDataNotFoundNotice{
    "Wenn Sie diesen Text sehen, wurden keine Spieldateien ",
    "gefunden. Bitte beenden Sie das Spiel, starten es erneut ",
    "und geben Sie den korrekten Pfad der Spieldateien an. ",
    "Falls Sie keine Spieldateien besitzen, k\xF6nnen sie sich von ",
    "https://vallorn.example.org/spieldaten welche ",
    "herunterladen.",
};

} // namespace vallorn
