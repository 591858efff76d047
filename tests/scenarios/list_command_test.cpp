// SPDX-License-Identifier: GPL-2.0-or-later
// "vallorn-cli script --list" as a user runs it: every operation of the game
// is listed with what it does.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {
namespace fs = std::filesystem;

// Starts the built command line program through the shell and checks its exit status and what it
// prints. cli() gathers both into a CliRun; the tests then walk the operations listing line by
// line, or check that bad arguments end with status 2. A status of -1 stands for a run that could
// not be started or did not exit normally.
struct CliRun {
    int status = -1;
    std::string out;
};

// Runs vallorn-cli with the arguments; stderr is dropped.
CliRun cli(const std::string& arguments) {
    const fs::path program = fs::path(VALLORN_BINARY_DIR) / "apps" / "vallorn-cli";
    CliRun run;
    // The quotes keep a path with spaces in one piece, while the arguments are left for the shell
    // to split.
    FILE* pipe = popen(("'" + program.string() + "' " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    std::size_t read = 0;
    // The pipe is read to its end before pclose(), so the program can write all its output and
    // finish.
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, read);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(ListCommand, PrintsEveryOperationOfTheGameWithItsDescription) {
    const CliRun run = cli("script --list");
    ASSERT_EQ(run.status, 0) << run.out;
    std::istringstream lines(run.out);
    std::string line;
    bool inOperations = false;
    int operations = 0;
    while (std::getline(lines, line)) {
        // Entries are indented by four spaces. Any line with less is a heading and decides whether
        // the entries below it count as operations.
        if (line.rfind("    ", 0) != 0) {
            inOperations = line == "  operations:";
            continue;
        }
        if (!inOperations) continue;
        ++operations;
        const std::size_t colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        // The separator takes 2 characters, so a description needs at least 11 to pass.
        EXPECT_GT(line.size(), colon + 12) << "no description: " << line;
    }
    EXPECT_GE(operations, 45);
    // The leading line break ties each text to the start of a line.
    for (const char* expected :
         {"\n    efullfigrendClick: rebuilds the drawing list (figures) from the level document, then "
          "redraws",
          "\n    efigurrendClick: redraws the whole figure layer from the drawing list as it stands",
          "\n    FormCloseQuery (close query): ", "\n    ilandMouseDown (mouse): ", "\n    RenderClick: "})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
}

TEST(ListCommand, RefusesAProgramItDoesNotKnow) {
    EXPECT_EQ(cli("script --list nichtda").status, 2);
    EXPECT_EQ(cli("script --list vallorn zuviel").status, 2);
}

} // namespace
