// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: a level file from the levels folder, end to end through the
// game as a player drives it headless: chosen in the setup panel (the preview
// reads it), started, then a few hexes picked, two move orders given and a few
// turns ended, the computer-turn timer fired after each. Dialogs and data
// errors are expected outcomes; crashes, hangs, sanitizer reports and internal
// errors (programming errors the game reports, script status 3) are findings.
//
// The data directory is assembled once per process from the test fixtures
// (minimal + startup + game) in a fresh temporary folder. One program plays
// every input: after each, the game goes back to the main menu (the way a
// player leaves a game or a refused start), as a player starts level after
// level.
#include "tools/fuzz/harness_files.h"
#include "forms/script_runner.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
fs::path dataDir;

void layFixture(const fs::path& fixture) {
    fs::copy(fixture, dataDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

const char* kStartup = R"(program vallorn "DATA"
activate
call fmain.ok1Click
set fmain.Cautosave 1
)";
// Back to the main menu from wherever the input left the game.
const char* kBackToMenu = R"(call fmain.bback2Click
call fmain.bhmenuClick
)";
const char* kScript = R"(call fmain.beinzelClick
select fmain.FileListBox1 fuzz.lev
mouse fmain.FileListBox1 click 5 5
answer yes yes yes yes yes yes yes yes
mouse fmain.bgamestart1 click 5 5
set fmain.mapLeft 0
set fmain.mapTop 0
mouse fmain click 55 108
mouse fmain click 50 60
mouse fmain down 50 60 right
mouse fmain up 80 75 right
mouse fmain click 175 108
mouse fmain down 175 108 right
mouse fmain up 175 138 right
call fmain.erbeendenClick
timer
mouse fmain click 30 60
call fmain.erbeendenClick
timer
call fmain.erbeendenClick
timer
call fmain.erbeendenClick
timer
print fmain.currentPlayer
print fmain.lmess
)";
std::string startup;
std::ostringstream out;
std::ostringstream diagnostics;
std::unique_ptr<vallorn::forms::ScriptRunner> runner;

fs::path levelFile;
fs::path mapPictureFile;

void writeLevel(const std::uint8_t* data, std::size_t size) {
    vallorn::fuzz::writeInputFile(levelFile, data, size);
}

std::unique_ptr<vallorn::game::GameProgram> makeProgram(std::vector<std::string> args,
                                                        vallorn::platform::Platform& platform) {
    return std::make_unique<vallorn::game::GameProgram>(std::move(args), platform);
}

// A programming error the game reported (script status 3) is a finding, not
// an answer to a bad file: it ends the run so that libFuzzer keeps the input.
void failOnInternalError(int status) {
    if (status != vallorn::platform::kInternalErrorStatus) return;
    std::cerr << "fuzz-level-game: internal error\n" << out.str() << diagnostics.str();
    std::abort();
}

void startProgram() {
    vallorn::forms::ProgramFactories factories;
    factories.emplace("vallorn", makeProgram);
    runner = std::make_unique<vallorn::forms::ScriptRunner>(out, diagnostics, factories);
    if (runner->run(startup, "start") != 0) {
        std::cerr << out.str() << diagnostics.str();
        std::abort();
    }
}
} // namespace

// This harness's sanitizer defaults; ASAN_OPTIONS still overrides them. Every
// input starts a game and plays four turns, allocating all the while, and the
// allocator's default bookkeeping cost a quarter of the time on the slowest
// inputs: recording the stack of every allocation, filling every new block,
// and a quarantine of 256 MB whose fresh pages each cost a fault. A freed
// block now stays poisoned until 16 MB more has been freed after it, and a
// use-after-free is reported where it happens, without the stacks of the
// block's allocation and release: replaying the input with
// ASAN_OPTIONS=malloc_context_size=30 shows them.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=0:max_malloc_fill_size=0:quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Each input writes, reads and lists files: a folder in memory, where
    // there is one, spares the disk's journal that work.
    std::error_code noShm;
    std::string pattern =
        (fs::is_directory("/dev/shm", noShm) ? "/dev/shm" : "/tmp") + std::string("/vallorn-fuzz-XXXXXX");
    if (!mkdtemp(pattern.data())) std::abort();
    dataDir = fs::path(pattern) / "data";
    fs::create_directories(dataDir);
    const fs::path fixtures = fs::path(VALLORN_SOURCE_DIR) / "tests" / "fixtures";
    for (const char* name : {"minimal", "startup", "game"})
        layFixture(fixtures / name);
    fs::remove(dataDir / "README.md");
    levelFile = dataDir / "levels" / "fuzz.lev";
    mapPictureFile = dataDir / "levels" / "fuzz.bmp";
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(dataDir.parent_path(), ignored);
    });
    startup = kStartup;
    startup.replace(startup.find("DATA"), 4, dataDir.string());
    startProgram();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeLevel(data, size);
    // A stale pre-rendered map would hide the renderer.
    ::unlink(mapPictureFile.c_str());
    out.str("");
    diagnostics.str("");
    const int status = runner->run(kScript, "fuzz");
    failOnInternalError(status);
    if (status == 2 && std::getenv("VALLORN_FUZZ_VERBOSE")) std::cerr << diagnostics.str();
    if (std::getenv("VALLORN_FUZZ_VERBOSE")) std::cerr << out.str() << "exit: " << status << "\n";
    runner->clearAnswers();
    // A program that cannot get back to its main menu is started anew.
    const int back = runner->run(kBackToMenu, "back");
    failOnInternalError(back);
    if (back != 0) startProgram();
    return 0;
}
