// prm_probe: the end-to-end tests' eyes and hands inside Wine. It finds windows, reads their text, posts
// messages, stands in for a running instance, and times process starts. Output is UTF-8 on stdout.
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "opener_win.h"
#include "probe_output_win.h"

namespace {

void Print(const wchar_t* format, ...) {
    wchar_t buffer[4096];
    va_list args;
    va_start(args, format);
    _vsnwprintf(buffer, 4095, format, args);
    buffer[4095] = 0;
    va_end(args);
    WriteUtf8(buffer);
}

std::wstring WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(length + 1, L'\0');
    text.resize(::GetWindowTextW(window, text.data(), length + 1));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    ::GetClassNameW(window, name, 256);
    return name;
}

struct FindByTitle {
    std::wstring title;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectByTitle(HWND window, LPARAM context) {
    auto* find = reinterpret_cast<FindByTitle*>(context);
    if (WindowText(window) == find->title) {
        find->found.push_back(window);
    }
    return TRUE;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
    Print(L"%ls\t%ls\n", ClassOf(child).c_str(), WindowText(child).c_str());
    return TRUE;
}

HWND ParseHandle(const wchar_t* text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(wcstoull(text, nullptr, 0)));
}

// find CLASS [TIMEOUT_MS]: prints the handle of the first top-level window of CLASS; exit 1 if none appeared.
int Find(int argc, wchar_t** argv) {
    const DWORD timeout = argc > 3 ? wcstoul(argv[3], nullptr, 10) : 0;
    const ULONGLONG start = ::GetTickCount64();
    while (true) {
        if (HWND window = ::FindWindowW(argv[2], nullptr)) {
            Print(L"0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
            return 0;
        }
        if (::GetTickCount64() - start >= timeout) {
            return 1;
        }
        ::Sleep(20);
    }
}

// dialog-text TITLE [TIMEOUT_MS]: waits for a top-level window titled TITLE and prints its children (class TAB text).
int DialogText(int argc, wchar_t** argv) {
    const DWORD timeout = argc > 3 ? wcstoul(argv[3], nullptr, 10) : 0;
    const ULONGLONG start = ::GetTickCount64();
    while (true) {
        FindByTitle find{argv[2], {}};
        ::EnumWindows(CollectByTitle, reinterpret_cast<LPARAM>(&find));
        for (HWND window : find.found) {
            if (::IsWindowVisible(window) && ::GetWindow(window, GW_CHILD)) {
                Print(L"window\t0x%llx\t%ls\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)),
                      ClassOf(window).c_str());
                ::EnumChildWindows(window, PrintChild, 0);
                return 0;
            }
        }
        if (::GetTickCount64() - start >= timeout) {
            return 1;
        }
        ::Sleep(20);
    }
}

// The number of threads of process `processId`.
int ThreadCount(DWORD processId) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
        count += entry.th32OwnerProcessID == processId ? 1 : 0;
    }
    ::CloseHandle(snapshot);
    return count;
}

// wait-threads CLASS COUNT TIMEOUT_MS: waits until the process of the window of CLASS runs at least COUNT threads
// and then until the window's thread answers a message. A thread that starts others and waits for them to be
// ready before it pumps messages again is then past that wait.
int WaitThreads(wchar_t** argv) {
    const int wanted = _wtoi(argv[3]);
    const DWORD timeout = wcstoul(argv[4], nullptr, 10);
    const ULONGLONG start = ::GetTickCount64();
    while (::GetTickCount64() - start < timeout) {
        HWND window = ::FindWindowW(argv[2], nullptr);
        DWORD processId = 0;
        if (window && ::GetWindowThreadProcessId(window, &processId) && ThreadCount(processId) >= wanted) {
            DWORD_PTR result = 0;
            return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, timeout, &result) ? 0 : 1;
        }
        ::Sleep(20);
    }
    return 1;
}

// post HWND MESSAGE WPARAM LPARAM
int Post(wchar_t** argv) {
    return ::PostMessageW(ParseHandle(argv[2]), wcstoul(argv[3], nullptr, 0), wcstoull(argv[4], nullptr, 0),
                          wcstoll(argv[5], nullptr, 0))
               ? 0
               : 1;
}

// send HWND MSG WPARAM LPARAM: sends a message (5 s limit) and prints the result, for answers such as
// WM_QUERYENDSESSION's.
int Send(wchar_t** argv) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(ParseHandle(argv[2]), wcstoul(argv[3], nullptr, 0), wcstoull(argv[4], nullptr, 0),
                               wcstoll(argv[5], nullptr, 0), SMTO_ABORTIFHUNG, 5000, &result)) {
        return 1;
    }
    Print(L"%lld\n", static_cast<long long>(result));
    return 0;
}

// fake-instance TIMEOUT_MS: holds the single-instance mutex and a "Paromin.Main" window, prints "ready", then the
// wParam of every WM_APP_OPEN it receives until TIMEOUT_MS pass or it receives WM_CLOSE.
LRESULT CALLBACK FakeMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP + 2) {
        Print(L"open %llu\n", static_cast<unsigned long long>(wParam));
        return 0;
    }
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

int FakeInstance(wchar_t** argv) {
    const DWORD timeout = wcstoul(argv[2], nullptr, 10);
    HANDLE mutex = ::CreateMutexW(nullptr, TRUE, L"Local\\Paromin.SingleInstance.6A1F3C2E");
    if (!mutex || ::GetLastError() == ERROR_ALREADY_EXISTS) {
        Print(L"mutex taken\n");
        return 1;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FakeMainProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Paromin.Main";
    ::RegisterClassExW(&windowClass);
    HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Paromin.Main", L"파로민", WS_POPUP, 0, 0, 0, 0, nullptr,
                                    nullptr, windowClass.hInstance, nullptr);
    ::ChangeWindowMessageFilterEx(window, WM_APP + 2, MSGFLT_ALLOW, nullptr);
    Print(L"ready\n");
    ::SetTimer(window, 1, timeout, nullptr);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) {
            ::DestroyWindow(window);
            continue;
        }
        ::DispatchMessageW(&message);
    }
    ::CloseHandle(mutex);
    return 0;
}

