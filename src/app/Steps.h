#pragma once
// Handlers that go on after a failing statement run each statement through runStep: a
// failure (an exception from our own code) ends that step only.
#include <exception>
#include <utility>

template <class F>
bool runStep(F&& step) noexcept
{
    try {
        std::forward<F>(step)();
        return true;
    } catch (...) {
        return false;
    }
}
