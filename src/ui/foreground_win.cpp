#include "ui/foreground_win.h"

#include <windows.h>

#include <cwchar>
#include <iterator>

namespace prm::ui {

namespace {

// Unassigned: no application reacts to it.
constexpr WORD kUnassignedKey = 0xE8;

void TapUnassignedKey() {
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = kUnassignedKey;
    inputs[1] = inputs[0];
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

}  // namespace

void ForceForeground(HWND window) {
    HWND foreground = ::GetForegroundWindow();
    if (!window || foreground == window) {
        return;
    }
    wchar_t className[17] = {};
    if (foreground) {
        ::GetClassNameW(foreground, className, static_cast<int>(std::size(className)));
    }
    if (std::wcsncmp(className, L"Chrome_", 7) == 0) {
        // A synthetic key counts as fresh input, which the system wants before it lets another process take
        // the foreground; the browser may need a few tries to let go.
        TapUnassignedKey();
        for (int attempt = 0; attempt < 15; ++attempt) {
            ::SetForegroundWindow(window);
            if (::GetForegroundWindow() == window) {
                return;
            }
            ::Sleep(10);
        }
        return;
    }
    const DWORD ourThread = ::GetCurrentThreadId();
    const DWORD foregroundThread = foreground ? ::GetWindowThreadProcessId(foreground, nullptr) : 0;
    const bool attach = foregroundThread != 0 && foregroundThread != ourThread &&
                        ::AttachThreadInput(ourThread, foregroundThread, TRUE);
    ::BringWindowToTop(window);
    ::SetForegroundWindow(window);
    if (attach) {
        ::AttachThreadInput(ourThread, foregroundThread, FALSE);
    }
    if (::GetForegroundWindow() != window) {
        TapUnassignedKey();
        ::SetForegroundWindow(window);
    }
}

void BringToFront(HWND window) {
    if (::IsIconic(window)) {
        ::ShowWindow(window, SW_RESTORE);
    }
    ForceForeground(window);
}

}  // namespace prm::ui