// settle HWND: returns once the window's thread has handled a message and repainted, so a screenshot shows the
// finished window rather than a frame that is still being drawn.
int Settle(wchar_t** argv) {
    HWND window = ParseHandle(argv[2]);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASE);
    ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    ::GdiFlush();
    return ::IsWindow(window) ? 0 : 1;
}

// run-timed TIMEOUT_MS COMMAND_LINE: starts a process, waits for it to exit, prints "exit CODE MS".
int RunTimed(wchar_t** argv) {
    const DWORD timeout = wcstoul(argv[2], nullptr, 10);
    std::wstring commandLine = argv[3];
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency, begin, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&begin);
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        Print(L"cannot start %lu\n", ::GetLastError());
        return 2;
    }
    const DWORD waited = ::WaitForSingleObject(process.hProcess, timeout);
    ::QueryPerformanceCounter(&end);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    if (waited != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 1);
        Print(L"timeout\n");
    } else {
        Print(L"exit %lu %.1f\n", code, (end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Starts COMMAND_LINE and returns the milliseconds until a top-level window of CLASS exists; the process is then
// asked to close (WM_CLOSE) and waited for. Negative on failure.
// Times A and B side by side, run after run, so a busy moment of the machine weighs on both alike.
struct PairedRuns {
    std::vector<double> a, b, ratios;

    template <typename Measure>
    bool Run(int runs, Measure measure) {
        for (int i = 0; i < runs; ++i) {
            double ta = -1;
            double tb = -1;
            measure(i, ta, tb);
            if (ta < 0 || tb < 0) {
                Print(L"run %d failed (%.1f, %.1f)\n", i, ta, tb);
                return false;
            }
            a.push_back(ta);
            b.push_back(tb);
            ratios.push_back(ta / tb);
        }
        return true;
    }
};

// "median (min-max)" of a series, for figures that swing with the machine's load.
std::wstring Spread(std::vector<double> values, int decimals) {
    if (values.empty()) {
        return L"-";
    }
    std::sort(values.begin(), values.end());
    wchar_t text[96];
    _snwprintf(text, 96, L"%.*f (%.*f-%.*f)", decimals, values[values.size() / 2], decimals, values.front(), decimals,
               values.back());
    return text;
}

// Times several things in rounds. The first rounds are warm-up and not kept: the first opening of a window loads
// code, fonts and Wine's caches, which no later one pays, and it fell on whichever was measured first. Each round
// runs every measure once and the order turns by one place from round to round, so none always runs right after
// the same other one (a closing window's clean-up, or a file write, then weighs on all alike). Ratios are taken
// within a round, the first measure over each other one, so a busy moment of the machine falls on both sides.
struct Rounds {
    std::vector<std::vector<double>> times;   // per measure, per kept round
    std::vector<std::vector<double>> ratios;  // per other measure: first / it, per kept round
    std::vector<double> first;                // the first round's times (warm-up when there is one), per measure
    bool timing = false;                      // false during the warm-up rounds

    // "first round: A ms  B ms  …", with the measures' names, to show what warming up spared the medians.
    std::wstring FirstRound(std::initializer_list<const wchar_t*> names) const {
        std::wstring line = L"first round:";
        size_t k = 0;
        for (const wchar_t* name : names) {
            wchar_t part[96];
            _snwprintf(part, 96, L"  %ls %.1f", name, k < first.size() ? first[k] : -1.0);
            line += part;
            ++k;
        }
        return line + L" (ms)";
    }

    bool Run(int warmups, int runs, const std::vector<std::function<double()>>& measures) {
        const size_t count = measures.size();
        times.assign(count, {});
        ratios.assign(count > 0 ? count - 1 : 0, {});
        for (int round = 0; round < warmups + runs; ++round) {
            timing = round >= warmups;
            std::vector<double> got(count, -1);
            for (size_t k = 0; k < count; ++k) {
                const size_t which = (static_cast<size_t>(round) + k) % count;
                got[which] = measures[which]();
                if (got[which] < 0) {
                    Print(L"round %d, measure %zu failed\n", round, which);
                    return false;
                }
            }
            if (round == 0) {
                first = got;
            }
            if (!timing) {
                continue;
            }
            for (size_t k = 0; k < count; ++k) {
                times[k].push_back(got[k]);
                if (k > 0 && got[k] > 0) {
                    ratios[k - 1].push_back(got[0] / got[k]);
                }
            }
        }
        return true;
    }
};

double TimeToWindow(const std::wstring& commandLine, const wchar_t* windowClass, SIZE_T* privateBytes) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;
    LARGE_INTEGER frequency, begin, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&begin);
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return -1;
    }
    HWND window = nullptr;
    double elapsed = -1;
    while (true) {
        window = ::FindWindowW(windowClass, nullptr);
        ::QueryPerformanceCounter(&now);
        const double ms = (now.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart;
        if (window) {
            elapsed = ms;
            break;
        }
        if (ms > 20000) {
            break;
        }
        ::Sleep(1);
    }
    if (window && privateBytes) {
        // Let start-up settle, then read the idle private memory.
        ::Sleep(1000);
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        if (::GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                   sizeof counters)) {
            // Wine leaves PrivateUsage at 0; the pagefile-backed commit is the same figure on Windows.
            *privateBytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
        }
    }
    if (window) {
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (::WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 1);
        ::WaitForSingleObject(process.hProcess, 5000);
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return elapsed;
}

// bench-start RUNS CMD_A CLASS_A CMD_B CLASS_B: alternates A and B, prints each median and the ratio A/B.
int BenchStart(wchar_t** argv) {
    const int runs = _wtoi(argv[2]);
    SIZE_T privateBytes = 0;
    PairedRuns paired;
    if (!paired.Run(runs, [&](int i, double& ta, double& tb) {
            ta = TimeToWindow(argv[3], argv[4], i == 0 ? &privateBytes : nullptr);
            tb = TimeToWindow(argv[5], argv[6], nullptr);
        })) {
        return 1;
    }
    Print(L"start-to-window median ms: A %.1f  B %.1f  ratio A/B %.2f (median of %d paired runs)\n", Median(paired.a),
          Median(paired.b), Median(paired.ratios), runs);
    Print(L"A idle private memory: %.1f MiB\n", privateBytes / 1048576.0);
    return 0;
}

// child HWND ID: prints the handle of the child control with that id; exit 1 if none.
int Child(wchar_t** argv) {
    HWND child = ::GetDlgItem(ParseHandle(argv[2]), static_cast<int>(wcstol(argv[3], nullptr, 0)));
    if (!child) {
        return 1;
    }
    Print(L"0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(child)));
    return 0;
}

// text HWND: prints the control's current text. GetWindowTextW of another process's window answers the stored
// caption, which an edit does not keep up to date, so the control itself is asked.
int Text(wchar_t** argv) {
    HWND window = ParseHandle(argv[2]);
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
        return 1;
    }
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                          &copied);
    text.resize(std::min<size_t>(copied, length));
    WriteUtf8(text + L"\n");
    return 0;
}

