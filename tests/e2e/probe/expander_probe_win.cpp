// prm_expander_probe: the expander end-to-end tests' helper inside Wine. It runs target windows of its own (edit
// controls, a window under a terminal class name), injects Hangul as Unicode key packets, reads another
// program's edit control, and times direct insertion for the benchmark. Output is UTF-8 on stdout.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void WriteUtf8(const std::wstring& text) {
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                          nullptr);
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// Text in which "\n" and "\r" stand for line breaks.
std::wstring Unescape(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 1 < text.size() && (text[i + 1] == L'n' || text[i + 1] == L'r')) {
            out.push_back(text[i + 1] == L'n' ? L'\n' : L'\r');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                          &copied);
    text.resize(copied);
    return text;
}

// Prints text with CR and LF visible, so scripts compare one line.
void PrintVisible(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        if (c == L'\r') {
            out += L"\\r";
        } else if (c == L'\n') {
            out += L"\\n";
        } else {
            out.push_back(c);
        }
    }
    WriteUtf8(out + L"\n");
}

// ---- target windows ----

std::wstring terminalText;

LRESULT CALLBACK TerminalProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
            if (wParam == 8) {
                if (!terminalText.empty()) {
                    terminalText.pop_back();
                }
            } else if (wParam == L'\r') {
                terminalText += L"\r\n";
            } else if (wParam >= 0x20) {
                terminalText.push_back(static_cast<wchar_t>(wParam));
            }
            ::InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(terminalText.size());
        case WM_GETTEXT: {
            const size_t n = std::min<size_t>(terminalText.size(), wParam ? wParam - 1 : 0);
            std::copy_n(terminalText.data(), n, reinterpret_cast<wchar_t*>(lParam));
            reinterpret_cast<wchar_t*>(lParam)[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND targetChild = nullptr;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
            if (targetChild) {
                ::SetFocus(targetChild);
            }
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

// target KIND: KIND is multi, single, password or terminal. Prints "control HWND" (the control that takes the
// keys) once it has the focus, then runs until closed.
int Target(const std::wstring& kind) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    HWND frame = nullptr;
    if (kind == L"terminal") {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = TerminalProc;
        windowClass.hInstance = instance;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = L"ConsoleWindowClass";
        ::RegisterClassW(&windowClass);
        frame = ::CreateWindowExW(0, L"ConsoleWindowClass", L"PRM terminal", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                  500, 300, nullptr, nullptr, instance, nullptr);
        targetChild = frame;
    } else {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = FrameProc;
        windowClass.hInstance = instance;
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = L"PrmExpanderTarget";
        ::RegisterClassW(&windowClass);
        frame = ::CreateWindowExW(0, L"PrmExpanderTarget", L"PRM target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                  500, 300, nullptr, nullptr, instance, nullptr);
        DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
        if (kind == L"multi") {
            style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        } else if (kind == L"password") {
            style |= ES_PASSWORD;
        }
        targetChild = ::CreateWindowExW(0, L"EDIT", L"", style, 10, 10, 460, kind == L"multi" ? 200 : 24, frame,
                                        nullptr, instance, nullptr);
    }
    ::SetForegroundWindow(frame);
    ::SetFocus(targetChild);
    wchar_t handle[32];
    swprintf(handle, 32, L"%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(targetChild)));
    WriteUtf8(std::wstring(L"control 0x") + handle + L"\n");
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}

HWND ParseHandle(const wchar_t* text) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(wcstoull(text, nullptr, 0)));
}

// text HWND: the control's text with CR and LF shown as \r and \n.
int Text(const wchar_t* handle) {
    PrintVisible(TextOf(ParseHandle(handle)));
    return 0;
}

// child-text CLASS CHILDCLASS: the text of the first CHILDCLASS child of the first top-level CLASS window.
int ChildText(const wchar_t* topClass, const wchar_t* childClass) {
    HWND top = ::FindWindowW(topClass, nullptr);
    HWND child = top ? ::FindWindowExW(top, nullptr, childClass, nullptr) : nullptr;
    if (!child) {
        return 1;
    }
    PrintVisible(TextOf(child));
    return 0;
}

// child CLASS CHILDCLASS: prints the handle of that child.
int Child(const wchar_t* topClass, const wchar_t* childClass) {
    HWND top = ::FindWindowW(topClass, nullptr);
    HWND child = top ? ::FindWindowExW(top, nullptr, childClass, nullptr) : nullptr;
    if (!child) {
        return 1;
    }
    wchar_t handle[32];
    swprintf(handle, 32, L"0x%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(child)));
    WriteUtf8(handle);
    return 0;
}

// unicode TEXT [DELAY_MS]: types TEXT as Unicode key packets, one SendInput per key stroke, as an input method
// would deliver Hangul.
int Unicode(const std::wstring& text, DWORD delay) {
    for (wchar_t unit : text) {
        INPUT inputs[2] = {};
        for (int i = 0; i < 2; ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wScan = unit;
            inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
        }
        if (::SendInput(2, inputs, sizeof(INPUT)) != 2) {
            return 1;
        }
        ::Sleep(delay);
    }
    return 0;
}

// insert HWND TEXT: EM_SETSEL at the end + EM_REPLACESEL; prints the time in ms.
int Insert(const wchar_t* handle, const std::wstring& text) {
    HWND edit = ParseHandle(handle);
    LARGE_INTEGER frequency;
    LARGE_INTEGER begin;
    LARGE_INTEGER end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&begin);
    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(edit, EM_SETSEL, static_cast<WPARAM>(-1), -1, SMTO_ABORTIFHUNG, 5000, &result);
    ::SendMessageTimeoutW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000,
                          &result);
    ::QueryPerformanceCounter(&end);
    wchar_t line[64];
    swprintf(line, 64, L"%.3f\n", (end.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart);
    WriteUtf8(line);
    return 0;
}

// wait-text HWND EXPECTED TIMEOUT_MS: polls until the control's text ends with EXPECTED (\n, \r escapes);
// prints the milliseconds it took, or "timeout" with exit 1.
int WaitText(const wchar_t* handle, const std::wstring& expected, DWORD timeout) {
    HWND window = ParseHandle(handle);
    LARGE_INTEGER frequency;
    LARGE_INTEGER begin;
    LARGE_INTEGER now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&begin);
    while (true) {
        const std::wstring text = TextOf(window);
        ::QueryPerformanceCounter(&now);
        const double ms = (now.QuadPart - begin.QuadPart) * 1000.0 / frequency.QuadPart;
        if (text.size() >= expected.size() &&
            text.compare(text.size() - expected.size(), expected.size(), expected) == 0) {
            wchar_t line[64];
            swprintf(line, 64, L"%.3f\n", ms);
            WriteUtf8(line);
            return 0;
        }
        if (ms > timeout) {
            WriteUtf8(L"timeout\n");
            return 1;
        }
        ::Sleep(1);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"target" && argc >= 3)
        return Target(argv[2]);
    if (verb == L"text" && argc >= 3)
        return Text(argv[2]);
    if (verb == L"child-text" && argc >= 4)
        return ChildText(argv[2], argv[3]);
    if (verb == L"child" && argc >= 4)
        return Child(argv[2], argv[3]);
    if (verb == L"unicode" && argc >= 3)
        return Unicode(Unescape(argv[2]), argc >= 4 ? wcstoul(argv[3], nullptr, 10) : 20);
    if (verb == L"insert" && argc >= 4)
        return Insert(argv[2], Unescape(argv[3]));
    if (verb == L"wait-text" && argc >= 5)
        return WaitText(argv[2], Unescape(argv[3]), wcstoul(argv[4], nullptr, 10));
    WriteUtf8(L"usage: prm_expander_probe target|text|child-text|child|unicode|insert|wait-text ...\n");
    return 2;
}
