// The boundary that no exception crosses. Every window procedure, timer
// callback and event dispatch runs its work through GuardedCall, which hands
// an escaping exception to the application's handler and goes on.
#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

// Shows an exception as the application does: an error box with its message,
// nothing at all for EAbort. Replaceable, so that the application object (and
// tests) can take over how it is shown.
using TExceptionHandler = std::function<void(const std::exception& e)>;
void SetExceptionHandler(TExceptionHandler handler);
void HandleException(std::exception_ptr e) noexcept;

template <class F>
void GuardedCall(F&& f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        HandleException(std::current_exception());
    }
}
