// SPDX-License-Identifier: GPL-2.0-or-later
// Platforms for tests whose dialogs answer themselves. Every dialog is
// recorded in `dialogs` as "KIND: TEXT" (UTF-8; KIND is info, warning, error,
// question, input, open, save or color) and takes the next answer queued in
// `answers`:
//   - a message or an error shows and takes no answer;
//   - a question is answered Yes by "yes", No by anything else or nothing;
//     a question with Cancel (recorded as "yesnocancel") also takes "cancel";
//   - the input box gives its answer back, file dialogs give it as a path,
//     the colour dialog as a decimal number; "cancel" or nothing cancels.
// SelfAnswering<Host> puts these dialogs on any platform (the GUI tests put
// them on the Qt platform); AnsweringPlatform is the whole platform without a
// window system, with a fixed date, screen and free disk space, a clock that
// only sleeping advances, and random numbers from seed 1.
#pragma once

#include "platform/platform.h"
#include "platform/random_source.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::testsupport {

class DialogAnswers {
  public:
    std::vector<std::string> dialogs;
    std::deque<std::string> answers; // CP1252, as a player would type them
    // A programming error reported to the platform fails the running test
    // unless the test is about that report.
    bool internalErrorsExpected = false;
    // The dialogs shown so far, one a line: what a failing check prints.
    std::string shown() const;

  protected:
    void answerMessage(platform::MessageKind kind, std::string_view text);
    bool answerQuestion(std::string_view text);
    platform::Choice answerChoice(std::string_view text);
    // The answer to a dialog that can be cancelled; shown is the text recorded.
    std::optional<std::string> answerOrCancel(std::string_view kind, std::string_view shown);
    std::optional<std::filesystem::path> answerPath(std::string_view kind, std::string_view shown);
    std::optional<std::uint32_t> answerColour();
    void record(std::string_view kind, std::string_view cp1252Text);
    void answerInternalError(std::string_view message);

  private:
    std::optional<std::string> next();
};

template <class Host> class SelfAnswering : public Host, public DialogAnswers {
  public:
    using Host::Host;

    void showMessage(platform::MessageKind kind, std::string_view text) override {
        answerMessage(kind, text);
    }
    bool confirm(std::string_view text, platform::MessageKind) override { return answerQuestion(text); }
    using platform::Platform::confirm;
    platform::Choice askYesNoCancel(std::string_view text) override { return answerChoice(text); }
    std::optional<std::string> inputBox(std::string_view, std::string_view prompt,
                                        std::string_view) override {
        return answerOrCancel("input", prompt);
    }
    std::optional<std::filesystem::path> openFileDialog(const platform::FileDialogOptions& options) override {
        return answerPath("open", options.title);
    }
    std::optional<std::filesystem::path> saveFileDialog(const platform::FileDialogOptions& options) override {
        return answerPath("save", options.title);
    }
    std::optional<std::uint32_t> colorDialog(std::uint32_t) override { return answerColour(); }
    void showError(std::string_view message) override { record("error", message); }
    void showInternalError(std::string_view message) override { answerInternalError(message); }
};

// The host answers of a test, changed through the public members.
class FixedHost : public platform::Platform {
  public:
    platform::ScreenSize screen{1024, 768};
    std::uint64_t freeBytes = 1ULL << 40;
    std::string date = "24.12.2004";

    std::uint64_t freeDiskSpace(const std::filesystem::path&) override { return freeBytes; }
    std::string today() override { return date; }
    std::int64_t clockMilliseconds() override { return clock_; }
    void sleepMilliseconds(int milliseconds) override {
        if (milliseconds > 0) clock_ += milliseconds;
    }
    int random(int range) override { return random_.next(range); }
    void randomSeed(std::uint32_t seed) override { random_.seed(seed); }
    platform::ScreenSize screenSize() override { return screen; }

  private:
    std::int64_t clock_ = 0;
    platform::RandomSource random_{1};
};

using AnsweringPlatform = SelfAnswering<FixedHost>;

} // namespace vallorn::testsupport
