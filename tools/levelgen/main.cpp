// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn-levelgen DATADIR OUTDIR: writes the bundled levels into OUTDIR.
// Each level is run through the level test with the tables of DATADIR; a
// level is marked valid ("y") only when the test finds nothing, otherwise
// the findings are printed and the program fails.
#include "levelgen/maps.h"

#include "leveltest/level_test.h"

#include "text/cp1252.h"
#include "text/errors.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace {

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%d.%m.%Y", &local);
    return buffer;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vallorn;
    if (argc != 3) {
        std::fprintf(stderr, "usage: vallorn-levelgen DATADIR OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];
    const std::filesystem::path outDir = argv[2];
    int status = 0;
    try {
        levelgen::Rules rules;
        rules.landconfig.LoadFromFile(dataDir / "landscape" / "config.dat");
        rules.figuresconfig.LoadFromFile(dataDir / "figures" / "config.dat");
        auto tables = LevelTestTables::load(dataDir);
        // The source set's pictures are drawn only when it is built; the
        // built levels are checked against them there.
        tables.dataRoot.clear();
        const std::string date = today();
        for (auto make : {levelgen::makeDuel, levelgen::makeIslandRealm, levelgen::makeGreatLand}) {
            const levelgen::LevelPlan plan = make(rules, date);
            LevelDocument level = levelgen::writeLevel(plan);
            const auto messages = runLevelTest(level, tables);
            if (!levelTestPassed(messages)) {
                std::printf("%s:\n", plan.fileName.c_str());
                for (const auto& m : messages)
                    std::printf("  %s\n", text::cp1252ToUtf8(m).c_str());
                status = 1;
                continue;
            }
            std::filesystem::create_directories(outDir);
            level.SaveToFile(outDir / plan.fileName);
            std::printf("%s: %zu buildings, %zu troops, valid\n", plan.fileName.c_str(),
                        plan.buildings.size(), plan.troops.size());
        }
    } catch (const VallornError& e) {
        std::fprintf(stderr, "vallorn-levelgen: %s\n", text::cp1252ToUtf8(e.what()).c_str());
        return 2;
    }
    return status;
}
