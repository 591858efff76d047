// SPDX-License-Identifier: GPL-2.0-or-later
// Dialogs answered from a script's queue.
#include "platform/scripted_platform.h"

#include "text/cp1252.h"
#include "text/delphi.h"

namespace vallorn::platform {
namespace {
// Answers the platform's dialogs from a queue of prepared texts and writes what a user would have
// seen to the output stream. A dialog method prints its line through printDialog first and then
// calls takeAnswer, so the log already holds the dialog when an unfit answer ends the run with
// ScriptStop. Time is a plain counter that sleepMilliseconds moves forward, and
// randomSeedFromClock mixes that counter with the last seed given.
const char* kindName(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return "info";
    case MessageKind::Warning:
        return "warning";
    case MessageKind::Error:
        return "error";
    case MessageKind::Confirmation:
        return "question";
    }
    // Reached only by a value that the switch does not name.
    return "info";
}

// The whole text has to match, in any letter case: "Cancel" cancels, a path that merely contains
// the word does not.
bool isCancel(const std::string& answer) {
    return text::lowerAscii(answer) == "cancel";
}
} // namespace

std::string printableText(std::string_view cp1252Text) {
    std::string flat;
    flat.reserve(cp1252Text.size());
    for (std::size_t i = 0; i < cp1252Text.size(); ++i) {
        const char c = cp1252Text[i];
        if (c == '\r') {
            // Skips the LF of a CR LF pair, so "a\r\n\rb" becomes "a\n\nb". The length test comes
            // first because a CR may be the last character.
            if (i + 1 < cp1252Text.size() && cp1252Text[i + 1] == '\n') ++i;
            flat += '\n';
        } else {
            flat += c;
        }
    }
    // Line ends are settled while a character is still one byte; the conversion may widen some to
    // several.
    return text::cp1252ToUtf8(flat);
}

ScriptedPlatform::ScriptedPlatform(std::ostream& out) : out_(out) {}

void ScriptedPlatform::printDialog(std::string_view kind, std::string_view cp1252Text) {
    out_ << "dialog: " << kind << ": " << printableText(cp1252Text) << '\n';
}

std::optional<std::string> ScriptedPlatform::takeAnswer() {
    // An empty result means that nothing was queued, which callers must tell apart from a queued
    // empty text.
    if (answers_.empty()) return std::nullopt;
    std::string answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

void ScriptedPlatform::showMessage(MessageKind kind, std::string_view text) {
    if (kind == MessageKind::Confirmation) {
        // The result is dropped, and the return keeps this method from printing the message itself
        // and taking a further answer.
        confirm(text);
        return;
    }
    printDialog(kindName(kind), text);
    // The text is ignored but used up: with only "yes" queued, a message followed by a question
    // leaves the question without an answer.
    takeAnswer();
}

bool ScriptedPlatform::confirm(std::string_view text, MessageKind) {
    printDialog("question", text);
    const std::optional<std::string> answer = takeAnswer();
    // The two escapes are the UTF-8 bytes of the umlaut. The second one ends at the "r" because
    // that is no hex digit; a letter from a to f there would be read as part of it.
    if (!answer) throw ScriptStop{2, "keine Antwort f\xC3\xBCr die Frage vorgegeben"};
    const std::string word = text::lowerAscii(*answer);
    if (word == "yes") return true;
    if (word == "no") return false;
    throw ScriptStop{2, "Antwort '" + text::cp1252ToUtf8(*answer) + "' passt nicht zu einer Ja/Nein-Frage"};
}

Choice ScriptedPlatform::askYesNoCancel(std::string_view text) {
    printDialog("yesnocancel", text);
    const std::optional<std::string> answer = takeAnswer();
    if (!answer) throw ScriptStop{2, "keine Antwort f\xC3\xBCr die Frage vorgegeben"};
    const std::string word = text::lowerAscii(*answer);
    if (word == "yes") return Choice::Yes;
    if (word == "no") return Choice::No;
    if (word == "cancel") return Choice::Cancel;
    throw ScriptStop{2, "Antwort '" + text::cp1252ToUtf8(*answer) +
                            "' passt nicht zu einer Ja/Nein/Abbrechen-Frage"};
}

std::optional<std::string> ScriptedPlatform::inputBox(std::string_view title, std::string_view prompt,
                                                      std::string_view) {
    printDialog("input", std::string(title) + ": " + std::string(prompt));
    std::optional<std::string> answer = takeAnswer();
    // A queued empty text is returned as an empty input, not as a cancel. The default value plays
    // no part in the result.
    if (!answer || isCancel(*answer)) return std::nullopt;
    return answer;
}

std::optional<std::filesystem::path> ScriptedPlatform::fileAnswer(std::string_view kind,
                                                                  const FileDialogOptions& options) {
    // A dialog without a title is recognised in the log by its filter.
    printDialog(kind, options.title.empty() ? options.filter : options.title);
    const std::optional<std::string> answer = takeAnswer();
    if (!answer || isCancel(*answer)) return std::nullopt;
    // Paths are file-system names: back to the host's UTF-8.
    return std::filesystem::path(text::cp1252ToUtf8(*answer));
}

std::optional<std::filesystem::path> ScriptedPlatform::openFileDialog(const FileDialogOptions& options) {
    return fileAnswer("open", options);
}

std::optional<std::filesystem::path> ScriptedPlatform::saveFileDialog(const FileDialogOptions& options) {
    return fileAnswer("save", options);
}

std::optional<std::uint32_t> ScriptedPlatform::colorDialog(std::uint32_t initial) {
    printDialog("color", text::intToStr(initial));
    const std::optional<std::string> answer = takeAnswer();
    if (!answer || isCancel(*answer)) return std::nullopt;
    std::int64_t value = 0;
    // The value is tested at 64 bits, before the narrowing cast: 16777215 is the largest accepted,
    // 16777216 and -1 stop the run.
    if (!text::tryStrToInt(*answer, value) || value < 0 || value > 0xFFFFFF)
        throw ScriptStop{2, "Antwort '" + text::cp1252ToUtf8(*answer) + "' ist keine Farbe"};
    return static_cast<std::uint32_t>(value);
}

void ScriptedPlatform::showError(std::string_view message) {
    out_ << "error: " << printableText(message) << '\n';
}

void ScriptedPlatform::showInternalError(std::string_view message) {
    out_ << "internal error: " << printableText(message) << '\n';
    // Control does not return to the caller, unlike after showError.
    throw ScriptStop{kInternalErrorStatus, "Interner Fehler: " + printableText(message)};
}

void ScriptedPlatform::randomSeedFromClock() {
    // A simple mix of the two (splitmix64): neighbouring clock values give
    // unrelated seeds.
    std::uint64_t z = (static_cast<std::uint64_t>(seed_) << 32) ^ static_cast<std::uint64_t>(clock_);
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The generator takes a 32-bit seed, so the lower half of the mix is kept.
    random_.seed(static_cast<std::uint32_t>(z));
}

void ScriptedPlatform::sleepMilliseconds(int milliseconds) {
    // Nothing really waits; the clock jumps ahead at once. A negative time is ignored, so it
    // cannot turn the clock back.
    if (milliseconds > 0) clock_ += milliseconds;
}

} // namespace vallorn::platform
