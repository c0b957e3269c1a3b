// prm_mini_probe: the mini tools' end-to-end helper. It logs the keyboard events a low-level hook of another
// process sees, stands in for a taskbar with a clock (Wine has none), covers that clock with a popup, turns the
// wheel, and reads window attributes the tests check. Output is UTF-8 on stdout, one line per event, flushed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "probe_output_win.h"

namespace {

LRESULT CALLBACK KeyLogger(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        const bool up = (key.flags & LLKHF_UP) != 0;
        const uint64_t extra = key.dwExtraInfo;
        // The pass-through kind of a running expander's tag: a non-zero tag in the high half, kind 1.
        const bool tagged = (extra >> 32) != 0 && ((extra >> 16) & 0xFFFF) == 1;
        PrintUtf8(L"key 0x%02lx %ls ext=%d injected=%d tagged=%d\n", key.vkCode, up ? L"up" : L"down",
                  (key.flags & LLKHF_EXTENDED) ? 1 : 0, (key.flags & LLKHF_INJECTED) ? 1 : 0, tagged ? 1 : 0);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A title bar the program draws itself (as some editors and browsers do): a blue band with its own text, a few
// icons and buttons at the right; a title change shows nowhere in it.
void PaintOwnTitle(HWND window, HDC dc) {
    RECT client{};
    ::GetClientRect(window, &client);
    const int dpi = static_cast<int>(::GetDpiForWindow(window));
    const int band = ::MulDiv(32, dpi, 96);
    HBRUSH blue = ::CreateSolidBrush(RGB(0x2B, 0x57, 0x97));
    RECT bar{0, 0, client.right, band};
    ::FillRect(dc, &bar, blue);
    ::DeleteObject(blue);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    RECT text{::MulDiv(10, dpi, 96), 0, client.right / 2, band};
    ::DrawTextW(dc, L"직접 그린 제목", -1, &text, DT_SINGLELINE | DT_VCENTER);
    HBRUSH light = ::CreateSolidBrush(RGB(0xE0, 0xE0, 0xE0));
    for (int x = client.right - ::MulDiv(150, dpi, 96); x < client.right; x += ::MulDiv(8, dpi, 96)) {
        RECT icon{x, band / 4, x + ::MulDiv(4, dpi, 96), band * 3 / 4};
        ::FillRect(dc, &icon, light);
    }
    ::DeleteObject(light);
}

LRESULT CALLBACK LoggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEWHEEL) {
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        PrintUtf8(L"wheel %ls %d\n", name, static_cast<short>(HIWORD(wParam)));
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(window, &paint);
        ::FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        if (::GetPropW(window, L"PrmOwnTitle")) {
            PaintOwnTitle(window, dc);
        }
        ::EndPaint(window, &paint);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterLogging(const wchar_t* name) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = LoggingProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    ::RegisterClassW(&windowClass);
}

void PumpFor(DWORD ms) {
    const ULONGLONG end = ::GetTickCount64() + ms;
    while (::GetTickCount64() < end) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - ::GetTickCount64()), QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

// watch SECONDS [taskbar]: logs every keyboard event; with "taskbar", first shows a "Shell_TrayWnd" along the
// bottom of the screen with a "TrayClockWClass" child at its right end, announces it with "TaskbarCreated" and
// prints "clock L T R B".
int Watch(int argc, wchar_t** argv) {
    const DWORD seconds = wcstoul(argv[2], nullptr, 10);
    HHOOK hook = ::SetWindowsHookExW(WH_KEYBOARD_LL, KeyLogger, ::GetModuleHandleW(nullptr), 0);
    if (!hook) {
        PrintUtf8(L"no hook\n");
        return 1;
    }
    if (argc > 3 && std::wstring(argv[3]) == L"taskbar") {
        RegisterLogging(L"Shell_TrayWnd");
        RegisterLogging(L"TrayClockWClass");
        const int width = ::GetSystemMetrics(SM_CXSCREEN);
        const int height = ::GetSystemMetrics(SM_CYSCREEN);
        HWND bar = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"Shell_TrayWnd", L"", WS_POPUP | WS_VISIBLE, 0,
                                     height - 40, width, 40, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        HWND clock = ::CreateWindowExW(0, L"TrayClockWClass", L"", WS_CHILD | WS_VISIBLE, width - 100, 0, 100, 40, bar,
                                       nullptr, ::GetModuleHandleW(nullptr), nullptr);
        RECT r{};
        ::GetWindowRect(clock, &r);
        ::SendNotifyMessageW(HWND_BROADCAST, ::RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        PrintUtf8(L"clock %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    }
    PrintUtf8(L"ready\n");
    PumpFor(seconds * 1000);
    ::UnhookWindowsHookEx(hook);
    return 0;
}

// cover L T R B SECONDS: a topmost popup over the rectangle that logs the wheel it gets.
int Cover(wchar_t** argv) {
    RegisterLogging(L"PrmCover");
    const int l = _wtoi(argv[2]), t = _wtoi(argv[3]), r = _wtoi(argv[4]), b = _wtoi(argv[5]);
    HWND cover = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"PrmCover", L"", WS_POPUP | WS_VISIBLE, l, t,
                                   r - l, b - t, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    PrintUtf8(cover ? L"ready\n" : L"failed\n");
    PumpFor(wcstoul(argv[6], nullptr, 10) * 1000);
    return 0;
}

// wheel X Y DELTA: moves the pointer there and turns the wheel by DELTA units.
int Wheel(wchar_t** argv) {
    ::SetCursorPos(_wtoi(argv[2]), _wtoi(argv[3]));
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;  // a relative move of 0 still reaches the hooks as a move
    ::SendInput(1, &input, sizeof input);
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(_wtoi(argv[4]));
    return ::SendInput(1, &input, sizeof input) == 1 ? 0 : 1;
}

// window TITLE TOPMOST SECONDS [owndrawn]: a top-level window with that title, topmost when TOPMOST is 1, brought
// to the front; prints its handle. "owndrawn": no caption of the system's, the window paints its own title bar.
int Window(int argc, wchar_t** argv) {
    RegisterLogging(L"PrmTestWindow");
    const bool topmost = _wtoi(argv[3]) != 0;
    const bool ownDrawn = argc > 5 && std::wstring(argv[5]) == L"owndrawn";
    HWND window = ::CreateWindowExW(topmost ? WS_EX_TOPMOST : 0, L"PrmTestWindow", argv[2],
                                    ownDrawn ? WS_POPUP : WS_OVERLAPPEDWINDOW, 200, 150, 500, 300, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    if (ownDrawn) {
        ::SetPropW(window, L"PrmOwnTitle", reinterpret_cast<HANDLE>(1));
    }
    ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);
    PrintUtf8(L"0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
    PumpFor(wcstoul(argv[4], nullptr, 10) * 1000);
    return 0;
}

// state HWND: "topmost=0|1 visible=0|1 title=..." of a window.
int State(wchar_t** argv) {
    HWND window = ParseHandleText(argv[2]);
    if (!::IsWindow(window)) {
        PrintUtf8(L"gone\n");
        return 1;
    }
    wchar_t title[512] = {};
    ::GetWindowTextW(window, title, 512);
    PrintUtf8(L"topmost=%d visible=%d title=%ls\n", (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0,
              ::IsWindowVisible(window) ? 1 : 0, title);
    return 0;
}

// mark: the visible mark window's rectangle "L T R B", exit 1 when there is none.
int Mark() {
    HWND mark = nullptr;
    while ((mark = ::FindWindowExW(nullptr, mark, nullptr, L"Paromin 항상 위 표시"))) {
        if (::IsWindowVisible(mark)) {
            RECT r{};
            ::GetWindowRect(mark, &r);
            PrintUtf8(L"%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
            return 0;
        }
    }
    return 1;
}

LRESULT CALLBACK EmptyMouseHook(int code, WPARAM wParam, LPARAM lParam) {
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// empty-hook SECONDS: a low-level mouse hook that does nothing, the baseline of the benchmark.
int EmptyHook(wchar_t** argv) {
    HHOOK hook = ::SetWindowsHookExW(WH_MOUSE_LL, EmptyMouseHook, ::GetModuleHandleW(nullptr), 0);
    PrintUtf8(hook ? L"ready\n" : L"no hook\n");
    PumpFor(wcstoul(argv[2], nullptr, 10) * 1000);
    ::UnhookWindowsHookEx(hook);
    return 0;
}

// bench-mouse move|wheel COUNT X Y: the median microseconds one SendInput of a mouse event takes (SendInput waits
// for every low-level hook); moves go back and forth by one pixel, wheels alternate up and down at (X, Y).
int BenchMouse(wchar_t** argv) {
    const bool wheel = std::wstring(argv[2]) == L"wheel";
    const int count = _wtoi(argv[3]);
    if (wheel) {
        ::SetCursorPos(_wtoi(argv[4]), _wtoi(argv[5]));
    }
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        if (wheel) {
            input.mi.dwFlags = MOUSEEVENTF_WHEEL;
            input.mi.mouseData = static_cast<DWORD>(i % 2 ? -120 : 120);
        } else {
            input.mi.dwFlags = MOUSEEVENTF_MOVE;
            input.mi.dx = i % 2 ? -1 : 1;
        }
        ::QueryPerformanceCounter(&start);
        ::SendInput(1, &input, sizeof input);
        ::QueryPerformanceCounter(&end);
        times.push_back(1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    std::sort(times.begin(), times.end());
    PrintUtf8(L"%.0f\n", times.empty() ? 0.0 : times[times.size() / 2]);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    setvbuf(stdout, nullptr, _IONBF, 0);
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"watch" && argc >= 3)
        return Watch(argc, argv);
    if (verb == L"cover" && argc >= 7)
        return Cover(argv);
    if (verb == L"wheel" && argc >= 5)
        return Wheel(argv);
    if (verb == L"window" && argc >= 5)
        return Window(argc, argv);
    if (verb == L"state" && argc >= 3)
        return State(argv);
    if (verb == L"mark")
        return Mark();
    if (verb == L"empty-hook" && argc >= 3)
        return EmptyHook(argv);
    if (verb == L"bench-mouse" && argc >= 6)
        return BenchMouse(argv);
    PrintUtf8(
        L"usage: watch SECONDS [taskbar] | cover L T R B SECONDS | wheel X Y DELTA | window TITLE TOPMOST SECONDS "
        L"[owndrawn] | "
        L"state HWND | mark | empty-hook SECONDS | bench-mouse move|wheel COUNT X Y\n");
    return 2;
}
