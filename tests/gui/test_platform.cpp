// Self-answering dialogs for the GUI tests.
#include "test_platform.h"

#include "text/cp1252.h"

namespace vallorn::testing {

// Dialog texts arrive in CP1252 and are kept as UTF-8, so tests can compare them with ordinary
// literals. An entry reads like "question: text".
void TestPlatform::record(std::string_view kind, std::string_view text) {
    dialogs.push_back(std::string(kind) + ": " + text::cp1252ToUtf8(text));
}

// Each call uses up one answer, in the order they were queued. An empty queue gives no value, and
// the caller decides what that means: "no" for confirm, cancelled for the others.
std::optional<std::string> TestPlatform::next() {
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}

void TestPlatform::showMessage(platform::MessageKind kind, std::string_view text) {
    // The kind is used as an index, so the names must stay in the order of MessageKind's values. A
    // message takes no answer from the queue.
    const char* names[] = {"info", "warning", "error", "question"};
    record(names[static_cast<int>(kind)], text);
}

bool TestPlatform::confirm(std::string_view text, platform::MessageKind) {
    record("question", text);
    // Only the exact answer "yes" confirms.
    return next().value_or("no") == "yes";
}

std::optional<std::string> TestPlatform::inputBox(std::string_view, std::string_view prompt,
                                                  std::string_view) {
    record("input", prompt);
    std::optional<std::string> answer = next();
    // "cancel" is reserved and cannot be given as typed text, whereas an empty answer counts as an
    // empty input.
    if (!answer || *answer == "cancel") return std::nullopt;
    return answer;
}

std::optional<std::filesystem::path>
TestPlatform::openFileDialog(const platform::FileDialogOptions& options) {
    record("open", options.title);
    const std::optional<std::string> answer = next();
    if (!answer || *answer == "cancel") return std::nullopt;
    // The answer is used as it stands; neither the filter nor the default extension is applied.
    return std::filesystem::path(*answer);
}

std::optional<std::filesystem::path>
TestPlatform::saveFileDialog(const platform::FileDialogOptions& options) {
    record("save", options.title);
    const std::optional<std::string> answer = next();
    if (!answer || *answer == "cancel") return std::nullopt;
    return std::filesystem::path(*answer);
}

std::optional<std::uint32_t> TestPlatform::colorDialog(std::uint32_t) {
    record("color", "");
    const std::optional<std::string> answer = next();
    if (!answer || *answer == "cancel") return std::nullopt;
    // The number is read as decimal: "255" gives 0x0000FF, while "0xFF" stops at the x and gives
    // 0. Text that does not start with a number throws.
    return static_cast<std::uint32_t>(std::stoul(*answer));
}

void TestPlatform::showError(std::string_view message) {
    record("error", message);
}

} // namespace vallorn::testing
