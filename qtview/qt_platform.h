// SPDX-License-Identifier: GPL-2.0-or-later
// The platform services of a Qt program: message dialogs with German buttons,
// the input box, file and colour dialogs and the screen size, on top of the
// operating-system answers of OsPlatform (disk space, date, clock, random).
//
// Each dialog runs its own modal loop and is parented to the active window.
// The platform remembers when its last dialog closed, so the view can tell a
// window that gets the focus back from a dialog from one the player returns
// to from another program.
#pragma once

#include "platform/os_platform.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace vallorn::qtview {

class QtPlatform : public platform::OsPlatform {
  public:
    QtPlatform() = default;

    void showMessage(platform::MessageKind kind, std::string_view text) override;
    bool confirm(std::string_view text, platform::MessageKind icon) override;
    using Platform::confirm;
    platform::Choice askYesNoCancel(std::string_view text) override;
    std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                        std::string_view defaultValue) override;
    std::optional<std::filesystem::path> openFileDialog(const platform::FileDialogOptions& options) override;
    std::optional<std::filesystem::path> saveFileDialog(const platform::FileDialogOptions& options) override;
    std::optional<std::uint32_t> colorDialog(std::uint32_t initial) override;
    void showError(std::string_view message) override;
    // The available geometry of the primary screen (1024x768 without a screen).
    platform::ScreenSize screenSize() override;
    // Paints what is waiting to be painted and waits, handling paint events
    // only: mouse and key input stay queued until the running operation ends.
    void holdForViewer(int milliseconds) override;

    // Runs before each dialog opens: the view shows what the running
    // operation has changed so far.
    void setBeforeDialog(std::function<void()> hook) { beforeDialog_ = std::move(hook); }

    // Whether one of this platform's dialogs is open now.
    bool dialogOpen() const { return openDialogs_ > 0; }
    // The steady-clock time (milliseconds) at which the last dialog closed; -1 when none has.
    std::int64_t lastDialogClosed() const { return lastDialogClosed_; }

  private:
    class DialogScope;
    std::optional<std::filesystem::path> fileDialog(const platform::FileDialogOptions& options, bool save);

    std::function<void()> beforeDialog_;
    int openDialogs_ = 0;
    std::int64_t lastDialogClosed_ = -1;
};

// Our file filter "Level|*.lev|Alle Dateien|*.*" as a Qt name
// filter list "Level (*.lev);;Alle Dateien (*)" ("*.*" matches every name).
QString toQtFileFilter(std::string_view filter);

// The title a message dialog of that kind carries.
QString messageTitle(platform::MessageKind kind);

} // namespace vallorn::qtview