// state HWND: prints "visible|hidden enabled|disabled checked|unchecked" for a control.
int State(wchar_t** argv) {
    HWND window = ParseHandle(argv[2]);
    if (!::IsWindow(window)) {
        return 1;
    }
    DWORD_PTR check = 0;
    ::SendMessageTimeoutW(window, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &check);
    Print(L"%ls %ls %ls\n", ::IsWindowVisible(window) ? L"visible" : L"hidden",
          ::IsWindowEnabled(window) ? L"enabled" : L"disabled", check == BST_CHECKED ? L"checked" : L"unchecked");
    return 0;
}

// move HWND X Y WIDTH HEIGHT: places a window (screen coordinates), as the user dragging it would.
int Move(wchar_t** argv) {
    return ::SetWindowPos(ParseHandle(argv[2]), nullptr, _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]), _wtoi(argv[6]),
                          SWP_NOZORDER | SWP_NOACTIVATE)
               ? 0
               : 1;
}

// rect HWND: prints the window rectangle in screen coordinates: left top right bottom.
int Rect(wchar_t** argv) {
    RECT rect{};
    if (!::GetWindowRect(ParseHandle(argv[2]), &rect)) {
        return 1;
    }
    Print(L"%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    return 0;
}

// clipboard-get: prints the clipboard's CF_UNICODETEXT, code points as U+XXXX after the text so tests can compare
// exactly (trailing spaces survive); exit 1 when there is none.
int ClipboardGet() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (::OpenClipboard(nullptr)) {
            std::wstring text;
            bool found = false;
            if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
                    text = chars;
                    found = true;
                    ::GlobalUnlock(data);
                }
            }
            ::CloseClipboard();
            if (!found) {
                return 1;
            }
            std::wstring units;
            for (wchar_t unit : text) {
                wchar_t code[16];
                _snwprintf(code, 16, L"%lsU+%04X", units.empty() ? L"" : L" ", static_cast<unsigned>(unit));
                units += code;
            }
            WriteUtf8(text + L"\n" + units + L"\n");
            return 0;
        }
        ::Sleep(20);
    }
    return 1;
}

// clipboard-set TEXT: puts TEXT on the clipboard (so a test can tell a new copy from an old one).
int ClipboardSet(wchar_t** argv) {
    const std::wstring text = argv[2];
    if (!::OpenClipboard(nullptr)) {
        return 1;
    }
    ::EmptyClipboard();
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (block) {
        std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(::GlobalLock(block)));
        ::GlobalUnlock(block);
        if (!::SetClipboardData(CF_UNICODETEXT, block)) {
            ::GlobalFree(block);
        }
    }
    ::CloseClipboard();
    return 0;
}

// set-text HWND TEXT: replaces a control's text (WM_SETTEXT, which the system carries across processes).
int SetText(wchar_t** argv) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(ParseHandle(argv[2]), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]),
                                 SMTO_ABORTIFHUNG, 5000, &result) &&
                   result
               ? 0
               : 1;
}

// click HWND X Y [left|middle|right|double]: posts a press and a release at the client point, as the mouse would.
int Click(int argc, wchar_t** argv) {
    HWND window = ParseHandle(argv[2]);
    const LPARAM point = MAKELPARAM(_wtoi(argv[3]), _wtoi(argv[4]));
    const std::wstring button = argc > 5 ? argv[5] : L"left";
    UINT down = WM_LBUTTONDOWN, up = WM_LBUTTONUP;
    WPARAM keys = MK_LBUTTON;
    if (button == L"middle") {
        down = WM_MBUTTONDOWN, up = WM_MBUTTONUP, keys = MK_MBUTTON;
    } else if (button == L"right") {
        down = WM_RBUTTONDOWN, up = WM_RBUTTONUP, keys = MK_RBUTTON;
    }
    ::PostMessageW(window, WM_MOUSEMOVE, 0, point);
    ::PostMessageW(window, down, keys, point);
    ::PostMessageW(window, up, 0, point);
    if (button == L"double") {
        ::PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        ::PostMessageW(window, WM_LBUTTONUP, 0, point);
    }
    return 0;
}

