#pragma once

#include <windows.h>

#include <functional>

#include "ui/window_base_win.h"

namespace prm::ui::testing {

// Serves messages until `done` holds or `timeoutMs` pass; true when it held. Never a fixed sleep: the check runs
// after every batch of messages and at least every 10 ms.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (!done()) {
        if (::GetTickCount64() > deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return true;
}

// A top-level window that owns itself and reports its deletion.
class SelfOwnedWindow : public WindowBase {
public:
    explicit SelfOwnedWindow(bool* deleted = nullptr) : deleted_(deleted) {}
    ~SelfOwnedWindow() override {
        if (deleted_) {
            *deleted_ = true;
        }
    }
    void OnNcDestroy() override { ReleaseSelf(); }

private:
    bool* deleted_;
};

}  // namespace prm::ui::testing
