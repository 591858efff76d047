// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: a level file opened in the editor and worked on as a level
// designer does, headless, through the editor's operations by name: opened,
// tested, painted with one spray stroke, the stroke undone and redone, the
// buildings ordered, saved under a new name and opened again.
//
// Findings besides crashes, hangs and sanitizer reports:
//  - an internal error (a programming error the editor reports instead of
//    its data errors, exit status 3 in a script);
//  - an undo that does not give back the lines from before a step, or a redo
//    that does not give back the lines after it;
//  - a saved file whose lines are not the editor's document after the save,
//    or a saved level that opens with other lines than were saved.
// Data errors (conversion errors, missing sections) and the editor's
// messages are the expected answer to a bad file.
//
// The data directory is assembled once per process from the test fixtures
// (minimal + startup + game) in a fresh temporary folder, in /dev/shm when
// there is one. Every input gets a new editor program, so a finding replays
// from its input alone.
#include "tools/fuzz/harness_files.h"
#include "document/line_store.h"
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "platform/scripted_platform.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vallorn;

namespace {
fs::path dataDir;
fs::path levelFile;
fs::path savedFile;

void writeLevel(const std::uint8_t* data, std::size_t size) {
    vallorn::fuzz::writeInputFile(levelFile, data, size);
}

// Where two documents part: the first line that differs, or the lengths.
std::string firstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& got) {
    std::size_t i = 0;
    while (i < expected.size() && i < got.size() && expected[i] == got[i])
        ++i;
    const auto at = [](const std::vector<std::string>& lines, std::size_t k) {
        return k < lines.size() ? "\"" + lines[k] + "\"" : std::string("no line");
    };
    return "line " + std::to_string(i) + ": " + at(expected, i) + " became " + at(got, i) + " (" +
           std::to_string(expected.size()) + " lines became " + std::to_string(got.size()) + ")";
}

bool verbose() {
    return std::getenv("VALLORN_FUZZ_VERBOSE") != nullptr;
}

// One input's editor: the program, its platform and what it showed.
class Session {
  public:
    Session()
        : platform_(shown_), program_({dataDir.string()}, platform_), main_(program_.main()),
          landscape_(program_.form("landscape")) {}

    // Reports a broken promise of the editor and ends the run, so that
    // libFuzzer keeps the input.
    [[noreturn]] void finding(const std::string& what) const {
        std::cerr << "fuzz-editor: " << what << "\n--- what the editor showed:\n" << shown_.str();
        std::error_code ignored;
        fs::remove_all(dataDir.parent_path(), ignored);
        std::abort();
    }

    std::vector<std::string> lines() const { return main_.daten().lines().toVector(); }
    int undoSteps() const { return std::atoi(main_.state("undoSteps").value_or("0").c_str()); }

    // Runs an operation by name, as "call main.NAME" does.
    void call(forms::Form& form, const char* operation) {
        note(operation);
        program_.runOperation(form, operation);
    }
    void call(const char* operation) { call(main_, operation); }

    void mouse(forms::MouseAction action, int x, int y, bool leftHeld) {
        forms::MouseArgs args;
        if (action != forms::MouseAction::Move) args.button = forms::MouseButton::Left;
        args.left = leftHeld;
        args.x = x;
        args.y = y;
        program_.mouse(landscape_, &landscape_.control("mapimage"), action, args);
    }

    void activate() {
        note("FormActivate");
        if (!program_.activate()) finding("the editor did not start on the fixtures' data set");
    }

    void open(const fs::path& file) {
        platform_.queueAnswer(file.string());
        call("ffne1Click");
        platform_.clearAnswers();
    }

    // Runs `step` and, when it left a step to undo, undoes it (the lines from
    // before it come back) and redoes it (the lines after it come back).
    template <typename Step> void undoable(const char* name, Step&& step) {
        const std::vector<std::string> before = lines();
        const int stepsBefore = undoSteps();
        step();
        if (verbose()) shown_ << "harness: " << name << ": " << undoSteps() - stepsBefore << " step(s)\n";
        if (undoSteps() != stepsBefore + 1) return;
        const std::vector<std::string> after = lines();
        call("Rckgngig1Click");
        if (lines() != before)
            finding(std::string("undo of ") + name +
                    " did not give back the lines before it: " + firstDifference(before, lines()));
        call("Wiederholen1Click");
        if (lines() != after)
            finding(std::string("redo of ") + name +
                    " did not give back the lines after it: " + firstDifference(after, lines()));
    }