// work-area HWND: prints the work area (left top right bottom) of the monitor the window is on.
int WorkArea(wchar_t** argv) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = ::MonitorFromWindow(ParseHandle(argv[2]), MONITOR_DEFAULTTONEAREST);
    if (!monitor || !::GetMonitorInfoW(monitor, &info)) {
        return 1;
    }
    Print(L"%ld %ld %ld %ld\n", info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom);
    return 0;
}

// True once the window exists, is visible and it and its children have no pending paint.
bool Painted(HWND window) {
    if (!window || !::IsWindowVisible(window) || ::GetUpdateRect(window, nullptr, FALSE)) {
        return false;
    }
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::IsWindowVisible(child) && ::GetUpdateRect(child, nullptr, FALSE)) {
            return false;
        }
    }
    return true;
}

// Calls `start` (which asks for a window) and returns the milliseconds until a window of CLASS titled TITLE is
// painted; then closes it and waits until it is gone. Negative on failure. With `retries` given, a request that
// shows nothing for 3 s is made again (at most three times, counted there): under Wine a key press now and then
// never becomes a hotkey message.
template <typename Start>
double TimeToPainted(Start start, const wchar_t* windowClass, const wchar_t* title, int* retries = nullptr) {
    LARGE_INTEGER frequency, begin, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&begin);
    start();
    double elapsed = -1;
    HWND window = nullptr;
    while (true) {
        window = ::FindWindowW(windowClass, title);
        ::QueryPerformanceCounter(&now);
        const double ms = (now.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart;
        if (Painted(window)) {
            elapsed = ms;
            break;
        }
        if (ms > 20000) {
            return -1;
        }
        if (retries && !window && ms > 3000 * (*retries + 1) && *retries < 3) {
            ++*retries;
            start();
        }
        // Not Sleep(0): a poll asks the server once per child window, and spinning on a two-core machine took the
        // CPU and the server from the window being timed (about 6 ms more for the palette's 15 children).
        ::Sleep(1);
    }
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    for (int i = 0; i < 1000 && ::IsWindow(window); ++i) {
        ::Sleep(5);
    }
    return elapsed;
}

// User and kernel time of the process that owns a window, in milliseconds.
class ProcessClock {
public:
    explicit ProcessClock(HWND window) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(window, &processId);
        process_ = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    }
    ~ProcessClock() {
        if (process_) {
            ::CloseHandle(process_);
        }
    }
    ProcessClock(const ProcessClock&) = delete;
    ProcessClock& operator=(const ProcessClock&) = delete;

    double Ms() const {
        FILETIME created, exited, kernel, user;
        if (!process_ || !::GetProcessTimes(process_, &created, &exited, &kernel, &user)) {
            return 0;
        }
        const auto ticks = [](const FILETIME& time) {
            return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
        };
        return (ticks(kernel) + ticks(user)) / 10000.0;
    }

private:
    HANDLE process_ = nullptr;
};

// What OPEN returns; in a kept round (not a warm-up) the CPU time CLOCK's process spent meanwhile is added to SUM.
template <class Open>
double CpuTimed(const Rounds& rounds, const ProcessClock& clock, double& sum, Open open) {
    const double before = clock.Ms();
    const double ms = open();
    if (rounds.timing) {
        sum += clock.Ms() - before;
    }
    return ms;
}

// Posts WM_APP + 2 with COMMAND to TARGET and times the window of CLASS titled TITLE to painted.
double TimeOpen(HWND target, WPARAM command, const wchar_t* windowClass, const wchar_t* title) {
    return TimeToPainted([target, command] { ::PostMessageW(target, WM_APP + 2, command, 0); }, windowClass, title);
}

// bench-open RUNS [WARMUPS]: the palette's open command to Paromin.Main, and the same request to a running
// minimal-opener for its minimal window and for its plain palette, in rounds (see Rounds; 3 warm-up rounds unless
// given); prints each time and the per-round ratios palette / minimal (what Wine charges for the controls and more)
// and palette / plain (what the palette's own code adds), each as the median with the smallest and largest.
int BenchOpen(int argc, wchar_t** argv) {
    const int runs = _wtoi(argv[2]);
    const int warmups = argc > 3 ? _wtoi(argv[3]) : 3;
    HWND main = ::FindWindowW(L"Paromin.Main", nullptr);
    HWND opener = ::FindWindowW(L"PrmProbe.Opener", nullptr);
    if (!main || !opener) {
        Print(L"no Paromin.Main or PrmProbe.Opener\n");
        return 1;
    }
    // CPU time of the opening process, which a busy machine stretches far less than the time to the painted window
    // (Wine counts it in 10 ms ticks, so only the sum over many runs says something).
    ProcessClock paromin(main);
    ProcessClock standIn(opener);
    double cpuPalette = 0;
    double cpuPlain = 0;
    Rounds rounds;
    if (!rounds.Run(warmups, runs,
                    {[&] {
                         return CpuTimed(rounds, paromin, cpuPalette,
                                         [&] { return TimeOpen(main, 0, L"Paromin.Window", L"기호판 - 파로민"); });
                     },
                     [&] { return TimeOpen(opener, 0, L"PrmProbe.Opened", L"minimal"); },
                     [&] {
                         return CpuTimed(rounds, standIn, cpuPlain,
                                         [&] { return TimeOpen(opener, 1, L"PrmProbe.Opened", L"plain"); });
                     }})) {
        return 1;
    }
    Print(L"open-to-painted ms, median (min-max) of %d rounds after %d warm-up rounds, the order turning each round:\n",
          runs, warmups);
    Print(L"  palette %ls  minimal window %ls  plain palette %ls\n", Spread(rounds.times[0], 1).c_str(),
          Spread(rounds.times[1], 1).c_str(), Spread(rounds.times[2], 1).c_str());
    Print(L"  ratio palette/minimal %ls  palette/plain %ls\n", Spread(rounds.ratios[0], 2).c_str(),
          Spread(rounds.ratios[1], 2).c_str());
    Print(L"  %ls\n", rounds.FirstRound({L"palette", L"minimal window", L"plain palette"}).c_str());
    if (cpuPlain > 0) {
        Print(L"CPU ms per open (the opening process): palette %.1f  plain palette %.1f  ratio palette/plain %.2f\n",
              cpuPalette / runs, cpuPlain / runs, cpuPalette / cpuPlain);
    }
    return 0;
}

