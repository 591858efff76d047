// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/answering_platform.h"

#include <gtest/gtest.h>

#include "text/cp1252.h"

namespace vallorn::testsupport {

// Answers dialogs for tests from a queue of prepared strings and keeps a record of each one.
// Functions that need an answer first record the dialog, then take the front entry through next();
// messages and internal errors are only recorded and leave the queue as it is. Answers are thus
// used up in the order the dialogs come.
std::string DialogAnswers::shown() const {
    std::string all;
    for (const std::string& dialog : dialogs)
        all += dialog + "\n";
    return all;
}

void DialogAnswers::answerInternalError(std::string_view message) {
    record("error", platform::internalErrorText(message));
    if (!internalErrorsExpected) ADD_FAILURE() << "internal error: " << message;
}

void DialogAnswers::record(std::string_view kind, std::string_view cp1252Text) {
    dialogs.push_back(std::string(kind) + ": " + text::cp1252ToUtf8(cp1252Text));
}

std::optional<std::string> DialogAnswers::next() {
    if (answers.empty()) return std::nullopt;
    std::string answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

void DialogAnswers::answerMessage(platform::MessageKind kind, std::string_view text) {
    // Indexed by the value of kind, so the order must match the enumerators of MessageKind.
    const char* names[] = {"info", "warning", "error", "question"};
    record(names[static_cast<int>(kind)], text);
}

bool DialogAnswers::answerQuestion(std::string_view text) {
    record("question", text);
    // Only the exact text yes counts; an empty queue gives no.
    return next().value_or("no") == "yes";
}

platform::Choice DialogAnswers::answerChoice(std::string_view text) {
    record("yesnocancel", text);
    const std::string answer = next().value_or("no");
    if (answer == "yes") return platform::Choice::Yes;
    if (answer == "cancel") return platform::Choice::Cancel;
    return platform::Choice::No;
}

std::optional<std::string> DialogAnswers::answerOrCancel(std::string_view kind, std::string_view shown) {
    record(kind, shown);
    std::optional<std::string> answer = next();
    // An empty optional is not equal to cancel and is returned as it is, so both cases reach the
    // caller as nullopt.
    if (answer == "cancel") return std::nullopt;
    return answer;
}

std::optional<std::filesystem::path> DialogAnswers::answerPath(std::string_view kind,
                                                               std::string_view shown) {
    const std::optional<std::string> answer = answerOrCancel(kind, shown);
    if (!answer) return std::nullopt;
    // Paths are file-system names: the host's UTF-8.
    return std::filesystem::path(text::cp1252ToUtf8(*answer));
}

std::optional<std::uint32_t> DialogAnswers::answerColour() {
    const std::optional<std::string> answer = answerOrCancel("color", "");
    if (!answer) return std::nullopt;
    // Read as decimal, so "255" gives 255; text that does not begin with a number makes stoul
    // throw.
    return static_cast<std::uint32_t>(std::stoul(*answer));
}

} // namespace vallorn::testsupport
