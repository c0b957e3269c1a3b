#pragma once

#include <utility>

namespace prm::ui {

// No exception may cross a window procedure, hook procedure, thread entry or COM method: each such body runs
// through this, and an escaping exception becomes the given fallback result.
template <typename Result, typename F>
Result CatchAll(Result fallback, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        return fallback;
    }
}

template <typename F>
void CatchAll(F&& body) noexcept {
    try {
        std::forward<F>(body)();
    } catch (...) {
    }
}

}  // namespace prm::ui
