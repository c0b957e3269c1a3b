// tray_probe: the tray end-to-end test's view of the Wine desktop's notification area. Output is UTF-8.
//   balloon-text TIMEOUT_MS      the text of the balloon on screen (asked of the shell's balloon window)
//   menu-items TIMEOUT_MS        the items of the popup menu on screen: "id<TAB>text", "-" for a separator
//                                (exit 1 when no menu is shown)
//   menu-rect                    the popup menu's screen rectangle: "left top right bottom"
//   icon-point                   where the notification area's last icon sits: "x y" in desktop coordinates
//   shell-restart HWND           what the program sees when the shell restarts: its icon (id 1 of window HWND) is
//                                gone and "TaskbarCreated" is broadcast
//   show-notice LENGTH SECONDS   hosts an icon through the program's own tray code and shows a notice of
//                                LENGTH characters (numbered blocks, so a cut shows where it fell), then waits
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_state_win.h"
#include "app/entry_points_win.h"
#include "app/tray_win.h"
#include "base/utf8.h"
#include "base/wide_win.h"

namespace {

void WriteUtf8(const std::wstring& text) {
    const std::string bytes = prm::base::Utf16ToUtf8(prm::base::FromWide(text.c_str(), text.size()));
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

template <typename Found>
HWND WaitForWindow(DWORD timeoutMs, Found found) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    while (true) {
        for (HWND w = ::GetWindow(::GetDesktopWindow(), GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
            if (::IsWindowVisible(w) && found(w)) {
                return w;
            }
        }
        if (::GetTickCount64() > deadline) {
            return nullptr;
        }
        ::Sleep(50);
    }
}

bool ClassIs(HWND window, const wchar_t* name) {
    wchar_t found[64] = {};
    ::GetClassNameW(window, found, 64);
    return std::wstring(found) == name;
}

// WM_GETTEXT is sent, not read from the window's caption: the balloon keeps its text in the tooltip control.
std::wstring SentText(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &result);
    return text;
}

int BalloonText(DWORD timeoutMs) {
    HWND balloon = WaitForWindow(timeoutMs, [](HWND w) {
        return ClassIs(w, L"tooltips_class32") && (::GetWindowLongW(w, GWL_STYLE) & TTS_BALLOON) &&
               !SentText(w).empty();
    });
    if (!balloon) {
        WriteUtf8(L"no balloon\n");
        return 1;
    }
    WriteUtf8(SentText(balloon) + L"\n");
    return 0;
}

int MenuItems(DWORD timeoutMs) {
    HWND popup = WaitForWindow(timeoutMs, [](HWND w) { return ClassIs(w, L"#32768"); });
    if (!popup) {
        WriteUtf8(L"no menu\n");
        return 1;
    }
    constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(popup, kGetMenu, 0, 0));
    const int count = menu ? ::GetMenuItemCount(menu) : -1;
    if (count <= 0) {
        // Wine keeps menus per process: the menu is there, its items cannot be read from here.
        WriteUtf8(L"shown, items not readable from another process\n");
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_STATE;
        info.dwTypeData = text;
        info.cch = 128;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            WriteUtf8(L"-\n");
        } else {
            WriteUtf8(std::to_wstring(info.wID) + L"\t" + text + ((info.fState & MFS_DEFAULT) ? L"\tdefault" : L"") +
                      L"\n");
        }
    }
    return 0;
}

int MenuRect() {
    HWND popup = WaitForWindow(0, [](HWND w) { return ClassIs(w, L"#32768"); });
    RECT rect{};
    if (!popup || !::GetWindowRect(popup, &rect)) {
        WriteUtf8(L"no menu\n");
        return 1;
    }
    WriteUtf8(std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) + L" " + std::to_wstring(rect.right) +
              L" " + std::to_wstring(rect.bottom) + L"\n");
    return 0;
}

int IconPoint() {
    HWND tray = ::FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT rect{};
    if (!tray || !::GetWindowRect(tray, &rect)) {
        WriteUtf8(L"no task bar\n");
        return 1;
    }
    // The notification area is drawn at the task bar's right end, newest icon last; icons are small-icon sized
    // with a little padding.
    const int icon = ::GetSystemMetrics(SM_CXSMICON);
    WriteUtf8(std::to_wstring(rect.right - icon / 2 - 3) + L" " + std::to_wstring((rect.top + rect.bottom) / 2) +
              L"\n");
    return 0;
}

int ShellRestart(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = 1;
    const bool deleted = ::Shell_NotifyIconW(NIM_DELETE, &data) != FALSE;
    const UINT taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
    const bool posted = ::PostMessageW(window, taskbarCreated, 0, 0) != FALSE;
    WriteUtf8(std::wstring(deleted ? L"icon deleted" : L"icon not deleted") + (posted ? L", announced\n" : L"\n"));
    return deleted && posted ? 0 : 1;
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        prm::app::OnTrayRetryTimer();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

int ShowNotice(int length, int seconds) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = HostProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Paromin.TrayProbe";
    ::RegisterClassExW(&windowClass);
    prm::app::AppState& state = prm::app::State();
    state.instance = windowClass.hInstance;
    state.mainWindow = ::CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"tray probe", WS_POPUP, 0, 0, 0,
                                         0, nullptr, nullptr, windowClass.hInstance, nullptr);
    prm::app::AddTrayIcon();
    // "0001가나다라마바사아자" blocks of 13: the number of the block is where the text stands.
    std::u16string text;
    for (int block = 1; static_cast<int>(text.size()) < length; ++block) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", block);
        text += std::u16string(number, number + 4) + u"가나다라마바사아자";
    }
    text.resize(static_cast<size_t>(length));
    prm::app::ShowNotice(text, prm::app::NoticeKind::kInfo);
    WriteUtf8(prm::app::MainTrayIcon().iconAdded() ? L"shown\n" : L"no icon\n");

    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    while (::GetTickCount64() < deadline) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&message);
        }
    }
    prm::app::RemoveTrayIcon();
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"balloon-text" && argc >= 3) {
        return BalloonText(std::wcstoul(argv[2], nullptr, 10));
    }
    if (verb == L"menu-items" && argc >= 3) {
        return MenuItems(std::wcstoul(argv[2], nullptr, 10));
    }
    if (verb == L"menu-rect") {
        return MenuRect();
    }
    if (verb == L"icon-point") {
        return IconPoint();
    }
    if (verb == L"shell-restart" && argc >= 3) {
        return ShellRestart(reinterpret_cast<HWND>(static_cast<uintptr_t>(std::wcstoull(argv[2], nullptr, 0))));
    }
    if (verb == L"show-notice" && argc >= 4) {
        return ShowNotice(_wtoi(argv[2]), _wtoi(argv[3]));
    }
    WriteUtf8(L"usage: tray_probe balloon-text|menu-items|menu-rect|icon-point|shell-restart|show-notice ...\n");
    return 2;
}