// plain-opener TIMEOUT_MS: a stand-in program whose hidden window "PrmProbe.PlainOpener" opens, on WM_APP + 3 with
// wParam N, a 960 x 640 window "plain" holding N plain controls (statics and buttons in two columns, from the common
// controls 6 as the program's are; see UseCommonControls6): the yardstick of bench-settings.
int g_plainControls = 0;

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        for (int i = 0; i < g_plainControls; ++i) {
            const int column = i % 2;
            const int row = i / 2;
            ::CreateWindowExW(0, (i % 3) ? L"STATIC" : L"BUTTON", L"설정 항목", WS_CHILD | WS_VISIBLE,
                              16 + column * 480, 8 + row * 18, 440, 16, window, nullptr, nullptr, nullptr);
        }
        return 0;
    }
    if (message == WM_APP + 3) {
        g_plainControls = static_cast<int>(wParam);
        HWND opened = ::CreateWindowExW(0, L"PrmProbe.Plain", L"plain", WS_CAPTION | WS_SYSMENU, 100, 100, 966, 680,
                                        nullptr, nullptr, nullptr, nullptr);
        ::ShowWindow(opened, SW_SHOW);
        ::SetForegroundWindow(opened);
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

int PlainOpener(wchar_t** argv) {
    const DWORD timeout = wcstoul(argv[2], nullptr, 10);
    const bool controls6 = UseCommonControls6();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = PlainProc;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"PrmProbe.Plain";
    ::RegisterClassExW(&windowClass);
    windowClass.lpszClassName = L"PrmProbe.PlainOpener";
    ::RegisterClassExW(&windowClass);
    HWND opener = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"PrmProbe.PlainOpener", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                    nullptr, nullptr, nullptr);
    ::SetTimer(opener, 1, timeout, nullptr);
    Print(controls6 ? L"ready (common controls 6)\n" : L"ready (the system's controls)\n");
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == opener) {
            break;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}

