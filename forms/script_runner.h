// SPDX-License-Identifier: GPL-2.0-or-later
// The headless script runner behind "vallorn-cli script": drives a program
// exactly as a player does, one command a line (see docs/SCRIPTING.md), and
// prints what the program shows in dialogs and what the script asks for.
//
// Exit status: 0 when every expect held, 1 at the first expect that did not
// (the run ends there), 2 for a script that cannot go on (a bad command, an
// unknown target, a question without an answer, a modal window still open at
// the end), 3 when the program hit a programming error (platform::
// kInternalErrorStatus: the program asked for a name it does not have, an
// index out of range, a broken invariant).
#pragma once

#include "forms/form_host.h"
#include "forms/program.h"
#include "platform/scripted_platform.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::forms {

// Creates a program ("vallorn", "konstrukt") with its command-line arguments.
using ProgramFactory =
    std::function<std::unique_ptr<Program>(std::vector<std::string> args, platform::Platform& platform)>;
using ProgramFactories = std::map<std::string, ProgramFactory, std::less<>>;

// Writes a control's picture to a file (PNG or BMP by extension).
using PictureSaver = std::function<void(const Control& control, const std::filesystem::path& path)>;

class ScriptRunner;

// One command of the script language: the runner dispatches by this table,
// reports a wrong argument count with its usage, and "vallorn-cli script
// --help" lists it. docs/SCRIPTING.md describes the same commands.
struct ScriptCommand {
    std::string_view name;
    std::size_t minTokens; // the command itself counted
    std::size_t maxTokens;
    std::string_view usage; // shown after "Aufruf: "
    std::string_view help;  // one line for the command's help
    void (ScriptRunner::*handler)(const std::vector<std::string>& tokens);
};

class ScriptRunner : public FormHost {
  public:
    // Every command, in the order the help lists them.
    static const std::vector<ScriptCommand>& commands();

    // Normal output (dialogs, errors, prints, expect failures) goes to out;
    // script errors go to diagnostics.
    ScriptRunner(std::ostream& out, std::ostream& diagnostics, ProgramFactories factories,
                 PictureSaver savePicture = {});
    ~ScriptRunner() override;

    // Runs the script text (UTF-8); name is used in messages.
    int run(std::string_view script, std::string_view name);
    int runFile(const std::filesystem::path& file);
    // Forgets the answers queued and not used: a host that runs script after
    // script on one program starts each with none.
    void clearAnswers() { platform_.clearAnswers(); }

    void runModal(Form& form) override;
    void repaint(Form&) override {}

  private:
    struct Failure {
        int exitStatus;
        std::string message;
    };
    void execute(const std::vector<std::string>& tokens);
    void runUntilModalEnds(Form& form);
    Program& program() const;

    // The command handlers; the table checks the argument count before each.
    void commandProgram(const std::vector<std::string>& tokens);
    // Ends the running program, so that a following "program" starts the next
    // one on the same folder (a level saved by the editor, then played).
    // With a form named: the player closes that form's window from its frame.
    void commandClose(const std::vector<std::string>& tokens);
    void commandSet(const std::vector<std::string>& tokens);
    void commandSelect(const std::vector<std::string>& tokens);
    void commandCall(const std::vector<std::string>& tokens);
    void commandMouse(const std::vector<std::string>& tokens);
    void commandPrint(const std::vector<std::string>& tokens);
    void commandExpect(const std::vector<std::string>& tokens);
    void printOrExpect(const std::vector<std::string>& tokens, bool compare);
    void commandSave(const std::vector<std::string>& tokens);
    void commandAnswer(const std::vector<std::string>& tokens);
    void commandToday(const std::vector<std::string>& tokens);
    void commandSeed(const std::vector<std::string>& tokens);
    void commandDiskFree(const std::vector<std::string>& tokens);
    void commandScreen(const std::vector<std::string>& tokens);
    void commandResize(const std::vector<std::string>& tokens);
    void commandActivate(const std::vector<std::string>& tokens);
    void commandTimer(const std::vector<std::string>& tokens);

    std::ostream& out_;
    std::ostream& diagnostics_;
    ProgramFactories factories_;
    PictureSaver savePicture_;
    platform::ScriptedPlatform platform_;
    std::unique_ptr<Program> program_;

    std::vector<std::string> lines_;
    std::size_t next_ = 0;    // the next line to run
    int modalDepth_ = 0;      // modal windows whose loop is running
    std::size_t current_ = 0; // the line running now (1-based in messages)
    std::string name_;
};

// Prints every form of the program with its controls (by parent), operations
// with their descriptions and state values: "vallorn-cli script --list"
// (format in docs/SCRIPTING.md).
void listProgram(const Program& program, std::ostream& out);

} // namespace vallorn::forms
