// prm_hook_cost: what a low-level keyboard hook in another process adds to every key event, for the expander's
// Wine benchmark (bench/expander_wine_bench.sh).
//   prm_hook_cost empty-hook      installs a low-level keyboard hook that only passes every event on; runs until
//                                 ended, printing "ready" once the hook is in
//   prm_hook_cost measure N       sends N key strokes (2 N events) with SendInput to a focused window of its own,
//                                 one event at a time, and prints the median, mean and 90th percentile of the
//                                 microseconds from the SendInput call until the event's message arrived, and
//                                 the medians of key-downs and key-ups apart
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) {
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

int EmptyHook() {
    HHOOK hook = ::SetWindowsHookExW(WH_KEYBOARD_LL, PassOn, ::GetModuleHandleW(nullptr), 0);
    if (!hook) {
        std::printf("hook not installed\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    ::UnhookWindowsHookEx(hook);
    return 0;
}

UINT lastKeyMessage = 0;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        lastKeyMessage = message;
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

double Microseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
    return (to.QuadPart - from.QuadPart) * 1e6 / frequency.QuadPart;
}

// Waits (serving messages) until the window has seen MESSAGE; false after 5 s.
bool PumpUntil(UINT message) {
    const DWORD start = ::GetTickCount();
    MSG msg;
    while (lastKeyMessage != message) {
        if (::GetTickCount() - start > 5000) {
            return false;
        }
        if (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0) {
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
    }
    return true;
}

int Measure(int strokes) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PrmHookCost";
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowExW(0, L"PrmHookCost", L"PRM hook cost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                                    200, nullptr, nullptr, windowClass.hInstance, nullptr);
    ::SetForegroundWindow(window);
    ::SetFocus(window);
    // Letters the expander translates and records like typing; no abbreviation of the benchmark starts with them.
    const WORD keys[] = {'X', 'Y', 'W'};
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    std::vector<double> downs;
    std::vector<double> ups;
    for (int i = 0; i < strokes; ++i) {
        for (const bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = keys[i % 3];
            input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(input.ki.wVk, MAPVK_VK_TO_VSC));
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            lastKeyMessage = 0;
            LARGE_INTEGER begin;
            LARGE_INTEGER end;
            ::QueryPerformanceCounter(&begin);
            if (::SendInput(1, &input, sizeof(INPUT)) != 1 || !PumpUntil(up ? WM_KEYUP : WM_KEYDOWN)) {
                std::printf("key event %d did not arrive\n", i);
                return 1;
            }
            ::QueryPerformanceCounter(&end);
            times.push_back(Microseconds(begin, end, frequency));
            (up ? ups : downs).push_back(times.back());
        }
    }
    double sum = 0;
    for (const double t : times) {
        sum += t;
    }
    std::sort(times.begin(), times.end());
    std::sort(downs.begin(), downs.end());
    std::sort(ups.begin(), ups.end());
    std::printf("events %zu median_us %.1f mean_us %.1f p90_us %.1f down_median_us %.1f up_median_us %.1f\n",
                times.size(), times[times.size() / 2], sum / times.size(), times[times.size() * 9 / 10],
                downs[downs.size() / 2], ups[ups.size() / 2]);
    ::DestroyWindow(window);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 2 && wcscmp(argv[1], L"empty-hook") == 0) {
        return EmptyHook();
    }
    if (argc >= 3 && wcscmp(argv[1], L"measure") == 0) {
        return Measure(std::max(1, _wtoi(argv[2])));
    }
    std::printf("usage: prm_hook_cost empty-hook | measure N\n");
    return 2;
}
