#include "app/single_instance_win.h"

#include <windows.h>

#include "app/messages.h"

namespace prm::app {

bool AnotherInstanceRuns(base::UniqueKernelHandle& mutex) {
    mutex.Reset(::CreateMutexW(nullptr, TRUE, kSingleInstanceMutex));
    const DWORD error = ::GetLastError();
    if (mutex && error == ERROR_ALREADY_EXISTS) {
        return true;
    }
    // Another user's session-local object of the same name cannot be opened: that also means "running here".
    return !mutex && error == ERROR_ACCESS_DENIED;
}

void HandOverToRunningInstance(const StartOptions& options) {
    if (options.trayStart) {
        return;
    }
    const ULONGLONG start = ::GetTickCount64();
    HWND target = ::FindWindowW(kMainWindowClass, nullptr);
    while (!target && ::GetTickCount64() - start < 5000) {
        ::Sleep(50);
        target = ::FindWindowW(kMainWindowClass, nullptr);
    }
    if (!target) {
        return;
    }
    DWORD processId = 0;
    ::GetWindowThreadProcessId(target, &processId);
    ::AllowSetForegroundWindow(processId);
    const WPARAM command = static_cast<WPARAM>(options.command.value_or(OpenCommand::kPalette));
    ::PostMessageW(target, WM_APP_OPEN, command, 0);
}

}  // namespace prm::app