// bench-settings RUNS [WARMUPS]: the settings command to Paromin.Main and a running plain-opener asked for as many
// controls as the settings window has, in rounds (see Rounds; 2 warm-up rounds unless given); prints both times and
// the per-round ratio, each as the median with the smallest and largest.
int BenchSettings(int argc, wchar_t** argv) {
    const int runs = _wtoi(argv[2]);
    const int warmups = argc > 3 ? _wtoi(argv[3]) : 2;
    HWND main = ::FindWindowW(L"Paromin.Main", nullptr);
    HWND opener = ::FindWindowW(L"PrmProbe.PlainOpener", nullptr);
    if (!main || !opener) {
        Print(L"no Paromin.Main or PrmProbe.PlainOpener\n");
        return 1;
    }
    constexpr WPARAM kSettingsCommand = 3;
    int controls = 0;
    const auto countAndOpen = [&] { ::PostMessageW(main, WM_APP + 2, kSettingsCommand, 0); };
    // A first opening counts the controls and is not timed.
    for (int i = 0; i < 2000 && !controls; ++i) {
        if (i == 0) {
            countAndOpen();
        }
        if (HWND settings = ::FindWindowW(L"Paromin.Window", L"설정 - 파로민"); settings && Painted(settings)) {
            for (HWND child = ::GetWindow(settings, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                ++controls;
            }
            ::PostMessageW(settings, WM_CLOSE, 0, 0);
            for (int j = 0; j < 1000 && ::IsWindow(settings); ++j) {
                ::Sleep(5);
            }
        }
        ::Sleep(10);
    }
    if (!controls) {
        Print(L"the settings window did not open\n");
        return 1;
    }
    // CPU time of each opening process, as in bench-open: a busy machine stretches it far less than the time to the
    // painted window.
    ProcessClock paromin(main);
    ProcessClock standIn(opener);
    double cpuSettings = 0;
    double cpuPlain = 0;
    Rounds rounds;
    if (!rounds.Run(warmups, runs,
                    {[&] {
                         return CpuTimed(rounds, paromin, cpuSettings, [&] {
                             return TimeToPainted(countAndOpen, L"Paromin.Window", L"설정 - 파로민");
                         });
                     },
                     [&] {
                         return CpuTimed(rounds, standIn, cpuPlain, [&] {
                             return TimeToPainted(
                                 [&] { ::PostMessageW(opener, WM_APP + 3, static_cast<WPARAM>(controls), 0); },
                                 L"PrmProbe.Plain", L"plain");
                         });
                     }})) {
        return 1;
    }
    Print(
        L"command-to-painted ms, median (min-max) of %d rounds after %d warm-up rounds, the order turning each "
        L"round: settings %ls  plain window with %d controls %ls  ratio %ls\n",
        runs, warmups, Spread(rounds.times[0], 1).c_str(), controls, Spread(rounds.times[1], 1).c_str(),
        Spread(rounds.ratios[0], 2).c_str());
    Print(L"%ls, after an untimed opening that counted the controls\n",
          rounds.FirstRound({L"settings", L"plain window"}).c_str());
    if (cpuPlain > 0) {
        Print(L"CPU ms per open (the opening process): settings %.1f  plain window %.1f  ratio %.2f\n",
              cpuSettings / runs, cpuPlain / runs, cpuSettings / cpuPlain);
    }
    return 0;
}

double MsSince(const LARGE_INTEGER& begin) {
    LARGE_INTEGER frequency, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    return (now.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart;
}

std::wstring ControlText(HWND control) {
    wchar_t text[512] = L"";
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(control, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

// The snippet manager's controls (its list, body field, status line and Save button).
constexpr int kManagerList = 313;
constexpr int kManagerBody = 328;
constexpr int kManagerStatus = 340;
constexpr int kManagerSave = 330;

// bench-manager-open RUNS: the snippet manager's open command (2) to the painted window, RUNS times.
int BenchManagerOpen(wchar_t** argv) {
    const int runs = _wtoi(argv[2]);
    HWND main = ::FindWindowW(L"Paromin.Main", nullptr);
    if (!main) {
        return 1;
    }
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = TimeToPainted([main] { ::PostMessageW(main, WM_APP + 2, 2, 0); }, L"Paromin.Window",
                                        L"텍스트 대치 - 파로민");
        if (ms < 0) {
            return 1;
        }
        times.push_back(ms);
    }
    Print(L"open-to-painted median ms: %.1f (of %d runs)\n", Median(times), runs);
    return 0;
}

// Runs COMMAND_LINE, waits for it and returns what it wrote to standard output (empty on failure).
std::string RunForOutput(std::wstring commandLine, DWORD timeout) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        return {};
    }
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    const bool started =
        ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    ::CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char buffer[512];
        DWORD got = 0;
        while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            output.append(buffer, got);
        }
        if (::WaitForSingleObject(process.hProcess, timeout) != WAIT_OBJECT_0) {
            ::TerminateProcess(process.hProcess, 1);
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(readEnd);
    return output;
}

// bench-manager-save RUNS MANAGER [SAVE_TOOL APP_FOLDER [WARMUPS]]: changes the body of the entry in the editor and
// presses Save; the time from the press to the "… 저장됨: …" status. With SAVE_TOOL (prm_snippets_save) and the app
// folder of a copy of the same data, each round also runs the tool for one SaveSnippetsFile of the same list, and
// the two alternate in rounds (see Rounds; 2 warm-up rounds unless given), so both meet the same load.
int BenchManagerSave(int argc, wchar_t** argv) {
    const int runs = _wtoi(argv[2]);
    HWND manager = ParseHandle(argv[3]);
    HWND body = ::GetDlgItem(manager, kManagerBody);
    HWND status = ::GetDlgItem(manager, kManagerStatus);
    int press = 0;
    const auto managerSave = [&]() -> double {
        DWORD_PTR result = 0;
        const std::wstring text = L"benchmark body " + std::to_wstring(press++);
        ::SendMessageTimeoutW(body, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000,
                              &result);
        ::SendMessageTimeoutW(status, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG, 5000, &result);
        LARGE_INTEGER begin;
        ::QueryPerformanceCounter(&begin);
        ::PostMessageW(manager, WM_COMMAND, kManagerSave, 0);
        while (MsSince(begin) < 30000) {
            if (ControlText(status).find(L" 저장됨: ") != std::wstring::npos) {
                return MsSince(begin);
            }
            ::Sleep(1);
        }
        Print(L"press %d: no saved status (%ls)\n", press, ControlText(status).c_str());
        return -1;
    };
    if (argc < 6) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            const double ms = managerSave();
            if (ms < 0) {
                return 1;
            }
            times.push_back(ms);
        }
        Print(L"save-to-status median ms: %.1f (of %d runs)\n", Median(times), runs);
        return 0;
    }
    const std::wstring toolLine = L"\"" + std::wstring(argv[4]) + L"\" \"" + std::wstring(argv[5]) + L"\" 1";
    const auto toolSave = [&]() -> double {
        const std::string output = RunForOutput(toolLine, 60000);
        const size_t at = output.find("median ms: ");
        if (at == std::string::npos) {
            Print(L"the save tool said: %hs\n", output.c_str());
            return -1;
        }
        return std::atof(output.c_str() + at + 11);
    };
    const int warmups = argc > 6 ? _wtoi(argv[6]) : 2;
    Rounds rounds;
    if (!rounds.Run(warmups, runs, {managerSave, toolSave})) {
        return 1;
    }
    Print(
        L"save ms, median (min-max) of %d rounds after %d warm-up rounds, the order turning each round: manager, "
        L"Save to status %ls  SaveSnippetsFile alone %ls  ratio %ls\n",
        runs, warmups, Spread(rounds.times[0], 1).c_str(), Spread(rounds.times[1], 1).c_str(),
        Spread(rounds.ratios[0], 2).c_str());
    return 0;
}

