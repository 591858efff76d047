// SPDX-License-Identifier: GPL-2.0-or-later
// The dispatcher runs one operation for one event from a user or a script.
// An error that ends the operation is one of two kinds:
//  - a data error (our VallornError: a conversion, a file, bad data; or any
//    other failure of the environment, such as a full disk) is shown through
//    the platform's error dialog; the document keeps what the operation had
//    written and the program goes on;
//  - a programming error (std::logic_error: an unknown name, an index out of
//    range, a broken invariant) is reported through the platform's
//    internal-error entry: the game shows a dialog that says so and goes on,
//    a scripted run or a test ends with a non-zero status.
// After every dispatched event the refresh listeners run (the view brings its
// widgets up to date).
#pragma once

#include "platform/platform.h"

#include <exception>
#include <functional>
#include <vector>

namespace vallorn::forms {

enum class ErrorKind { Data, Programming };

ErrorKind errorKind(const std::exception& error);

// Shows an error that ended an operation as its kind asks: for the
// dispatcher, and for code that catches errors itself to carry on (the
// computer player's turn). A scripted platform stops the run on a
// programming error by throwing platform::ScriptStop from here.
void reportError(platform::Platform& platform, const std::exception& error);

class Dispatcher {
  public:
    explicit Dispatcher(platform::Platform& platform) : platform_(platform) {}

    // Runs work; returns false when it ended with an error (already
    // reported). Anything that is not a std::exception (platform::ScriptStop)
    // passes through. Nested dispatches (a modal loop inside an operation)
    // are allowed; the refresh listeners run after each.
    bool run(const std::function<void()>& work);
    void addRefreshListener(std::function<void()> listener);
    int depth() const { return depth_; }

  private:
    platform::Platform& platform_;
    std::vector<std::function<void()>> refreshListeners_;
    int depth_ = 0;
};

} // namespace vallorn::forms
