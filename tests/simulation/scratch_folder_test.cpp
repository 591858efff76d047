// SPDX-License-Identifier: GPL-2.0-or-later
// vallorn-cli simulate as a child process with its own temporary folder:
// however the run ends (its rounds played, a level that cannot be read,
// Ctrl-C, SIGTERM, SIGHUP in the middle of a game), it leaves no scratch
// folder behind, and a signal ends it as that signal would.
#include "tests/support/scratch_data.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vallorn {
namespace {

namespace fs = std::filesystem;

struct Child {
    pid_t pid = -1;
    int output = -1; // the read end of its standard output
};

// Starts vallorn-cli simulate with TMPDIR set to `tmp`; its standard output
// comes through a pipe, its error output goes nowhere.
Child startSimulate(const fs::path& tmp, const std::vector<std::string>& args) {
    std::vector<std::string> argv{VALLORN_CLI, "simulate"};
    argv.insert(argv.end(), args.begin(), args.end());
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t pid = fork();
    if (pid != 0) {
        close(pipeEnds[1]);
        return {pid, pipeEnds[0]};
    }
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, STDERR_FILENO);
    setenv("TMPDIR", tmp.c_str(), 1);
    std::vector<char*> pointers;
    for (std::string& arg : argv)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    execv(pointers[0], pointers.data());
    _exit(127);
}

// Reads the child's output until it holds `text` (true) or ends (false).
// The text is looked for in what was read since the call.
bool waitForOutput(int output, std::string_view text) {
    std::string seen;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got <= 0) return false;
        seen.append(buffer, static_cast<std::size_t>(got));
        if (seen.find(text) != std::string::npos) return true;
    }
}

TEST(SimulateScratchFolder, NoRunLeavesOneBehind) {
    const fs::path data = testsupport::builtGameData();
    if (!fs::exists(data / "levels" / "grosses-land.lev")) GTEST_SKIP() << "no data set in " << data;
    const std::string level = (data / "levels" / "grosses-land.lev").string();
    const std::vector<std::string> endless{level,     "--data", data.string(), "--rounds", "100000",
                                           "--every", "1"};
    enum class Ending { ByItself, Signal, ReaderGone };
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Ending ending;
        int status; // the exit status, or the signal that ends it
    };
    const std::vector<Case> cases{
        {"rounds played", {level, "--data", data.string(), "--rounds", "1"}, Ending::ByItself, 0},
        {"unreadable level",
         {(data / "levels" / "fehlt.lev").string(), "--data", data.string()},
         Ending::ByItself,
         1},
        {"Ctrl-C", endless, Ending::Signal, SIGINT},
        {"SIGTERM", endless, Ending::Signal, SIGTERM},
        {"SIGHUP", endless, Ending::Signal, SIGHUP},
        // vallorn-cli simulate ... | head: the reader of its output ends.
        {"output closed", endless, Ending::ReaderGone, SIGPIPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempDir tmp;
        const Child child = startSimulate(tmp.path(), c.args);
        ASSERT_GT(child.pid, 0);
        // The end comes in the middle of the game: after rounds have been
        // played, while the next ones are.
        if (c.ending != Ending::ByItself) {
            EXPECT_TRUE(waitForOutput(child.output, "Statistik nach Runde 2"));
        }
        if (c.ending == Ending::Signal) kill(child.pid, c.status);
        // Read to its end (a text it never prints), except where the reader goes.
        if (c.ending != Ending::ReaderGone) waitForOutput(child.output, "\x01");
        close(child.output);
        int status = 0;
        ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
        if (c.ending == Ending::ByItself) {
            ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
            EXPECT_EQ(WEXITSTATUS(status), c.status);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
            EXPECT_EQ(WTERMSIG(status), c.status);
        }
        EXPECT_TRUE(fs::is_empty(tmp.path())) << fs::directory_iterator(tmp.path())->path();
    }
}

} // namespace
} // namespace vallorn
