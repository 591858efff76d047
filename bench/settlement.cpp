// SPDX-License-Identifier: GPL-2.0-or-later
// One visit of a town as the computer player makes it, on a level of 77 x 50
// hexes with 50 towns, 500 troops and 12 unit types: open the settlement
// panel, list the unit types, choose each of them, set a count, train, open
// the extensions and build one. Measured side by side, in the same
// iterations, with one scan of the same document for a header it does not
// hold (findLine, what BM_FindSectionMissing of bench/document.cpp measures:
// FindSection keeps its answers, so asking it again would not scan); the
// counter "scans" is the visit's time over the scan's. Argument 1 visits with
// the computer player's turn running, which shows no pictures; argument 0 as a
// player clicking through the panels.
#include "document/sections.h"
#include "forms/control.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "game/rules/army_entries.h"
#include "platform/scripted_platform.h"
#include "text/delphi.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace vallorn;
namespace fs = std::filesystem;

constexpr int kColumns = 77;
constexpr int kRows = 50;
constexpr int kTowns = 50;
constexpr int kTroops = 500;
constexpr int kUnitTypes = 12;
// The scan is timed ten times over and averaged: one alone is close to the clock's resolution.
constexpr int kScans = 10;

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\r\n";
}

// The test fixtures with the settlement fixture's tables and a unit table of
// twelve types (land, air and water), removed at the end.
class FixtureData {
  public:
    FixtureData()
        : root_(fs::temp_directory_path() / ("vallorn-bench-settlement-" + std::to_string(getpid()))) {
        for (const char* fixture : {"minimal", "startup", "game", "settlement/base"})
            fs::copy(fs::path(VALLORN_SOURCE_DIR) / "tests/fixtures" / fixture, root_,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::vector<std::string> units;
        const char* figures[] = {"ritter.bmp", "greif.bmp", "boot.bmp"};
        for (int k = 0; k < kUnitTypes; ++k) {
            const int kind = k < 8 ? 0 : k < 10 ? 1 : 2; // land, air, water
            units.insert(units.end(), {"[" + text::zeropad(k + 1, 3) + "]", figures[kind],
                                       "Einheit " + std::to_string(k + 1), std::to_string(kind + 1),
                                       "Eine Einheit.", "010 005 003 008", "000;000;000;", "10", "5", "-"});
        }
        writeLines(root_ / "figures" / "config.dat", units);
    }
    ~FixtureData() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    FixtureData(const FixtureData&) = delete;
    FixtureData& operator=(const FixtureData&) = delete;
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

sections::MapPosition townAt(int i) {
    return {3 + (i % 10) * 7, 5 + (i / 10) * 18};
}

// A running game on the large map: 50 cities of player 1, 500 troops below
// them, player 1 rich enough for every visit.
LevelDocument largeGame() {
    LevelDocument doc;
    doc.Add("[landscape]");
    doc.Add(text::zeropad(kColumns * 30, 4) + " " + text::zeropad(kRows * 30, 4) + " 0030 0030");
    std::string row;
    for (int c = 0; c <= kColumns; ++c)
        row += "ll   ";
    for (int r = 0; r < 2 * kRows; ++r)
        doc.Add(row);
    for (const char* line :
         {"##", "[description]",
          "Ein gro\xDF"
          "es Land.",
          "##", "[winlevel]", "0", "00000000", "0", "00000000", "0", "000", "1", "1", "0", "0", "##"})
        doc.Add(line);
    for (int p = 1; p <= 9; ++p) {
        doc.Add(sections::playerHeader(p));
        for (const char* line : {"Spieler", "99999999", "00000100", "99999999", "00000050", "00010", "003;"})
            doc.Add(line);
        doc.Add("##");
    }
    for (const char* line : {"[player-options]", "9", "1", "##", "[objects]"})
        doc.Add(line);
    for (int i = 0; i < kTowns; ++i) {
        const sections::MapPosition p = townAt(i);
        doc.Add(LevelDocument::CellKey(p.x, p.y));
        for (const char* line : {"4", "1", "0001000", "*", "#"})
            doc.Add(line);
    }
    doc.Add("##");
    doc.Add("[army]");
    for (int i = 0; i < kTroops; ++i) {
        doc.Add(LevelDocument::CellKey(i % kColumns, 80 + i / kColumns));
        for (const std::string& line :
             {text::zeropad(i % kUnitTypes + 1, 3), text::intToStr(i % 9 + 1), std::string("0005"),
              std::string("0000"), std::string("l"), std::string("8"), std::string("?"), std::string("#")})
            doc.Add(line);
    }
    doc.Add("##");
    for (const char* line :
         {"[player-colors]", "255", "16711680", "32768", "16776960", "8421504", "65535", "32896", "65280",
          "8388736", "##", "[level-info]", "01.01.2026", "002", "##", "[ai-settings]"})
        doc.Add(line);
    for (int p = 1; p <= 9; ++p)
        doc.Add("22");
    for (const char* line : {"##", "[valid-level]", "y", "##", "[develop-disallow]"})
        doc.Add(line);
    for (int p = 1; p <= 9; ++p)
        doc.Add("");
    doc.Add("##");
    sections::appendGameSections(doc, "011111111", "grosses-land.lev");
    return doc;
}

void BM_SettlementVisitAgainstMissingHeaderScan(benchmark::State& state) {
    const FixtureData data;
    std::ostringstream out;
    platform::ScriptedPlatform platform(out);
    game::GameProgram program({data.root().string()}, platform);
    program.activate();
    game::Tfmain& fmain = program.fmain();
    if (!fmain.context().view.startupDone) {
        state.SkipWithError(("start-up failed: " + out.str()).c_str());
        return;
    }
    const LevelDocument start = largeGame();
    game::GameContext& context = fmain.context();
    context.game.currentPlayer = 1;
    context.game.aiRunning = state.range(0) != 0;
    forms::Control& types = fmain.control("leinhbau");
    forms::Control& count = fmain.control("sazahl");
    forms::Control& extensions = fmain.control("lstadtkann");
    using Clock = std::chrono::steady_clock;
    double visitSeconds = 0;
    double scanSeconds = 0;
    int visit = 0;
    for (auto _ : state) {
        context.level = start;
        context.game.selected = townAt(visit++ % kTowns);
        const auto begin = Clock::now();
        fmain.call("estadtClick");
        fmain.call("exeinhbauClick");
        for (int k = 0; k < types.itemCount(); ++k) {
            types.setItemIndex(k);
            fmain.call("leinhbauClick");
        }
        count.setPosition(3);
        fmain.call("sazahlChange");
        fmain.call("eerzeugearmyClick");
        fmain.call("exstadtbauClick");
        extensions.setItemIndex(0);
        fmain.call("estdupgrClick");
        fmain.call("ok6Click");
        const auto visited = Clock::now();
        for (int k = 0; k < kScans; ++k)
            benchmark::DoNotOptimize(findLine(context.level, "[campaign]"));
        const auto scanned = Clock::now();
        visitSeconds += std::chrono::duration<double>(visited - begin).count();
        scanSeconds += std::chrono::duration<double>(scanned - visited).count() / kScans;
        // Every visit trains a troop (the new first entry of "[army]") and
        // builds an extension.
        if (context.level.Count() != start.Count() + sections::army::kLines ||
            fmain.control("lmess").caption() != "Erweiterung wurde gebaut") {
            state.SkipWithError(
                ("the visit did not train and build: " + fmain.control("lmess").caption()).c_str());
            break;
        }
    }
    state.counters["scans"] = visitSeconds / scanSeconds;
    state.counters["visit_us"] = 1e6 * visitSeconds / static_cast<double>(state.iterations());
    state.counters["scan_us"] = 1e6 * scanSeconds / static_cast<double>(state.iterations());
    state.counters["types"] = types.itemCount();
}
BENCHMARK(BM_SettlementVisitAgainstMissingHeaderScan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor of every training order: the new entry goes first into
// "[army]", so all lines below move down by nine. The same counter as above.
void BM_InsertArmyEntryAgainstMissingHeaderScan(benchmark::State& state) {
    LevelDocument level = largeGame();
    const GameTables tables;
    const rules::RulesContext ctx{level, tables, rules::Options{}, {}, {}};
    const int army = level.FindSection(sections::kArmy);
    using Clock = std::chrono::steady_clock;
    double insertSeconds = 0;
    double scanSeconds = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        rules::insertarmy(ctx, {4, 4}, "001", 1, 3, "0", "l", "0");
        const auto inserted = Clock::now();
        for (int k = 0; k < kScans; ++k)
            benchmark::DoNotOptimize(findLine(level, "[campaign]"));
        const auto scanned = Clock::now();
        insertSeconds += std::chrono::duration<double>(inserted - begin).count();
        scanSeconds += std::chrono::duration<double>(scanned - inserted).count() / kScans;
        // Taken out line by line, as the game deletes: the document keeps its
        // list of headers up to date, as it does in a running game.
        for (int k = 0; k < sections::army::kLines; ++k)
            level.Delete(army + 1);
    }
    state.counters["scans"] = insertSeconds / scanSeconds;
}
BENCHMARK(BM_InsertArmyEntryAgainstMissingHeaderScan)->Unit(benchmark::kMicrosecond);

} // namespace
