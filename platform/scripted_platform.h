// SPDX-License-Identifier: GPL-2.0-or-later
// The platform of a scripted run (vallorn-cli script, the scenario tests):
// every dialog is printed as "dialog: KIND: TEXT" (UTF-8) and takes the next
// queued answer; date, random seed, free disk space, clock and screen size
// are fixed values the script may change.
//
// Answers: an information, warning or error dialog consumes a queued answer
// when there is one (any text) and is otherwise acknowledged; a question takes
// "yes" or "no" and, with nothing queued, stops the script (ScriptStop, exit
// status 2); a question with Cancel is printed as "dialog: yesnocancel: TEXT"
// and takes "yes", "no" or "cancel" the same way; the input box takes any
// text ("cancel" cancels); file dialogs take a path ("cancel" cancels); the
// colour dialog takes a decimal number ("cancel" cancels). Input, file and colour dialogs without an answer
// are cancelled.
//
// A programming error that ends an operation is printed as
// "internal error: MESSAGE" and stops the run (ScriptStop, exit status 3), so
// that no scenario or test passes over it.
#pragma once

#include "platform/platform.h"
#include "platform/random_source.h"

#include <deque>
#include <ostream>

namespace vallorn::platform {

// Ends a scripted run at once. Deliberately not a std::exception, so that no
// operation dispatcher catches it on its way out.
struct ScriptStop {
    int exitStatus;
    std::string message; // UTF-8, printed by the runner
};

// The exit status of a run stopped by a programming error.
constexpr int kInternalErrorStatus = 3;

class ScriptedPlatform : public Platform {
  public:
    // Dialog lines and error lines go to out.
    explicit ScriptedPlatform(std::ostream& out);

    // Answers are CP1252 texts, consumed in order.
    void queueAnswer(std::string answer) { answers_.push_back(std::move(answer)); }
    std::size_t pendingAnswers() const { return answers_.size(); }
    void clearAnswers() { answers_.clear(); }
    void setToday(std::string date) { today_ = std::move(date); }
    void setFreeDiskSpace(std::uint64_t bytes) { freeBytes_ = bytes; }
    void setScreenSize(ScreenSize size) { screen_ = size; }

    void showMessage(MessageKind kind, std::string_view text) override;
    bool confirm(std::string_view text, MessageKind icon) override;
    using Platform::confirm;
    Choice askYesNoCancel(std::string_view text) override;
    std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                        std::string_view defaultValue) override;
    std::optional<std::filesystem::path> openFileDialog(const FileDialogOptions& options) override;
    std::optional<std::filesystem::path> saveFileDialog(const FileDialogOptions& options) override;
    std::optional<std::uint32_t> colorDialog(std::uint32_t initial) override;
    void showError(std::string_view message) override;
    void showInternalError(std::string_view message) override;

    std::uint64_t freeDiskSpace(const std::filesystem::path&) override { return freeBytes_; }
    std::string today() override { return today_; }
    std::int64_t clockMilliseconds() override { return clock_; }
    void sleepMilliseconds(int milliseconds) override;
    int random(int range) override { return random_.next(range); }
    void randomSeed(std::uint32_t seed) override {
        seed_ = seed;
        random_.seed(seed);
    }
    void randomSeedFromClock() override;
    ScreenSize screenSize() override { return screen_; }

  private:
    void printDialog(std::string_view kind, std::string_view cp1252Text);
    std::optional<std::string> takeAnswer();
    std::optional<std::filesystem::path> fileAnswer(std::string_view kind, const FileDialogOptions& options);

    std::ostream& out_;
    std::deque<std::string> answers_;
    std::string today_ = "24.12.2004";
    std::uint64_t freeBytes_ = 1ULL << 40;
    std::int64_t clock_ = 0;
    ScreenSize screen_;
    RandomSource random_{1};
    std::uint32_t seed_ = 1;
};

// A CP1252 text as one UTF-8 output line: CR LF and lone CR become LF.
std::string printableText(std::string_view cp1252Text);

} // namespace vallorn::platform