// bench-manager-scroll MANAGER: pages the list from the top to the end by its scroll bar, each page painted before
// the next, and prints the time per page.
int BenchManagerScroll(wchar_t** argv) {
    HWND list = ::GetDlgItem(ParseHandle(argv[2]), kManagerList);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(list, LB_SETTOPINDEX, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    LARGE_INTEGER begin;
    ::QueryPerformanceCounter(&begin);
    int pages = 0;
    while (pages < 100000) {
        DWORD_PTR before = 0, after = 0;
        ::SendMessageTimeoutW(list, LB_GETTOPINDEX, 0, 0, SMTO_ABORTIFHUNG, 5000, &before);
        ::SendMessageTimeoutW(list, WM_VSCROLL, SB_PAGEDOWN, 0, SMTO_ABORTIFHUNG, 5000, &result);
        for (int i = 0; i < 5000 && ::GetUpdateRect(list, nullptr, FALSE); ++i) {
            ::Sleep(1);
        }
        ::SendMessageTimeoutW(list, LB_GETTOPINDEX, 0, 0, SMTO_ABORTIFHUNG, 5000, &after);
        if (after == before) {
            break;
        }
        ++pages;
    }
    const double ms = MsSince(begin);
    Print(L"scroll end to end: %d pages, %.2f ms per page painted, %.0f ms in all\n", pages, pages ? ms / pages : 0.0,
          ms);
    return pages > 0 ? 0 : 1;
}

// hold-hotkey MODS VK TIMEOUT_MS: another program holding a global hotkey. Prints "held" (or "refused CODE" and
// exits 1), then keeps it until TIMEOUT_MS pass or its window "PrmProbe.Holder" receives WM_CLOSE.
int HoldHotkey(wchar_t** argv) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.lpszClassName = L"PrmProbe.Holder";
    ::RegisterClassExW(&windowClass);
    HWND holder = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"PrmProbe.Holder", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr);
    if (!::RegisterHotKey(holder, 1, wcstoul(argv[2], nullptr, 0), wcstoul(argv[3], nullptr, 0))) {
        Print(L"refused %lu\n", ::GetLastError());
        return 1;
    }
    Print(L"held\n");
    ::SetTimer(holder, 1, wcstoul(argv[4], nullptr, 10), nullptr);
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if ((message.message == WM_TIMER && message.hwnd == holder) || message.message == WM_CLOSE) {
            break;
        }
        ::DispatchMessageW(&message);
    }
    ::UnregisterHotKey(holder, 1);
    return 0;
}

// hotkey-free MODS VK: prints "free" when the combination can be registered right now (and lets it go at once),
// else "taken CODE" with exit 1. Tells whether another process holds a global hotkey.
int HotkeyFree(wchar_t** argv) {
    if (::RegisterHotKey(nullptr, 0x3FFF, wcstoul(argv[2], nullptr, 0), wcstoul(argv[3], nullptr, 0))) {
        ::UnregisterHotKey(nullptr, 0x3FFF);
        Print(L"free\n");
        return 0;
    }
    Print(L"taken %lu\n", ::GetLastError());
    return 1;
}

// activate HWND: makes the window the foreground window, as a click on it would.
int Activate(wchar_t** argv) {
    return ::SetForegroundWindow(ParseHandle(argv[2])) ? 0 : 1;
}

// modifiers-down: prints the modifier keys the system reports as down (GetAsyncKeyState), or "none".
int ModifiersDown() {
    const struct {
        int vk;
        const wchar_t* name;
    } keys[] = {{VK_LCONTROL, L"LCtrl"}, {VK_RCONTROL, L"RCtrl"}, {VK_LMENU, L"LAlt"}, {VK_RMENU, L"RAlt"},
                {VK_LSHIFT, L"LShift"},  {VK_RSHIFT, L"RShift"},  {VK_LWIN, L"LWin"},  {VK_RWIN, L"RWin"}};
    std::wstring down;
    for (const auto& key : keys) {
        if (::GetAsyncKeyState(key.vk) & 0x8000) {
            down += down.empty() ? key.name : std::wstring(L" ") + key.name;
        }
    }
    Print(L"%ls\n", down.empty() ? L"none" : down.c_str());
    return 0;
}

