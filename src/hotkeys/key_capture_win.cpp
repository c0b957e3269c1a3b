#include "hotkeys/key_capture_win.h"

#include <windows.h>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "app/messages.h"
#include "hotkeys/key_capture.h"

namespace prm::hotkeys {

namespace {

// However long the user hesitates, a window's capture never outlives this.
constexpr UINT kCaptureLimitMs = 15000;

LRESULT CALLBACK CaptureHookProc(int code, WPARAM wParam, LPARAM lParam);

class SystemCapture final : public CapturePlatform {
public:
    bool InstallHook() override {
        hook_ = ::SetWindowsHookExW(WH_KEYBOARD_LL, CaptureHookProc, ::GetModuleHandleW(nullptr), 0);
        return hook_ != nullptr;
    }
    void RemoveHook() override {
        if (hook_) {
            ::UnhookWindowsHookEx(hook_);
            hook_ = nullptr;
        }
    }
    bool IsKeyDown(uint32_t vk) override { return (::GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) != 0; }
    void PostResult(uintptr_t target, uint32_t vk, uint32_t mods) override {
        ::PostMessageW(reinterpret_cast<HWND>(target), app::WM_APP_CAPTURE_KEY, vk, mods);
    }
    void PostIdle() override { ::PostMessageW(app::MainWindow(), app::WM_APP_CAPTURE_IDLE, 0, 0); }
    void StartReleaseTimer() override { ::SetTimer(app::MainWindow(), app::TIMER_CAPTURE_END, 3000, nullptr); }
    void KillReleaseTimer() override { ::KillTimer(app::MainWindow(), app::TIMER_CAPTURE_END); }

private:
    HHOOK hook_ = nullptr;
};

SystemCapture& Platform() {
    static SystemCapture platform;
    return platform;
}

KeyCapture& Capture() {
    static KeyCapture capture(Platform());
    return capture;
}

// Runs on the UI thread that installed it; only bit operations and at most one post, so it never overruns the
// system's hook timeout.
LRESULT CALLBACK CaptureHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
        if (Capture().OnKey(event->vkCode, down)) {
            return 1;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool BeginKeyCapture(HWND target) {
    return Capture().Begin(reinterpret_cast<uintptr_t>(target));
}

void FinishKeyCapture() {
    Capture().Finish();
}

void StopKeyCaptureHook() {
    Capture().StopHook();
}

bool BeginWindowCapture(HWND window) {
    if (!BeginKeyCapture(window)) {
        return false;
    }
    ::SetTimer(window, kCaptureTimerId, kCaptureLimitMs, nullptr);
    return true;
}

void EndWindowCapture(HWND window) {
    ::KillTimer(window, kCaptureTimerId);
    FinishKeyCapture();
}

}  // namespace prm::hotkeys

namespace prm::app {

bool KeyCaptureHoldsHotkeys() {
    return hotkeys::Capture().HoldsHotkeys();
}

void OnCaptureIdle() {
    hotkeys::Capture().OnIdle();
}

void OnCaptureEndTimer() {
    ::KillTimer(MainWindow(), TIMER_CAPTURE_END);
    hotkeys::Capture().OnReleaseTimer();
}

void EndKeyCaptureForShutdown() {
    hotkeys::Capture().EndForShutdown();
}

}  // namespace prm::app
