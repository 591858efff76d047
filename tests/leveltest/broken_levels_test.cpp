// SPDX-License-Identifier: GPL-2.0-or-later
// One good level (the minimal set's two-player level, with the game
// fixture's tiles and figures) broken one way per case: each fault gives its
// finding in the level test, in the check of the level file and in the
// data-set check's level step, and the test does not pass.
#include "datacheck/data_check.h"
#include "document/level_document.h"
#include "leveltest/level_check.h"
#include "leveltest/level_test.h"
#include "tests/leveltest/broken_levels.h"
#include "tests/support/scratch_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vallorn {
namespace {

namespace fs = std::filesystem;
using testsupport::ScratchData;

using brokenlevels::Fault;
using brokenlevels::faults;

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string shown(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += "  " + line + "\n";
    return all;
}

class BrokenLevels : public ::testing::TestWithParam<Fault> {
  protected:
    void SetUp() override {
        if (GetParam().changeData) GetParam().changeData(data_.path());
        level_.LoadFromFile(data_.path() / "levels" / "mini.lev");
        GetParam().change(level_);
    }
    ScratchData data_{{"minimal", "game"}};
    LevelDocument level_;
};

TEST_P(BrokenLevels, TheLevelTestReportsTheFault) {
    LevelDocument level = level_;
    // The size line is refused before the test, as the editor refuses to open the level.
    const LevelFileCheck checked = checkLevelDocument(level, LevelTestTables::load(data_.path()));
    EXPECT_FALSE(checked.passed) << shown(checked.messages);
    for (const std::string& finding : GetParam().findings)
        EXPECT_TRUE(holds(checked.messages, finding)) << finding << "\nin\n" << shown(checked.messages);
}

TEST_P(BrokenLevels, TheCheckOfTheFileReportsTheFault) {
    const fs::path file = data_.path() / "levels" / (std::string(GetParam().name) + ".lev");
    level_.SaveToFile(file);
    const LevelFileCheck checked = checkLevelFile(file, LevelTestTables::load(data_.path()));
    EXPECT_FALSE(checked.passed) << shown(checked.messages);
    for (const std::string& finding : GetParam().findings)
        EXPECT_TRUE(holds(checked.messages, finding)) << finding << "\nin\n" << shown(checked.messages);
}

TEST_P(BrokenLevels, TheDataSetCheckReportsTheFaultAtTheLevel) {
    const std::string name = std::string(GetParam().name) + ".lev";
    level_.SaveToFile(data_.path() / "levels" / name);
    std::vector<std::string> atLevel;
    for (const datacheck::Finding& finding : datacheck::checkDataSet(data_.path()))
        if (finding.file == "levels\\" + name) atLevel.push_back(finding.text);
    for (const std::string& finding : GetParam().findings)
        EXPECT_TRUE(holds(atLevel, finding)) << finding << "\nin\n" << shown(atLevel);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenLevels, ::testing::ValuesIn(faults()),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The good level itself passes all three, so each case's finding is its fault's.
TEST(BrokenLevelsBase, TheUnbrokenLevelPasses) {
    ScratchData data({"minimal", "game"});
    const LevelFileCheck checked =
        checkLevelFile(data.path() / "levels" / "mini.lev", LevelTestTables::load(data.path()));
    EXPECT_TRUE(checked.passed) << shown(checked.messages);
    for (const datacheck::Finding& finding : datacheck::checkDataSet(data.path()))
        EXPECT_NE(finding.file, "levels\\mini.lev") << finding.text;
}

} // namespace
} // namespace vallorn