// Presses and releases Ctrl+Alt+D as the keyboard would.
void PressCtrlAltD() {
    INPUT inputs[6] = {};
    const WORD keys[3] = {VK_CONTROL, VK_MENU, 'D'};
    for (int i = 0; i < 3; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[5 - i].type = INPUT_KEYBOARD;
        inputs[5 - i].ki.wVk = keys[i];
        inputs[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    ::SendInput(6, inputs, sizeof(INPUT));
}

constexpr wchar_t kPaletteClass[] = L"Paromin.Window";
constexpr wchar_t kPaletteTitle[] = L"기호판 - 파로민";

// bench-hotkey RUNS: alternates Ctrl+Alt+D pressed through SendInput with the open command 0 posted to
// Paromin.Main, each timed to the painted palette, and prints both medians and the ratio.
int BenchHotkey(wchar_t** argv) {
    const int runs = _wtoi(argv[2]);
    HWND main = ::FindWindowW(L"Paromin.Main", nullptr);
    if (!main) {
        Print(L"no Paromin.Main\n");
        return 1;
    }
    PairedRuns paired;
    int pressRetries = 0;
    int openRetries = 0;
    if (!paired.Run(runs, [&](int, double& ta, double& tb) {
            int retries = 0;
            ta = TimeToPainted(PressCtrlAltD, kPaletteClass, kPaletteTitle, &retries);
            pressRetries += retries;
            retries = 0;
            tb = TimeToPainted([main] { ::PostMessageW(main, WM_APP + 2, 0, 0); }, kPaletteClass, kPaletteTitle,
                               &retries);
            openRetries += retries;
        })) {
        return 1;
    }
    Print(
        L"to-painted median ms: Ctrl+Alt+D %.1f  open command %.1f  ratio %.2f (median of %d paired runs; "
        L"repeated requests: %d presses, %d open commands)\n",
        Median(paired.a), Median(paired.b), Median(paired.ratios), runs, pressRetries, openRetries);
    return 0;
}

// paint-window R G B X Y W H: a topmost window filled with one colour, for the colour picker to read; runs until
// ended. Prints its handle once painted.
int PaintWindow(wchar_t** argv) {
    static COLORREF fill = RGB(_wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(window, &paint);
            HBRUSH brush = ::CreateSolidBrush(fill);
            ::FillRect(dc, &paint.rcPaint, brush);
            ::DeleteObject(brush);
            ::EndPaint(window, &paint);
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PrmProbe.Paint";
    ::RegisterClassExW(&windowClass);
    HWND window = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"PrmProbe.Paint", L"paint",
                                    WS_POPUP, _wtoi(argv[5]), _wtoi(argv[6]), _wtoi(argv[7]), _wtoi(argv[8]), nullptr,
                                    nullptr, windowClass.hInstance, nullptr);
    ::ShowWindow(window, SW_SHOWNOACTIVATE);
    ::UpdateWindow(window);
    Print(L"0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    return 0;
}

// titled TITLE [TIMEOUT_MS [watching]]: prints the handle of a visible top-level window titled TITLE (children or
// not). With "watching" it first prints that word, so a script can act once the watch runs (a short-lived window).
int Titled(int argc, wchar_t** argv) {
    const DWORD timeout = argc > 3 ? wcstoul(argv[3], nullptr, 10) : 0;
    if (argc > 4 && std::wstring(argv[4]) == L"watching") {
        Print(L"watching\n");
    }
    const ULONGLONG start = ::GetTickCount64();
    while (true) {
        FindByTitle find{argv[2], {}};
        ::EnumWindows(CollectByTitle, reinterpret_cast<LPARAM>(&find));
        for (HWND window : find.found) {
            if (::IsWindowVisible(window)) {
                Print(L"0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
                return 0;
            }
        }
        if (::GetTickCount64() - start >= timeout) {
            return 1;
        }
        ::Sleep(20);
    }
}

// cursor X Y: moves the mouse cursor and waits until the system reports it there (Wine may lag a moment).
int Cursor(wchar_t** argv) {
    const int x = _wtoi(argv[2]);
    const int y = _wtoi(argv[3]);
    const ULONGLONG start = ::GetTickCount64();
    while (::GetTickCount64() - start < 3000) {
        ::SetCursorPos(x, y);
        POINT at{};
        ::GetCursorPos(&at);
        if (at.x == x && at.y == y) {
            return 0;
        }
        ::Sleep(20);
    }
    return 1;
}

// pixel X Y: prints the screen pixel as RRGGBB.
int Pixel(wchar_t** argv) {
    HDC screen = ::GetDC(nullptr);
    const COLORREF color = ::GetPixel(screen, _wtoi(argv[2]), _wtoi(argv[3]));
    ::ReleaseDC(nullptr, screen);
    Print(L"%02X%02X%02X\n", GetRValue(color), GetGValue(color), GetBValue(color));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"find" && argc >= 3)
        return Find(argc, argv);
    if (verb == L"dialog-text" && argc >= 3)
        return DialogText(argc, argv);
    if (verb == L"post" && argc >= 6)
        return Post(argv);
    if (verb == L"bench-manager-open" && argc >= 3)
        return BenchManagerOpen(argv);
    if (verb == L"bench-manager-save" && argc >= 4)
        return BenchManagerSave(argc, argv);
    if (verb == L"bench-manager-scroll" && argc >= 3)
        return BenchManagerScroll(argv);
    if (verb == L"send" && argc >= 6)
        return Send(argv);
    if (verb == L"wait-threads" && argc >= 5)
        return WaitThreads(argv);
    if (verb == L"fake-instance" && argc >= 3)
        return FakeInstance(argv);
    if (verb == L"run-timed" && argc >= 4)
        return RunTimed(argv);
    if (verb == L"settle" && argc >= 3)
        return Settle(argv);
    if (verb == L"bench-start" && argc >= 7)
        return BenchStart(argv);
    if (verb == L"child" && argc >= 4)
        return Child(argv);
    if (verb == L"text" && argc >= 3)
        return Text(argv);
    if (verb == L"state" && argc >= 3)
        return State(argv);
    if (verb == L"plain-opener" && argc >= 3)
        return PlainOpener(argv);
    if (verb == L"bench-settings" && argc >= 3)
        return BenchSettings(argc, argv);
    if (verb == L"move" && argc >= 7)
        return Move(argv);
    if (verb == L"rect" && argc >= 3)
        return Rect(argv);
    if (verb == L"clipboard-get")
        return ClipboardGet();
    if (verb == L"clipboard-set" && argc >= 3)
        return ClipboardSet(argv);
    if (verb == L"minimal-opener" && argc >= 3)
        return MinimalOpener(argv);
    if (verb == L"bench-open" && argc >= 3)
        return BenchOpen(argc, argv);
    if (verb == L"set-text" && argc >= 4)
        return SetText(argv);
    if (verb == L"click" && argc >= 5)
        return Click(argc, argv);
    if (verb == L"work-area" && argc >= 3)
        return WorkArea(argv);
    if (verb == L"hold-hotkey" && argc >= 5)
        return HoldHotkey(argv);
    if (verb == L"hotkey-free" && argc >= 4)
        return HotkeyFree(argv);
    if (verb == L"activate" && argc >= 3)
        return Activate(argv);
    if (verb == L"modifiers-down")
        return ModifiersDown();
    if (verb == L"bench-hotkey" && argc >= 3)
        return BenchHotkey(argv);
    if (verb == L"paint-window" && argc >= 9)
        return PaintWindow(argv);
    if (verb == L"titled" && argc >= 3)
        return Titled(argc, argv);
    if (verb == L"cursor" && argc >= 4)
        return Cursor(argv);
    if (verb == L"pixel" && argc >= 4)
        return Pixel(argv);
    Print(
        L"usage: prm_probe "
        L"find|dialog-text|post|send|wait-threads|settle|fake-instance|run-timed|bench-start|child|text|rect|"
        L"clipboard-get|clipboard-set|set-text|click|move|work-area|minimal-opener|bench-open|hold-hotkey|hotkey-free|"
        L"modifiers-down|bench-hotkey|bench-manager-open|bench-manager-save|bench-manager-scroll|paint-window|titled|"
        L"cursor|pixel|state|plain-opener|bench-settings ...\n");
    return 2;
}
