// SPDX-License-Identifier: GPL-2.0-or-later
// The services a program asks of its host: message dialogs, the input box,
// file and colour dialogs, free disk space, today's date, a clock, random
// numbers and the screen size.
//
// Three implementations exist: OsPlatform (os_platform.h) answers the
// non-dialog questions from the operating system and leaves the dialogs to a
// subclass (the Qt view's); ScriptedPlatform (scripted_platform.h) answers
// everything from a script's queue with fixed date, seed and disk space.
//
// Every text crossing this interface is CP1252, as in the core. Paths are
// std::filesystem paths in the host's own encoding.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vallorn::platform {

// The kind of a message dialog; each has an OK button only, except
// Confirmation, which asks Yes/No.
enum class MessageKind { Information, Warning, Error, Confirmation };

// What a file dialog shows. The filter is a list of description|pattern
// pairs: "Level|*.lev|Alle Dateien|*.*".
// The answer to a question with Yes, No and Cancel.
enum class Choice { Yes, No, Cancel };

struct FileDialogOptions {
    std::string title;
    std::string filter;
    std::string defaultExtension;
    std::filesystem::path initialDirectory;
    std::string fileName; // proposed name, without folder
};

struct ScreenSize {
    int width = 1024;
    int height = 768;
};

// The dialog text of a programming error: it says that the program, not the
// game data, is at fault, and that the game goes on (CP1252).
std::string internalErrorText(std::string_view message);

class Platform {
  public:
    virtual ~Platform() = default;

    // An information, warning or error dialog with an OK button; returns when
    // it is acknowledged. (Confirmation goes through confirm().)
    virtual void showMessage(MessageKind kind, std::string_view text) = 0;
    // A question with Yes and No; true for Yes. icon: Confirmation (a question
    // mark), or Warning / Information / Error for a Yes/No box with that icon.
    virtual bool confirm(std::string_view text, MessageKind icon) = 0;
    bool confirm(std::string_view text) { return confirm(text, MessageKind::Confirmation); }
    // A question with Yes ("Ja"), No ("Nein") and Cancel ("Abbrechen"), with
    // a question mark; closing the dialog without a button cancels.
    virtual Choice askYesNoCancel(std::string_view text) = 0;
    // The input box; nullopt when cancelled (callers decide what a cancel
    // means, often the default value).
    virtual std::optional<std::string> inputBox(std::string_view title, std::string_view prompt,
                                                std::string_view defaultValue) = 0;
    virtual std::optional<std::filesystem::path> openFileDialog(const FileDialogOptions& options) = 0;
    virtual std::optional<std::filesystem::path> saveFileDialog(const FileDialogOptions& options) = 0;
    // The colour dialog; colours are 0x00BBGGRR.
    virtual std::optional<std::uint32_t> colorDialog(std::uint32_t initial) = 0;
    // Shows an error in the data (a number that does not convert, a file that
    // cannot be read, a table that does not fit) that ended an operation.
    virtual void showError(std::string_view message) = 0;
    // Reports a programming error (an unknown name, an index out of range, a
    // broken invariant) that ended an operation. The default shows an error
    // dialog with internalErrorText(message) and the program goes on; a
    // scripted run ends instead.
    virtual void showInternalError(std::string_view message);

    // Free bytes for this user on the drive holding path. Throws FileError when
    // the drive cannot be asked.
    virtual std::uint64_t freeDiskSpace(const std::filesystem::path& path) = 0;
    // Today's date in the regional short format (German: "24.12.2004").
    virtual std::string today() = 0;
    // Milliseconds of a monotonic clock.
    virtual std::int64_t clockMilliseconds() = 0;
    // Waits; a scripted host only advances its clock.
    virtual void sleepMilliseconds(int milliseconds) = 0;
    // Holds the window as just painted for about `milliseconds`, so that a
    // person can follow a sequence of steps (the computer player's moves, one
    // by one), and runs none of the user's input meanwhile. The default, and
    // every host without a screen, returns at once and changes nothing.
    virtual void holdForViewer(int milliseconds) { static_cast<void>(milliseconds); }
    // A number 0 <= r < range (0 when range < 1).
    virtual int random(int range) = 0;
    virtual void randomSeed(std::uint32_t seed) = 0;
    // Seeds the random numbers from the clock (the computer player does so at
    // the start of every turn). A scripted host mixes its clock with the seed
    // it was given, so one seed gives one game.
    virtual void randomSeedFromClock() { randomSeed(static_cast<std::uint32_t>(clockMilliseconds())); }
    // The usable screen area a maximised window covers.
    virtual ScreenSize screenSize() = 0;
};

} // namespace vallorn::platform
