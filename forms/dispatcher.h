// The dispatcher runs one operation for one event from a user or a script and
// does what the window library's default handler did with a failure: an
// error of ours (VallornError: a conversion, a file, bad data) or any other
// std::exception ends the operation and is shown through the platform's
// error dialog; the document keeps what the operation had written. After
// every dispatched event the refresh listeners run (the view brings its
// widgets up to date).
#pragma once

#include "platform/platform.h"

#include <functional>
#include <vector>

namespace vallorn::forms {

class Dispatcher {
  public:
    explicit Dispatcher(platform::Platform& platform) : platform_(platform) {}

    // Runs work; returns false when it ended with an error (already shown).
    // Nested dispatches (a modal loop inside an operation) are allowed; the
    // refresh listeners run after each.
    bool run(const std::function<void()>& work);
    void addRefreshListener(std::function<void()> listener);
    int depth() const { return depth_; }

  private:
    platform::Platform& platform_;
    std::vector<std::function<void()>> refreshListeners_;
    int depth_ = 0;
};

} // namespace vallorn::forms