    void work(std::size_t inputSize) {
        activate();
        open(levelFile);
        undoable("the level test", [&] { call("Test1Click"); });

        // A spray stroke with a palette terrain and a brush the input's length
        // chooses, over hexes of a small map and off its edge.
        forms::Control& palette = main_.control("ListBox1");
        if (palette.itemCount() > 0) {
            palette.setItemIndex(static_cast<int>(inputSize % static_cast<std::size_t>(palette.itemCount())));
            program_.changed(palette);
        }
        main_.control("Pinsel").setItemIndex(static_cast<int>(inputSize / 7 % 3));
        call("PinselClick");
        main_.control("SprayMode").setChecked(true);
        call("SprayModeClick");
        note("paint stroke");
        mouse(forms::MouseAction::Down, 5, 5, true);
        undoable("a paint stroke", [&] {
            for (const auto& [x, y] :
                 {std::pair{5, 5}, {45, 10}, {65, 20}, {85, 40}, {125, 70}, {20, 140}, {-3, 9}})
                mouse(forms::MouseAction::Move, x, y, true);
            mouse(forms::MouseAction::Up, 20, 140, false);
        });
        main_.control("SprayMode").setChecked(false);
        call("SprayModeClick");

        undoable("the building optimisation", [&] { call("Gebudeoptimierung1Click"); });

        std::error_code ignored;
        fs::remove(savedFile, ignored);
        platform_.queueAnswer(savedFile.string());
        undoable("a save", [&] { call("Speichern1Click"); });
        platform_.clearAnswers();
        // A save the editor refused (no "[landscape]", a file error) has
        // nothing to open.
        if (!fs::is_regular_file(savedFile, ignored)) return;
        const std::vector<std::string> saved = lines();
        LineStore file;
        file.LoadFromFile(savedFile);
        if (file.lines() != LineView(saved))
            finding("the saved file holds other lines than the editor's document after the save: " +
                    firstDifference(file.lines().toVector(), saved));
        open(savedFile);
        if (lines() != saved)
            finding("the saved level opened with other lines than were saved: " +
                    firstDifference(saved, lines()));
        if (verbose()) shown_ << "harness: reopened " << saved.size() << " lines as saved\n";
    }

    void run(std::size_t inputSize) {
        try {
            work(inputSize);
        } catch (const platform::ScriptStop& stop) {
            // Status 3: a programming error reached the platform. Any other
            // stop is a dialog this harness does not answer: the harness no
            // longer fits the editor, which is a finding too.
            finding((stop.exitStatus == platform::kInternalErrorStatus
                         ? std::string()
                         : std::string("stopped by a dialog the harness does not answer: ")) +
                    stop.message + " (in " + last_ + ")");
        }
        if (verbose()) std::cerr << shown_.str();
    }

  private:
    void note(const char* what) { last_ = what; }

    std::ostringstream shown_;
    platform::ScriptedPlatform platform_;
    editor::EditorProgram program_;
    editor::Tmain& main_;
    forms::Form& landscape_;
    std::string last_;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::error_code noShm;
    std::string pattern = (fs::is_directory("/dev/shm", noShm) ? "/dev/shm" : "/tmp") +
                          std::string("/vallorn-fuzz-editor-XXXXXX");
    if (!mkdtemp(pattern.data())) std::abort();
    dataDir = fs::path(pattern) / "data";
    fs::create_directories(dataDir);
    const fs::path fixtures = fs::path(VALLORN_SOURCE_DIR) / "tests" / "fixtures";
    for (const char* name : {"minimal", "startup", "game"})
        fs::copy(fixtures / name, dataDir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::remove(dataDir / "README.md");
    levelFile = dataDir / "levels" / "fuzz.lev";
    savedFile = dataDir / "levels" / "fuzz-saved.lev";
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(dataDir.parent_path(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeLevel(data, size);
    Session session;
    session.run(size);
    return 0;
}
