// SPDX-License-Identifier: GPL-2.0-or-later
// One event, one operation, its error reported by kind.
#include "forms/dispatcher.h"

#include "text/errors.h"

#include <stdexcept>

namespace vallorn::forms {
namespace {
// Keeps depth() right however run() is left, also when reporting an error
// throws (a scripted run that stops).
class DepthGuard {
  public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

  private:
    int& depth_;
};
} // namespace

ErrorKind errorKind(const std::exception& error) {
    if (dynamic_cast<const VallornError*>(&error) != nullptr) return ErrorKind::Data;
    if (dynamic_cast<const std::logic_error*>(&error) != nullptr) return ErrorKind::Programming;
    return ErrorKind::Data;
}

void reportError(platform::Platform& platform, const std::exception& error) {
    if (errorKind(error) == ErrorKind::Programming)
        platform.showInternalError(error.what());
    else
        platform.showError(error.what());
}

bool Dispatcher::run(const std::function<void()>& work) {
    bool completed = true;
    {
        const DepthGuard guard(depth_);
        try {
            work();
        } catch (const std::exception& error) {
            completed = false;
            reportError(platform_, error);
        }
    }
    for (const auto& listener : refreshListeners_)
        listener();
    return completed;
}

void Dispatcher::addRefreshListener(std::function<void()> listener) {
    refreshListeners_.push_back(std::move(listener));
}

} // namespace vallorn::forms
