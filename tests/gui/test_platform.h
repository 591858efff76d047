// A Qt platform whose dialogs answer themselves: every dialog is recorded as
// "KIND: TEXT" (UTF-8) and takes the next queued answer; the screen size and
// the free disk space are fixed.
#pragma once

#include "qtview/qt_platform.h"

#include <deque>
#include <string>
#include <vector>

namespace vallorn::testing {

class TestPlatform : public qtview::QtPlatform {
  public:
    std::vector<std::string> dialogs;
    std::deque<std::string> answers; // "yes", "no", a text, "cancel"
    platform::ScreenSize screen{1024, 768};
    std::uint64_t freeBytes = 1ULL << 40;

    void showMessage(platform::MessageKind kind, std::string_view text) override;
    bool confirm(std::string_view text, platform::MessageKind icon) override;
    using Platform::confirm;
    std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                        std::string_view defaultValue) override;
    std::optional<std::filesystem::path> openFileDialog(const platform::FileDialogOptions& options) override;
    std::optional<std::filesystem::path> saveFileDialog(const platform::FileDialogOptions& options) override;
    std::optional<std::uint32_t> colorDialog(std::uint32_t initial) override;
    void showError(std::string_view message) override;
    platform::ScreenSize screenSize() override { return screen; }
    std::uint64_t freeDiskSpace(const std::filesystem::path&) override { return freeBytes; }

  private:
    std::optional<std::string> next();
    void record(std::string_view kind, std::string_view text);
};

} // namespace vallorn::testing
