// One event, one operation, errors shown as the window library's default
// handler showed them.
#include "forms/dispatcher.h"

#include "text/errors.h"

#include <exception>

namespace vallorn::forms {

bool Dispatcher::run(const std::function<void()>& work) {
    bool completed = true;
    ++depth_;
    try {
        work();
    } catch (const VallornError& error) {
        completed = false;
        platform_.showError(error.what());
    } catch (const std::exception& error) {
        completed = false;
        platform_.showError(error.what());
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
    for (const auto& listener : refreshListeners_)
        listener();
    return completed;
}

void Dispatcher::addRefreshListener(std::function<void()> listener) {
    refreshListeners_.push_back(std::move(listener));
}

} // namespace vallorn::forms
