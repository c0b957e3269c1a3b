#include "app/main_window_win.h"

#include <windows.h>

#include <shellapi.h>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "app/mailbox.h"
#include "app/messages.h"
#include "app/notices.h"
#include "app/single_instance_win.h"
#include "ui/catch_all.h"

namespace prm::app {

namespace {

void ShowExpanderNotice(WPARAM number) {
    if (const ExpanderNotice* notice = FindExpanderNotice(number)) {
        ShowNotice(std::u16string(notice->text), notice->kind);
    }
}

void OnTrayCallback(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(lParam)) {
        case WM_CONTEXTMENU: {
            // Version-4 callbacks carry the anchor in wParam as two signed 16-bit halves.
            POINT anchor{static_cast<short>(LOWORD(wParam)), static_cast<short>(HIWORD(wParam))};
            ShowTrayMenu(anchor);
            break;
        }
        case NIN_SELECT:
        case NIN_KEYSELECT:
            RunOpenCommand(OpenCommand::kPalette);
            break;
        default:
            break;
    }
}

LRESULT HandleMainMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const UINT taskbarCreated = State().taskbarCreatedMessage;
    if (taskbarCreated != 0 && message == taskbarCreated) {
        ResetTrayRetries();
        AddTrayIcon();
        ClockWheelForceRescan();
        return 0;
    }
    switch (message) {
        case WM_DESTROY:
            ShutdownCleanup();
            ::PostQuitMessage(0);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam) {
                ShutdownCleanup();
            }
            return 0;
        case WM_SETTINGCHANGE:
        case WM_DISPLAYCHANGE:
        case WM_DPICHANGED:
            ClockWheelForceRescan();
            break;
        case WM_TIMER:
            if (wParam == TIMER_TRAY_RETRY) {
                OnTrayRetryTimer();
            } else if (wParam == TIMER_CAPTURE_END) {
                OnCaptureEndTimer();
            }
            return 0;
        case WM_HOTKEY:
            if (!KeyCaptureHoldsHotkeys()) {
                DispatchHotkey(static_cast<int>(wParam));
            }
            return 0;
        case WM_APP_TRAY:
            OnTrayCallback(wParam, lParam);
            return 0;
        case WM_APP_OPEN:
            RunOpenCommand(OpenCommandFromValue(wParam));
            return 0;
        case WM_APP_EXPANDER_NOTICE:
            ShowExpanderNotice(wParam);
            return 0;
        case WM_APP_COLOR_PICKED:
            HandlePickResult(wParam, lParam);
            return 0;
        case WM_APP_UNLOCK_REQUEST:
            if (auto record = MainMailbox().Take(static_cast<uint64_t>(lParam))) {
                OnUnlockRequest(std::move(record));
            }
            return 0;
        case WM_APP_CAPTURE_IDLE:
            OnCaptureIdle();
            return 0;
        case WM_APP_CLOCK_RESCAN:
            ClockWheelRescan();
            return 0;
        case WM_APP_REDELIVER:
            if (auto record = MainMailbox().Take(static_cast<uint64_t>(lParam))) {
                Redeliver(std::move(record));
            }
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ui::CatchAll<LRESULT>(0, [&] { return HandleMainMessage(window, message, wParam, lParam); });
}

}  // namespace

HWND CreateMainWindow(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kMainWindowClass;
    if (!::RegisterClassExW(&windowClass)) {
        return nullptr;
    }
    return ::CreateWindowExW(WS_EX_TOOLWINDOW, kMainWindowClass, L"파로민", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             instance, nullptr);
}

void RunOpenCommand(OpenCommand command) {
    switch (command) {
        case OpenCommand::kPalette:
            OpenPaletteWindow();
            break;
        case OpenCommand::kColor:
            OpenColorWorkspace();
            break;
        case OpenCommand::kSnippets:
            OpenSnippetManager();
            break;
        case OpenCommand::kSettings:
            OpenSettingsWindow();
            break;
        case OpenCommand::kPick:
            StartColorPicker();
            break;
        case OpenCommand::kMini:
            OpenMiniToolsWindow();
            break;
        case OpenCommand::kHelp:
            OpenHelpWindow();
            break;
    }
}

void DestroyToolWindows() {
    CloseSnippetManager();
    ClosePaletteWindow();
}

void ShutdownCleanup() {
    CancelPickerAndWorkspace();
    DestroyToolWindows();
    DestroyMiniToolsWindow();
    DestroySettingsAndHelpWindows();
    ReleaseAllTopmost();
    DropUnusedEventHooks();
    StopLateCopyWatch();
    StopClockWheel();
    StopMonitor();
    UnregisterAllHotkeys();
    EndKeyCaptureForShutdown();
    RemoveTrayIcon();
}

}  // namespace prm::app
